#include "Dashboard/TodayPlanningSnapshot.h"
#include "Dashboard/WeekPlanningSnapshot.h"

#include "DashboardFixture.h"
#include "TestMain.h"

class tst_planningbuckets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void todayBuckets()
    {
        DashboardFixture f;
        const Date start = f.calendar.startOfDay(f.now);
        f.task(QStringLiteral("at the start"), start);
        f.task(QStringLiteral("a day later"), start.addingSeconds(86400));
        f.task(QStringLiteral("last second"), start.addingSeconds(86399));
        TindrelTask *overduePlanned = f.task(QStringLiteral("overdue, planned today"), f.day(-2));
        overduePlanned->setPlannedDate(f.day(0, 15));
        TindrelTask *dueAndPlanned = f.task(QStringLiteral("due and planned"), f.day(0, 18));
        dueAndPlanned->setPlannedDate(f.day(0, 9));
        TindrelTask *switchedOff = f.task(QStringLiteral("switch off, past"), f.day(-3));
        switchedOff->setHasDeadline(false);
        TindrelTask *completed = f.task(QStringLiteral("completed"), f.day(0));
        completed->setIsCompleted(true);
        const auto s = TodayPlanningSnapshot::build(f.all(), f.now, f.calendar);
        QCOMPARE(titles(s.overdue), QStringList{QStringLiteral("overdue, planned today")});
        // Tomorrow's whole-day deadline sits at the instant today ends: it is tomorrow's.
        QCOMPARE(titles(s.dueToday).size(), 3);
        QVERIFY(!titles(s.dueToday).contains(QStringLiteral("a day later")));
        QVERIFY(titles(s.dueToday).contains(QStringLiteral("last second")));
        QCOMPARE(titles(s.plannedToday), QStringList{QStringLiteral("overdue, planned today")});
        QCOMPARE(s.titleDate, f.now);
        QVERIFY(!s.isEmpty());
    }

    void planningOrder()
    {
        DashboardFixture f;
        TindrelTask *low = f.task(QStringLiteral("low soon"), f.day(0, 11));
        low->setImportance(0);
        f.task(QStringLiteral("medium later"), f.day(0, 20));
        f.task(QStringLiteral("medium sooner"), f.day(0, 13));
        const auto s = TodayPlanningSnapshot::build(f.all(), f.now, f.calendar);
        QCOMPARE(titles(s.dueToday), (QStringList{QStringLiteral("medium sooner"), QStringLiteral("medium later"),
                                                 QStringLiteral("low soon")}));
    }

    void weekDaysFollowTheFirstWeekday_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("firstDay");
        QTest::newRow("Monday first") << QLocale(QLocale::English, QLocale::UnitedKingdom) << 14;
        QTest::newRow("Sunday first") << QLocale(QLocale::English, QLocale::UnitedStates) << 13;
    }
    void weekDaysFollowTheFirstWeekday()
    {
        QFETCH(QLocale, locale);
        DashboardFixture f(locale);
        const auto s = WeekPlanningSnapshot::build({}, f.now, f.calendar);
        QCOMPARE(s.days.size(), 7);
        QTEST(f.calendar.components(s.days.first()).day, "firstDay");
        QCOMPARE(s.summaryText, QStringLiteral("No tasks this week"));
    }

    void weekPlacementAndSummary()
    {
        DashboardFixture f; // Monday 14 December … Sunday 20 December
        TindrelTask *plannedMonday = f.task(QStringLiteral("planned Monday, due Friday"), f.at(2026, 12, 18, 12));
        plannedMonday->setPlannedDate(f.at(2026, 12, 14, 9));
        TindrelTask *nextWeek = f.task(QStringLiteral("planned next week"), f.at(2026, 12, 17, 12));
        nextWeek->setPlannedDate(f.at(2026, 12, 22, 9));
        f.task(QStringLiteral("due Thursday"), f.at(2026, 12, 17, 12));
        f.task(QStringLiteral("no dates"));
        TindrelTask *done = f.task(QStringLiteral("done"), f.at(2026, 12, 17, 12));
        done->setIsCompleted(true);
        const auto s = WeekPlanningSnapshot::build(f.all(), f.now, f.calendar);
        QCOMPARE(titles(s.tasks(f.at(2026, 12, 14, 23, 30))), QStringList{QStringLiteral("planned Monday, due Friday")});
        QCOMPARE(titles(s.tasks(f.at(2026, 12, 17))), QStringList{QStringLiteral("due Thursday")});
        QVERIFY(s.tasks(f.at(2026, 12, 18)).isEmpty());
        QVERIFY(s.tasks(f.at(2026, 12, 22)).isEmpty());
        QCOMPARE(titles(s.unscheduled), (QStringList{QStringLiteral("due Thursday"), QStringLiteral("no dates")}));
        // Monday and Thursday hold one each: the earlier day wins.
        QCOMPARE(s.summaryText, QStringLiteral("Busiest day: Monday, 1 task"));
    }

    void openTasksOutsideTheWeek()
    {
        DashboardFixture f;
        f.task(QStringLiteral("next month"), f.at(2027, 1, 20, 12));
        const auto s = WeekPlanningSnapshot::build(f.all(), f.now, f.calendar);
        QCOMPARE(s.summaryText, QStringLiteral("No scheduled tasks this week"));
    }
};

TINDREL_TEST_MAIN(tst_planningbuckets)
#include "tst_planningbuckets.moc"
