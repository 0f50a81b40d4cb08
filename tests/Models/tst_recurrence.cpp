#include "Models/TaskRecurrenceRule.h"
#include "Models/TindrelCalendarDay.h"

#include "ModelTestSupport.h"
#include "TestMain.h"

#include <QtCore/QJsonDocument>

namespace {

using namespace ModelTestSupport;

TaskRecurrenceRule rule(RecurrenceFrequency frequency, qint64 interval = 1, QSet<int> weekdays = {},
                        RecurrenceEnd end = {}, std::optional<QSet<QString>> excluded = std::nullopt,
                        RecurrenceUnit unit = RecurrenceUnit::week)
{
    return TaskRecurrenceRule{frequency, interval, unit, weekdays, end, excluded};
}

} // namespace

class tst_recurrence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void occurrences_data();
    void occurrences();
    void weeksFollowFirstWeekday();
    void summary_data();
    void summary();
    void encoding();
    void decoding_data();
    void decoding();
};

void tst_recurrence::occurrences_data()
{
    QTest::addColumn<TaskRecurrenceRule>("rule");
    QTest::addColumn<Date>("anchor");
    QTest::addColumn<qint64>("maximumCount");
    QTest::addColumn<std::optional<Date>>("horizon");
    QTest::addColumn<QStringList>("days"); // a lone "91 days" row checks the count and the ends

    using H = std::optional<Date>;
    const Date wednesday = at(2026, 3, 4, 15);
    const H none;

    QTest::newRow("weekly on the anchor's weekday")
        << rule(RecurrenceFrequency::weekly) << wednesday << qint64(4) << none
        << QStringList{"2026-03-04", "2026-03-11", "2026-03-18", "2026-03-25"};
    QTest::newRow("biweekly Monday and Friday")
        << rule(RecurrenceFrequency::biweekly, 7, {2, 6}) << wednesday << qint64(4) << none
        << QStringList{"2026-03-06", "2026-03-16", "2026-03-20", "2026-03-30"};
    QTest::newRow("custom every two weeks")
        << rule(RecurrenceFrequency::custom, 2, {2, 6}, {}, std::nullopt, RecurrenceUnit::week) << wednesday
        << qint64(4) << none << QStringList{"2026-03-06", "2026-03-16", "2026-03-20", "2026-03-30"};
    QTest::newRow("monthly on the 31st")
        << rule(RecurrenceFrequency::monthly, 1, {}, RecurrenceEnd::makeAfterCount(5)) << at(2026, 1, 31)
        << qint64(500) << none << QStringList{"2026-01-31", "2026-02-28", "2026-03-31", "2026-04-30", "2026-05-31"};
    QTest::newRow("every three months")
        << rule(RecurrenceFrequency::monthly, 3, {}, RecurrenceEnd::makeAfterCount(3)) << at(2026, 1, 15)
        << qint64(500) << none << QStringList{"2026-01-15", "2026-04-15", "2026-07-15"};
    QTest::newRow("29 February yearly")
        << rule(RecurrenceFrequency::custom, 12, {}, RecurrenceEnd::makeAfterCount(4), std::nullopt,
                RecurrenceUnit::month)
        << at(2028, 2, 29) << qint64(500) << none
        << QStringList{"2028-02-29", "2029-02-28", "2030-02-28", "2031-02-28"};
    QTest::newRow("every third day") << rule(RecurrenceFrequency::daily, 3) << wednesday << qint64(3) << none
                                     << QStringList{"2026-03-04", "2026-03-07", "2026-03-10"};
    QTest::newRow("interval 0 acts as 1") << rule(RecurrenceFrequency::daily, 0) << wednesday << qint64(3) << none
                                          << QStringList{"2026-03-04", "2026-03-05", "2026-03-06"};
    QTest::newRow("interval -2 acts as 1") << rule(RecurrenceFrequency::daily, -2) << wednesday << qint64(2) << none
                                           << QStringList{"2026-03-04", "2026-03-05"};
    QTest::newRow("excluded day still counts")
        << rule(RecurrenceFrequency::daily, 1, {}, RecurrenceEnd::makeAfterCount(5), QSet<QString>{"2026-03-06"})
        << wednesday << qint64(500) << none << QStringList{"2026-03-04", "2026-03-05", "2026-03-07", "2026-03-08"};
    QTest::newRow("excluded day uses up the maximum")
        << rule(RecurrenceFrequency::daily, 1, {}, {}, QSet<QString>{"2026-03-04"}) << wednesday << qint64(2) << none
        << QStringList{"2026-03-05"};
    QTest::newRow("after count 0 gives one")
        << rule(RecurrenceFrequency::weekly, 1, {}, RecurrenceEnd::makeAfterCount(0)) << wednesday << qint64(500)
        << none << QStringList{"2026-03-04"};
    QTest::newRow("end day included")
        << rule(RecurrenceFrequency::weekly, 1, {}, RecurrenceEnd::makeOnDate(at(2026, 3, 18, 7))) << wednesday
        << qint64(500) << H(at(2026, 3, 4)) << QStringList{"2026-03-04", "2026-03-11", "2026-03-18"};
    QTest::newRow("end before the anchor")
        << rule(RecurrenceFrequency::daily, 1, {}, RecurrenceEnd::makeOnDate(at(2026, 3, 1))) << wednesday
        << qint64(500) << none << QStringList{};
    QTest::newRow("horizon day included") << rule(RecurrenceFrequency::daily) << wednesday << qint64(500)
                                          << H(at(2026, 3, 6)) << QStringList{"2026-03-04", "2026-03-05", "2026-03-06"};
    QTest::newRow("no horizon: 90 days on") << rule(RecurrenceFrequency::daily) << wednesday << qint64(500) << none
                                            << QStringList{"91 days"};
    QTest::newRow("maximum 0") << rule(RecurrenceFrequency::daily) << wednesday << qint64(0) << none << QStringList{};
}

