#include "Dashboard/DashboardFocusAdvice.h"
#include "Dashboard/HomeDashboardSnapshot.h"

#include "DashboardFixture.h"
#include "TestMain.h"

#include <limits>

class tst_dashboardfigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void emptyAndOnlyGoneTasks()
    {
        DashboardFixture f;
        f.task(QStringLiteral("archived"), f.day(1))->setArchivedDate(f.day(-1));
        f.task(QStringLiteral("deleted"), f.day(1))->setDeletedDate(f.day(-1));
        const auto s = HomeDashboardSnapshot::build(f.all(), f.now, f.calendar);
        QVERIFY(!s.hasTasks);
        QVERIFY(!s.focusTask);
        QCOMPARE(s.mostActiveSubject, QStringLiteral("None Yet"));
        QCOMPARE(s.workloadLevel, LearningWorkloadLevel::low);
        QCOMPARE(s.taskCompletion.total, 0);
        QCOMPARE(s.workloadSummary(), QStringLiteral("Low · 0 tasks"));
    }

    void focusAndUpcomingLists()
    {
        DashboardFixture f;
        // Dashboard order here is by deadline: p1…p5 track progress, t6 does not.
        for (int i = 1; i <= 5; ++i)
            f.task(QStringLiteral("p%1").arg(i), f.day(i), true);
        f.task(QStringLiteral("t6"), f.day(6), false);
        const auto s = HomeDashboardSnapshot::build(f.all(), f.now, f.calendar);
        QCOMPARE(s.focusTask->title(), QStringLiteral("p1"));
        QCOMPARE(titles(s.upcomingProgressTasks), (QStringList{QStringLiteral("p2"), QStringLiteral("p3")}));
        QCOMPARE(titles(s.upcomingTimelineItems), QStringList{QStringLiteral("t6")});
    }

    // The lists pick a few tasks of each kind without sorting the rest: the focus may be of either
    // kind, and tasks equal in dashboard order keep the order they were given in.
    void focusAndListsAcrossKinds_data()
    {
        QTest::addColumn<QString>("tasks"); // title:kind(p progress, t timeline):deadline day or - for none
        QTest::addColumn<bool>("sameCreated");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("progress");
        QTest::addColumn<QStringList>("timeline");
        QTest::newRow("timeline task first") << QStringLiteral("n1:t:1 p2:p:2 p3:p:3 p4:p:4 n5:t:5") << false << QStringLiteral("n1")
                                             << QStringList{QStringLiteral("p2"), QStringLiteral("p3")} << QStringList{QStringLiteral("n5")};
        QTest::newRow("ties in given order") << QStringLiteral("a:p:- b:t:- c:p:- d:p:- e:t:- f:t:- g:t:- h:t:-") << true << QStringLiteral("a")
                                             << QStringList{QStringLiteral("c"), QStringLiteral("d")} << QStringList{QStringLiteral("b"), QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")};
        QTest::newRow("only timeline tasks") << QStringLiteral("x:t:3 y:t:1 z:t:2") << false << QStringLiteral("y") << QStringList{}
                                             << QStringList{QStringLiteral("z"), QStringLiteral("x")};
    }

    void focusAndListsAcrossKinds()
    {
        QFETCH(QString, tasks);
        QFETCH(bool, sameCreated);
        DashboardFixture f;
        for (const QString &spec : tasks.split(QLatin1Char(' '))) {
            const QStringList parts = spec.split(QLatin1Char(':'));
            const std::optional<Date> deadline =
                parts[2] == QLatin1String("-") ? std::nullopt : std::optional<Date>(f.day(parts[2].toInt()));
            TindrelTask *task = f.task(parts[0], deadline, parts[1] == QLatin1String("p"));
            if (sameCreated)
                task->setCreatedDate(Date(0));
        }
        const auto s = HomeDashboardSnapshot::build(f.all(), f.now, f.calendar);
        QVERIFY(s.focusTask);
        QTEST(s.focusTask->title(), "focus");
        QTEST(titles(s.upcomingProgressTasks), "progress");
        QTEST(titles(s.upcomingTimelineItems), "timeline");
    }

    void pinAndImportanceOrder()
    {
        DashboardFixture f;
        TindrelTask *important = f.task(QStringLiteral("important"), f.day(1));
        important->setImportance(2);
        TindrelTask *pinned = f.task(QStringLiteral("pinned"));
        pinned->setImportance(0);
        pinned->setIsPinned(true);
        const auto s = HomeDashboardSnapshot::build(f.all(), f.now, f.calendar);
        QCOMPARE(s.focusTask, pinned);
    }

    void workloadScore_data()
    {
        QTest::addColumn<QList<int>>("priorities");   // 0 low, 1 medium, 2 high
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<QList<int>>("daysAhead");
        QTest::addColumn<double>("score");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("estimate");
        QTest::newRow("worked example") << QList<int>{2, 1, 0} << QList<int>{60, 20, 90} << QList<int>{0, 2, 8}
                                        << 147.36 << int(LearningWorkloadLevel::low) << 2 << qint64(80);
        QTest::newRow("two high today") << QList<int>{2, 2} << QList<int>{60, 60} << QList<int>{0, 0} << 220.32
                                        << int(LearningWorkloadLevel::moderate) << 2 << qint64(120);
        // 180 exactly: 150 medium minutes six days ahead + 30 medium minutes six days ahead.
        QTest::newRow("exactly 180") << QList<int>{1, 1} << QList<int>{150, 30} << QList<int>{6, 6} << 180.0
                                     << int(LearningWorkloadLevel::moderate) << 2 << qint64(180);
        QTest::newRow("exactly 480") << QList<int>{1} << QList<int>{480} << QList<int>{6} << 480.0
                                     << int(LearningWorkloadLevel::high) << 1 << qint64(480);
        QTest::newRow("zero estimate weighs 30") << QList<int>{1} << QList<int>{0} << QList<int>{6} << 30.0
                                                 << int(LearningWorkloadLevel::low) << 1 << qint64(0);
        QTest::newRow("seven days ahead is outside") << QList<int>{1} << QList<int>{60} << QList<int>{7} << 0.0
                                                     << int(LearningWorkloadLevel::low) << 0 << qint64(0);
    }
    void workloadScore()
    {
        QFETCH(QList<int>, priorities);
        QFETCH(QList<int>, minutes);
        QFETCH(QList<int>, daysAhead);
        DashboardFixture f;
        for (qsizetype i = 0; i < priorities.size(); ++i) {
            // Midnight of the day: a work date at 00:00 today counts, one at 00:00 seven days on does not.
            TindrelTask *t = f.task(QStringLiteral("t%1").arg(i), f.day(daysAhead[i], 0));
            t->setImportance(priorities[i]);
            t->setEstimatedMinutes(minutes[i]);
        }
        const auto s = HomeDashboardSnapshot::build(f.all(), f.now, f.calendar);
        QFETCH(double, score);
        QVERIFY2(qAbs(s.workloadScore - score) < 1e-9, qPrintable(QString::number(s.workloadScore, 'f', 6)));
        QTEST(int(s.workloadLevel), "level");
        QTEST(int(s.upcomingSevenDayCount), "count");
        QTEST(s.upcomingSevenDayEstimatedMinutes, "estimate");
    }

    void hugeEstimatesSaturate()
    {
        DashboardFixture f;
        f.task(QStringLiteral("a"), f.day(1))->setEstimatedMinutes(std::numeric_limits<qint64>::max());
        f.task(QStringLiteral("b"), f.day(2))->setEstimatedMinutes(std::numeric_limits<qint64>::max() / 2);
        const auto s = HomeDashboardSnapshot::build(f.all(), f.now, f.calendar);
        QCOMPARE(s.upcomingSevenDayEstimatedMinutes, std::numeric_limits<qint64>::max());
        QCOMPARE(s.workloadLevel, LearningWorkloadLevel::high);
    }

    // Whole calendar days between the two days' starts: 00:05 tomorrow is one day away at 10:00 today.
    void focusAdvice_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("hour");
        QTest::addColumn<bool>("hasDeadline");
        QTest::addColumn<bool>("tracksProgress");
        QTest::addColumn<QString>("advice");
        QTest::newRow("progress, later today") << 0 << 23 << true << true << "Due today. Complete your next milestone.";
        QTest::newRow("progress, just after midnight") << 1 << 0 << true << true << "1 day left.";
        QTest::newRow("progress, yesterday 23:00") << -1 << 23 << true << true << "Overdue. Complete your next milestone.";
        QTest::newRow("progress, switch off") << 3 << 12 << false << true << "No deadline. Complete your next milestone.";
        QTest::newRow("saved, in three days") << 3 << 12 << true << false << "3 days left for this Assignment.";
        QTest::newRow("saved, today") << 0 << 8 << true << false << "This Assignment is due today.";
        QTest::newRow("saved, passed") << -4 << 12 << true << false << "The date of this Assignment has passed.";
        QTest::newRow("saved, switch off") << -4 << 12 << false << false << "This Assignment has no deadline yet.";
    }
    void focusAdvice()
    {
        QFETCH(int, days);
        QFETCH(int, hour);
        QFETCH(bool, hasDeadline);
        QFETCH(bool, tracksProgress);
        QFETCH(QString, advice);
        DashboardFixture f;
        TindrelTask *task = f.task(QStringLiteral("focus"), f.day(days, hour), tracksProgress);
        task->setHasDeadline(hasDeadline);
        QCOMPARE(DashboardFocusAdvice::text(*task, f.now, f.calendar), advice);
    }

    void overdueAtTheDayBoundary()
    {
        DashboardFixture f;
        f.task(QStringLiteral("earlier today"), f.day(0, 1));
        f.task(QStringLiteral("yesterday 23:59"), f.at(2026, 12, 15, 23, 59));
        const auto s = HomeDashboardSnapshot::build(f.all(), f.now, f.calendar);
        QCOMPARE(s.overdueCount, 1);
    }

    void weekCompletionAndActiveSubject()
    {
        DashboardFixture f;
        // Completed without a date, deadline this week: counted in the week, not in subjects.
        TindrelTask *undated = f.task(QStringLiteral("undated"), f.day(1), false, QStringLiteral("History"));
        undated->setIsCompleted(true);
        // Completed this week, deadline last month: counted everywhere.
        TindrelTask *late = f.task(QStringLiteral("late"), f.at(2026, 11, 10, 12), false, QStringLiteral("Biology"));
        late->setIsCompleted(true);
        late->setCompletedDate(f.day(-1));
        f.task(QStringLiteral("open"), f.day(30), false, QStringLiteral("Economics"));
        const auto s = HomeDashboardSnapshot::build(f.all(), f.now, f.calendar);
        QCOMPARE(s.completedThisWeek, 2);
        QCOMPARE(s.taskCompletion.total, 2);
        QCOMPARE(s.taskCompletion.completed, 2);
        // Biology and Economics have one each: the tie goes to the first in plain order.
        QCOMPARE(s.mostActiveSubject, QStringLiteral("Biology"));
    }

    void subjectProgressIncludesCompletedTasks()
    {
        DashboardFixture f;
        TindrelTask *done = f.task(QStringLiteral("done"), f.day(1), true, QStringLiteral("Physics"));
        done->setIsCompleted(true);
        f.task(QStringLiteral("open"), f.day(1), true, QStringLiteral("Physics"));
        f.task(QStringLiteral("chem"), f.day(1), true, QStringLiteral("Chemistry"));
        const auto s = HomeDashboardSnapshot::build(f.all(), f.now, f.calendar);
        QCOMPARE(s.subjectProgress.size(), 2);
        QCOMPARE(s.subjectProgress[0].title, QStringLiteral("Chemistry"));
        QCOMPARE(s.subjectProgress[1].title, QStringLiteral("Physics"));
        QCOMPARE(s.subjectProgress[1].value, (done->progressFraction() + 0.0) / 2);
        QCOMPARE(titles(s.deadlineTasks).size(), 3);
    }
};

TINDREL_TEST_MAIN(tst_dashboardfigures)
#include "tst_dashboardfigures.moc"
