#include "Models/AcademicMilestone.h"
#include "Models/TindrelCalendarDay.h"

#include "ModelTestSupport.h"
#include "TestMain.h"

using DayTargets = QList<std::optional<Date>>;

using namespace ModelTestSupport;

class tst_calendarday : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void identifierAndDate();
    void defaults_data();
    void defaults();
    void milestoneJson();
    void milestoneDecoding_data();
    void milestoneDecoding();
};

void tst_calendarday::parse_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");

    QTest::newRow("padded") << "2026-03-05" << true << 2026 << 3 << 5;
    QTest::newRow("unpadded") << "2026-3-5" << true << 2026 << 3 << 5;
    QTest::newRow("empty pieces dropped") << "2026--03-05" << true << 2026 << 3 << 5;
    QTest::newRow("plus sign") << "+2026-03-05" << true << 2026 << 3 << 5;
    QTest::newRow("impossible day still parses") << "2026-02-31" << true << 2026 << 2 << 31;
    QTest::newRow("trailing junk piece dropped") << "2026-02-03-x" << true << 2026 << 2 << 3;
    QTest::newRow("month 13") << "2026-13-01" << false << 0 << 0 << 0;
    QTest::newRow("day 0") << "2026-02-00" << false << 0 << 0 << 0;
    QTest::newRow("two pieces") << "2026-02" << false << 0 << 0 << 0;
    QTest::newRow("four numbers") << "2026-02-03-04" << false << 0 << 0 << 0;
    QTest::newRow("leading junk") << "x2026-02-03" << false << 0 << 0 << 0;
    QTest::newRow("blank inside") << "2026- 02-03" << false << 0 << 0 << 0;
    QTest::newRow("empty") << "" << false << 0 << 0 << 0;
}

void tst_calendarday::parse()
{
    QFETCH(QString, key);
    QFETCH(bool, parses);
    const auto parsed = TindrelCalendarDay::fromIdentifier(key);
    QCOMPARE(parsed.has_value(), parses);
    if (!parses)
        return;
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QCOMPARE(*parsed, (TindrelCalendarDay{year, month, day}));
}

void tst_calendarday::identifierAndDate()
{
    QCOMPARE((TindrelCalendarDay{987, 1, 9}).identifier(), QStringLiteral("0987-01-09"));
    QCOMPARE((TindrelCalendarDay{2026, 3, 5}).identifier(), QStringLiteral("2026-03-05"));

    const Calendar calendar = newYork();
    // 23:30 in New York is already the next day in UTC: the calendar's zone decides.
    const Date lateEvening = at(2026, 3, 5, 23, 30);
    QCOMPARE(TindrelCalendarDay::fromDate(lateEvening, calendar).identifier(), QStringLiteral("2026-03-05"));
    const Calendar utc(QTimeZone::utc(), QLocale(QLocale::English));
    QCOMPARE(TindrelCalendarDay::fromDate(lateEvening, utc).identifier(), QStringLiteral("2026-03-06"));

    QCOMPARE((TindrelCalendarDay{2026, 3, 8}).date(calendar), std::optional<Date>(at(2026, 3, 8)));
    QCOMPARE((TindrelCalendarDay{2026, 2, 31}).date(calendar), std::nullopt);
}

void tst_calendarday::defaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<std::optional<Date>>("deadline");
    QTest::addColumn<DayTargets>("targets");
    QTest::addColumn<Date>("created");

    const Date created = at(2026, 3, 1);
    QTest::newRow("even steps") << int(TaskType::assignment) << std::optional<Date>(at(2026, 4, 9))
                                << DayTargets{at(2026, 4, 3), at(2026, 4, 5), at(2026, 4, 7), at(2026, 4, 9)}
                                << at(2026, 4, 1);
    QTest::newRow("no deadline") << int(TaskType::assignment) << std::optional<Date>()
                                 << DayTargets{std::nullopt, std::nullopt, std::nullopt, std::nullopt} << created;
    const Date early = at(2026, 2, 25);
    QTest::newRow("deadline before creation") << int(TaskType::assignment) << std::optional<Date>(early)
                                              << DayTargets{early, early, early, early} << created;
    // Thirty days across the change to daylight time: the steps are equal in seconds, not in wall time.
    const Date end = at(2026, 3, 31);
    const double step = end.secondsSince(created) / 5;
    DayTargets fifths;
    for (int i = 1; i <= 5; ++i)
        fifths << created.addingSeconds(step * i);
    QTest::newRow("five stages") << int(TaskType::practical) << std::optional<Date>(end) << fifths << created;
}

