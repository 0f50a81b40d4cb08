// Deadline phrases in English and Chinese, read relative to fixed days, and found in a notice's own wording.
#include "Intelligence/Extraction/AIDeadlineMapping.h"
#include "Platform/Calendar.h"
#include "ShanghaiCalendar.h"
#include "TestMain.h"

namespace {
Date at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return *shanghai().date({y, m, d, h, min, s, 0});
}
// Wednesday 6 May 2026, 09:30 in Shanghai.
const Date wednesday = at(2026, 5, 6, 9, 30);
} // namespace

Q_DECLARE_METATYPE(std::optional<Date>)
Q_DECLARE_METATYPE(std::optional<QString>)

class tst_aideadlinemapping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dates_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<Date>("reference");
        QTest::addColumn<std::optional<Date>>("expected");
        const auto none = std::optional<Date>();
        auto u = [](const char *t) { return QString::fromUtf8(t); };
        QTest::newRow("numeric date") << u("2026-05-04") << wednesday << std::optional(at(2026, 5, 4, 23, 59));
        QTest::newRow("年月日") << u("2026年5月4日") << wednesday << std::optional(at(2026, 5, 4, 23, 59));
        QTest::newRow("slashes") << u("2026/5/4") << wednesday << std::optional(at(2026, 5, 4, 23, 59));
        QTest::newRow("月日 with 点") << u("5月4日 9点") << wednesday << std::optional(at(2026, 5, 4, 9, 0));
        QTest::newRow("号") << u("5月4号") << wednesday << std::optional(at(2026, 5, 4, 23, 59));
        QTest::newRow("ISO with offset") << u("2026-05-07T10:15:00+02:00") << wednesday << std::optional(at(2026, 5, 7, 16, 15));
        QTest::newRow("ISO with fractions") << u("2026-05-07T08:15:00.5Z") << wednesday
                                            << std::optional(at(2026, 5, 7, 16, 15).addingSeconds(0.5));
        QTest::newRow("tomorrow 3:30 pm") << u("tomorrow 3:30 pm") << wednesday << std::optional(at(2026, 5, 7, 15, 30));
        QTest::newRow("tomorrow at 12am") << u("Tomorrow at 12am") << wednesday << std::optional(at(2026, 5, 7, 0, 0));
        QTest::newRow("13pm") << u("tomorrow 13pm") << wednesday << none;
        QTest::newRow("今天下午3点半") << u("今天下午3点半") << wednesday << std::optional(at(2026, 5, 6, 15, 30));
        QTest::newRow("明天凌晨12点") << u("明天凌晨12点") << wednesday << std::optional(at(2026, 5, 7, 0, 0));
        QTest::newRow("明天中午12点") << u("明天中午12点") << wednesday << std::optional(at(2026, 5, 7, 12, 0));
        QTest::newRow("day after tomorrow") << u("day after tomorrow") << wednesday << std::optional(at(2026, 5, 8, 23, 59));
        QTest::newRow("next monday") << u("next monday") << wednesday << std::optional(at(2026, 5, 11, 23, 59));
        QTest::newRow("this monday lies in the past") << u("this Monday") << wednesday << std::optional(at(2026, 5, 4, 23, 59));
        const Date sunday = at(2026, 5, 10, 10);
        QTest::newRow("下周日 on a Sunday") << u("下周日") << sunday << std::optional(at(2026, 5, 17, 23, 59));
        QTest::newRow("本周日 on a Sunday") << u("本周日") << sunday << std::optional(at(2026, 5, 10, 23, 59));
        QTest::newRow("這週五") << u("這週五") << wednesday << std::optional(at(2026, 5, 8, 23, 59));
        // English day and month, as school notices write them: a named weekday must agree.
        QTest::newRow("Tuesday 22 December") << u("Tuesday 22 December") << wednesday << std::optional(at(2026, 12, 22, 23, 59));
        QTest::newRow("Saturday 19 December") << u("Saturday 19 December") << wednesday << std::optional(at(2026, 12, 19, 23, 59));
        QTest::newRow("Dec 22") << u("Dec 22") << wednesday << std::optional(at(2026, 12, 22, 23, 59));
        QTest::newRow("December 22nd") << u("December 22nd") << wednesday << std::optional(at(2026, 12, 22, 23, 59));
        QTest::newRow("22nd of December") << u("22nd of December") << wednesday << std::optional(at(2026, 12, 22, 23, 59));
        QTest::newRow("with year and time") << u("Tue, Dec. 22nd, 2026 at 3pm") << wednesday << std::optional(at(2026, 12, 22, 15, 0));
        QTest::newRow("month-day past this year") << u("May 4") << wednesday << std::optional(at(2026, 5, 4, 23, 59));
        QTest::newRow("weekday disagrees") << u("Wednesday 22 December") << wednesday << none;
        QTest::newRow("weekday disagrees with the year") << u("Tuesday 22 December 2027") << wednesday << none;
        QTest::newRow("January in a December notice") << u("Tuesday 5 January") << at(2026, 12, 17, 7, 29)
                                                      << std::optional(at(2027, 1, 5, 23, 59));
        QTest::newRow("31 April") << u("31 April") << wednesday << none;
        QTest::newRow("a month alone") << u("December") << wednesday << none;
        QTest::newRow("more than the phrase") << u("Due tomorrow") << wednesday << none;
        QTest::newRow("30 February") << u("2026-02-30") << wednesday << none;
        QTest::newRow("month 13") << u("2026-13-01") << wednesday << none;
        QTest::newRow("a zone is not read") << u("2026-05-08 5pm HKT") << wednesday << none;
    }

    void dates()
    {
        QFETCH(QString, phrase);
        QFETCH(Date, reference);
        QFETCH(std::optional<Date>, expected);
        QCOMPARE(AIDeadlineMapping::date(phrase, reference, shanghai()), expected);
    }

    void aClockChangeDay()
    {
        // 29 March 2026 in London: 01:30 does not exist.
        const Calendar london(QTimeZone("Europe/London"), QLocale(QLocale::English, QLocale::UnitedKingdom));
        const Date reference = *london.date({2026, 3, 28, 12, 0, 0, 0});
        QVERIFY(!AIDeadlineMapping::date(QStringLiteral("tomorrow 1:30am"), reference, london));
        QCOMPARE(london.components(*AIDeadlineMapping::date(QStringLiteral("tomorrow 3:00am"), reference, london)).hour, 3);
    }

    void evidence_data()
    {
        QTest::addColumn<QString>("wording");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<std::optional<QString>>("expected");
        auto u = [](const char *t) { return QString::fromUtf8(t); };
        QTest::newRow("day after tomorrow is never tomorrow") << u("tomorrow") << u("Due the day after tomorrow.")
                                                              << std::optional(u("day after tomorrow"));
        QTest::newRow("two different widenings") << u("this Friday") << u("Quiz this Friday at 3pm; essay this Friday.")
                                                 << std::optional<QString>();
        QTest::newRow("a trailing Chinese time") << u("明天") << u("请明天下午3点交。") << std::optional(u("明天下午3点"));
        QTest::newRow("a time and a zone") << u("2026-05-08") << u("Submit by 2026-05-08 5pm HKT please")
                                           << std::optional(u("2026-05-08 5pm HKT"));
        QTest::newRow("an ISO time") << u("2026-05-08") << u("Due 2026-05-08T17:00:00+08:00.")
                                     << std::optional(u("2026-05-08T17:00:00+08:00"));
        QTest::newRow("letter case of the notice") << u("TOMORROW") << u("Bring it tomorrow") << std::optional(u("tomorrow"));
        QTest::newRow("not in the notice") << u("next week") << u("Bring it tomorrow") << std::optional<QString>();
        QTest::newRow("empty wording") << QString() << u("Bring it tomorrow") << std::optional<QString>();
        QTest::newRow("the weekday before a date") << u("22 December") << u("Essay due Tuesday 22 December.")
                                                   << std::optional(u("Tuesday 22 December"));
        QTest::newRow("ordinal, year and time") << u("December 22") << u("Due Tuesday, December 22nd, 2026 at 9am sharp")
                                                << std::optional(u("Tuesday, December 22nd, 2026 at 9am"));
        QTest::newRow("5 is not inside 15") << u("5") << u("Room 15") << std::optional<QString>();
    }

    void evidence()
    {
        QFETCH(QString, wording);
        QFETCH(QString, notice);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(AIDeadlineMapping::evidence(wording, notice), expected);
    }

    void referenceLabel()
    {
        QCOMPARE(AIDeadlineMapping::referenceLabel(at(2026, 5, 4, 9, 30), shanghai()),
                 QStringLiteral("2026-05-04T09:30:00+08:00 (Monday)"));
        QVERIFY(AIDeadlineMapping::referenceLabel(at(2026, 5, 10, 9, 30), shanghai()).endsWith(QStringLiteral("(Sunday)")));
        const Calendar utc(QTimeZone::utc(), QLocale::c());
        QCOMPARE(AIDeadlineMapping::referenceLabel(Date::fromUnixTime(0), utc), QStringLiteral("1970-01-01T00:00:00Z (Thursday)"));
    }
};

TINDREL_TEST_MAIN(tst_aideadlinemapping)
#include "tst_aideadlinemapping.moc"