void tst_recurrence::occurrences()
{
    QFETCH(TaskRecurrenceRule, rule);
    QFETCH(Date, anchor);
    QFETCH(qint64, maximumCount);
    QFETCH(std::optional<Date>, horizon);
    QFETCH(QStringList, days);

    const Calendar calendar = newYork();
    const QList<Date> dates = rule.occurrenceDates(anchor, calendar, maximumCount, horizon);
    QStringList keys;
    for (Date date : dates) {
        QCOMPARE(date, calendar.startOfDay(date));
        keys << TindrelCalendarDay::fromDate(date, calendar).identifier();
    }
    if (days == QStringList{"91 days"}) {
        QCOMPARE(keys.size(), 91);
        QCOMPARE(keys.first(), QStringLiteral("2026-03-04"));
        QCOMPARE(keys.last(), QStringLiteral("2026-06-02"));
        return;
    }
    QCOMPARE(keys, days);
}

void tst_recurrence::weeksFollowFirstWeekday()
{
    // Every other Sunday from Wednesday 4 March: with Sunday-first weeks 8 March lies in the next
    // week and is skipped; with Monday-first weeks it closes the anchor's own week.
    const TaskRecurrenceRule sundays = rule(RecurrenceFrequency::biweekly, 1, {1});
    const auto keys = [&](const Calendar &calendar) {
        QStringList result;
        for (Date date : sundays.occurrenceDates(at(2026, 3, 4), calendar, 2))
            result << TindrelCalendarDay::fromDate(date, calendar).identifier();
        return result;
    };
    QCOMPARE(keys(newYork(QLocale(QLocale::English, QLocale::UnitedStates))),
             QStringList({"2026-03-15", "2026-03-29"}));
    QCOMPARE(keys(newYork(QLocale(QLocale::German, QLocale::Germany))), QStringList({"2026-03-08", "2026-03-22"}));

    // Midnight does not exist on 8 March 2026 in Havana; the days after it start at midnight again.
    const Calendar havana(QTimeZone("America/Havana"), QLocale(QLocale::English, QLocale::UnitedStates));
    DateComponents c{2026, 3, 7, 0, 0, 0, 0};
    const QList<Date> daily = rule(RecurrenceFrequency::daily).occurrenceDates(*havana.date(c), havana, 3);
    QCOMPARE(daily.size(), 3);
    QCOMPARE(havana.components(daily[2]).hour, 0);
    QCOMPARE(havana.components(daily[2]).day, 9);
}

void tst_recurrence::summary_data()
{
    QTest::addColumn<TaskRecurrenceRule>("rule");
    QTest::addColumn<QString>("text");

    QTest::newRow("daily") << rule(RecurrenceFrequency::daily) << "Every Day";
    QTest::newRow("daily 0") << rule(RecurrenceFrequency::daily, 0) << "Every 0 Days";
    QTest::newRow("weekly 2") << rule(RecurrenceFrequency::weekly, 2) << "Every 2 Weeks";
    QTest::newRow("biweekly ignores interval") << rule(RecurrenceFrequency::biweekly, 3) << "Every Two Weeks";
    QTest::newRow("monthly") << rule(RecurrenceFrequency::monthly) << "Every Month";
    QTest::newRow("monthly -1") << rule(RecurrenceFrequency::monthly, -1) << "Every -1 Months";
    QTest::newRow("custom days")
        << rule(RecurrenceFrequency::custom, 1, {}, {}, std::nullopt, RecurrenceUnit::day) << "Every 1 days";
    QTest::newRow("custom months")
        << rule(RecurrenceFrequency::custom, 3, {}, {}, std::nullopt, RecurrenceUnit::month) << "Every 3 months";
}