void tst_calendarday::defaults()
{
    QFETCH(int, type);
    QFETCH(std::optional<Date>, deadline);
    QFETCH(DayTargets, targets);
    QFETCH(Date, created);
    const TaskType taskType(static_cast<TaskType::Value>(type));
    const QList<AcademicMilestone> milestones = AcademicMilestone::defaults(taskType, created, deadline);
    QCOMPARE(milestones.size(), targets.size());
    QStringList titles;
    for (qsizetype i = 0; i < milestones.size(); ++i) {
        titles << milestones[i].title;
        QCOMPARE(milestones[i].targetDate, targets[i]);
        QVERIFY(!milestones[i].isCompleted);
    }
    QCOMPARE(titles, taskType.stageOptions());
    // New identifiers on every call.
    QVERIFY(AcademicMilestone::defaults(taskType, created, deadline).first().id != milestones.first().id);
}

void tst_calendarday::milestoneJson()
{
    AcademicMilestone withDate{QUuid("{6f1c2a7e-0b5d-4e8f-9a3b-1c2d3e4f5a6b}"), QStringLiteral("Draft \"one\""),
                               Date(794188800.5), true};
    AcademicMilestone withoutDate{QUuid("{00000000-0000-0000-0000-0000000000ab}"), QStringLiteral("研究问题"),
                                  std::nullopt, false};
    const auto bytes = AcademicMilestone::encodeList({withDate, withoutDate});
    QVERIFY(bytes);
    QCOMPARE(*bytes, QByteArray(J("[{'id':'6F1C2A7E-0B5D-4E8F-9A3B-1C2D3E4F5A6B','title':'Draft \\\"one\\\"',")
                                + J("'targetDate':794188800.5,'isCompleted':true},")
                                + J("{'id':'00000000-0000-0000-0000-0000000000AB','title':'研究问题','isCompleted':false}]")));
    QCOMPARE(AcademicMilestone::decodeList(*bytes), std::optional(QList<AcademicMilestone>{withDate, withoutDate}));
    QCOMPARE(AcademicMilestone::encodeList({}), std::optional<QByteArray>("[]"));

    withDate.targetDate = Date(qInf());
    QCOMPARE(AcademicMilestone::encodeList({withDate}), std::nullopt);
    QCOMPARE(withoutDate.localizedTitle(), QStringLiteral("Research Question"));
}

void tst_calendarday::milestoneDecoding_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("count"); // -1: unreadable

    const QByteArray id = J("'id':'6F1C2A7E-0B5D-4E8F-9A3B-1C2D3E4F5A6B'");
    QTest::newRow("empty array") << QByteArray("[]") << 0;
    QTest::newRow("lower-case id, extra key") << QByteArray(J("[{'id':'6f1c2a7e-0b5d-4e8f-9a3b-1c2d3e4f5a6b',")
                                                            + J("'title':'A','isCompleted':false,'note':1}]"))
                                              << 1;
    QTest::newRow("missing isCompleted") << QByteArray("[{" + id + J(",'title':'A'}]")) << -1;
    QTest::newRow("missing title") << QByteArray("[{" + id + J(",'isCompleted':true}]")) << -1;
    QTest::newRow("date as text") << QByteArray("[{" + id + J(",'title':'A','isCompleted':true,'targetDate':'x'}]"))
                                  << -1;
    QTest::newRow("malformed id") << QByteArray(J("[{'id':'nope','title':'A','isCompleted':true}]")) << -1;
    QTest::newRow("one bad element spoils the list")
        << QByteArray("[{" + id + J(",'title':'A','isCompleted':true},{'title':'B'}]")) << -1;
    QTest::newRow("object instead of array") << QByteArray("{}") << -1;
    QTest::newRow("not json") << QByteArray("[{") << -1;
    QTest::newRow("no bytes") << QByteArray() << -1;
}

void tst_calendarday::milestoneDecoding()
{
    QFETCH(QByteArray, json);
    QFETCH(int, count);
    const auto list = AcademicMilestone::decodeList(json);
    QCOMPARE(list ? int(list->size()) : -1, count);
}

TINDREL_TEST_MAIN(tst_calendarday)
#include "tst_calendarday.moc"