void tst_recurrence::summary()
{
    QFETCH(TaskRecurrenceRule, rule);
    QFETCH(QString, text);
    QCOMPARE(rule.summary(), text);
}

void tst_recurrence::encoding()
{
    QCOMPARE(rule(RecurrenceFrequency::weekly, 1, {4, 2}).encode(),
             std::optional(J("{'frequency':'weekly','interval':1,'customUnit':'week','weekdays':[2,4],"
                             "'end':{'never':{}}}")));
    QCOMPARE(rule(RecurrenceFrequency::daily, 2, {}, RecurrenceEnd::makeAfterCount(3), QSet<QString>{}).encode(),
             std::optional(J("{'frequency':'daily','interval':2,'customUnit':'week','weekdays':[],"
                             "'end':{'afterCount':{'_0':3}},'excludedDayIdentifiers':[]}")));

    const TaskRecurrenceRule full = rule(RecurrenceFrequency::custom, 4, {1, 7}, RecurrenceEnd::makeOnDate(Date(1.5)),
                                         QSet<QString>{"2026-03-07", "2026-03-14"}, RecurrenceUnit::month);
    QCOMPARE(TaskRecurrenceRule::decode(*full.encode()), std::optional(full));
    // An absent exclusion set and an empty one are different rules.
    QVERIFY(rule(RecurrenceFrequency::weekly, 1, {}, {}, QSet<QString>{}) != rule(RecurrenceFrequency::weekly));
    QCOMPARE(TaskRecurrenceRule(), rule(RecurrenceFrequency::weekly));
    QCOMPARE(rule(RecurrenceFrequency::daily, 1, {}, RecurrenceEnd::makeOnDate(Date(qQNaN()))).encode(), std::nullopt);
}

void tst_recurrence::decoding_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("error");

    QTest::newRow("keys in any order, no exclusions")
        << J("{'end':{'onDate':{'_0':10.5}},'weekdays':[3],'customUnit':'day','interval':2,'frequency':'custom'}")
        << true << "";
    QTest::newRow("two end cases")
        << J("{'frequency':'weekly','interval':1,'customUnit':'week','weekdays':[],"
             "'end':{'never':{},'afterCount':{'_0':3}}}")
        << false << "Invalid number of keys found, expected one.";
    QTest::newRow("empty end")
        << J("{'frequency':'weekly','interval':1,'customUnit':'week','weekdays':[],'end':{}}") << false
        << "Invalid number of keys found, expected one.";
    QTest::newRow("unknown frequency")
        << J("{'frequency':'yearly','interval':1,'customUnit':'week','weekdays':[],'end':{'never':{}}}") << false << "";
    QTest::newRow("missing weekdays")
        << J("{'frequency':'weekly','interval':1,'customUnit':'week','end':{'never':{}}}") << false << "";
    QTest::newRow("interval as text")
        << J("{'frequency':'weekly','interval':'1','customUnit':'week','weekdays':[],'end':{'never':{}}}") << false
        << "";
    QTest::newRow("exclusion not text")
        << J("{'frequency':'weekly','interval':1,'customUnit':'week','weekdays':[],'end':{'never':{}},"
             "'excludedDayIdentifiers':[7]}")
        << false << "";
    QTest::newRow("not an object") << QByteArray("[]") << false << "";
    QTest::newRow("no bytes") << QByteArray() << false << "";
}

void tst_recurrence::decoding()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QFETCH(QString, error);
    QCOMPARE(TaskRecurrenceRule::decode(json).has_value(), decodes);
    if (!error.isEmpty()) {
        QString message;
        QVERIFY(!TaskRecurrenceRule::fromJsonObject(QJsonDocument::fromJson(json).object(), &message));
        QCOMPARE(message, error);
    }
    if (decodes) {
        const auto decoded = TaskRecurrenceRule::decode(json);
        QVERIFY(!decoded->excludedDayIdentifiers);
        QVERIFY(!decoded->encode()->contains("excludedDayIdentifiers"));
    }
}

TINDREL_TEST_MAIN(tst_recurrence)
#include "tst_recurrence.moc"
