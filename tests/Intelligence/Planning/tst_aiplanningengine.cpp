// The rule-based planner and the validation every proposal passes, as tables of the edge cases.
#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Planning/AIPlanningEngine.h"
#include "PlanningFixture.h"
#include "TestMain.h"

#include <QtCore/QJsonDocument>

#include <cmath>
#include <limits>

using namespace PlanningFixture;

namespace {
struct Placed
{
    int task;
    Date start;
    qint64 minutes;
    friend bool operator==(const Placed &, const Placed &) = default;
};

QList<Placed> placed(const AIPlanProposal &p)
{
    QList<Placed> out;
    for (const AIStudySession &s : p.sessions)
        out.append({int(s.taskID.toRfc4122().back()), s.start, s.minutes});
    return out;
}

struct Case
{
    QList<AIPlanningTask> tasks;
    QList<AIAvailableInterval> windows;
    QList<AIStudySession> fixed;
    AIPlanningConstraint constraint;
    Date reference = may4(8);
};

Result<AIPlanProposal, AIFailure> run(const Case &c)
{
    return AIPlanningEngine::propose(c.tasks, c.windows, c.fixed, c.constraint, c.reference, london());
}
} // namespace

Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(QList<Placed>)
Q_DECLARE_METATYPE(QList<int>)

class tst_aiplanningengine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void places_data()
    {
        QTest::addColumn<Case>("input");
        QTest::addColumn<QList<Placed>>("expected");
        QTest::addColumn<QList<int>>("unscheduled");
        const AIAvailableInterval afternoon{may4(16), may4(18)};
        QTest::newRow("45 minutes: 30 then 15") << Case{{task(1, 45)}, {afternoon}}
                                                << QList<Placed>{{1, may4(16), 30}, {1, may4(16, 30), 15}} << QList<int>{};
        QTest::newRow("an estimate below 30 counts as 30") << Case{{task(1, 10)}, {afternoon}}
                                                           << QList<Placed>{{1, may4(16), 30}} << QList<int>{};
        QTest::newRow("half done: 22.5 rounds up") << Case{{task(1, 45, 0.5)}, {afternoon}}
                                                   << QList<Placed>{{1, may4(16), 23}} << QList<int>{};
        QTest::newRow("fixed minutes of the task count") << Case{{task(1, 45)}, {afternoon}, {session(1, may4(9), 20)}}
                                                         << QList<Placed>{{1, may4(16), 25}} << QList<int>{};
        QTest::newRow("occupied time is jumped, the gap before it unused")
            << Case{{task(1, 30)}, {afternoon}, {session(2, may4(16, 10), 30)}} << QList<Placed>{{1, may4(16, 40), 30}}
            << QList<int>{};
        QTest::newRow("a session never shrinks to a window") << Case{{task(1, 60)}, {{may4(16), may4(16, 20)}}}
                                                             << QList<Placed>{} << QList<int>{1};
        AIPlanningConstraint budget;
        budget.maximumDailyMinutes = 45;
        QTest::newRow("daily budget over two days")
            << Case{{task(1, 90)}, {afternoon, {may4(16).addingSeconds(86400), may4(18).addingSeconds(86400)}}, {}, budget}
            << QList<Placed>{{1, may4(16), 30},
                             {1, may4(16, 30), 15},
                             {1, may4(16).addingSeconds(86400), 30},
                             {1, may4(16, 30).addingSeconds(86400), 15}}
            << QList<int>{};
        AIPlanningConstraint lighter;
        lighter.reduceTodayWorkload = true;
        QTest::newRow("a lighter today: 60 minutes, the rest tomorrow")
            << Case{{task(1, 120)}, {afternoon, {may4(16).addingSeconds(86400), may4(18).addingSeconds(86400)}}, {}, lighter}
            << QList<Placed>{{1, may4(16), 30},
                             {1, may4(16, 30), 30},
                             {1, may4(16).addingSeconds(86400), 30},
                             {1, may4(16, 30).addingSeconds(86400), 30}}
            << QList<int>{};
        QTest::newRow("a session never runs past the deadline") << Case{{task(1, 60, 0, may4(16, 45))}, {afternoon}}
                                                                << QList<Placed>{{1, may4(16), 30}} << QList<int>{1};
        AIPlanningTask planned = task(1, 60);
        planned.plannedDate = may4(9);
        QTest::newRow("planned and finished tasks are left alone")
            << Case{{planned, task(2, 60, 1)}, {afternoon}} << QList<Placed>{} << QList<int>{};
        QTest::newRow("priority, then deadline, then identifier")
            << Case{{task(4, 30, 0, std::nullopt, 1), task(3, 30, 0, std::nullopt, 1), task(2, 30, 0, may4(20), 1),
                     task(1, 30, 0, std::nullopt, 0), task(5, 30, 0, std::nullopt, 2)},
                    {afternoon}}
            << QList<Placed>{{5, may4(16), 30}, {2, may4(16, 30), 30}, {3, may4(17), 30}, {4, may4(17, 30), 30}}
            << QList<int>{1};
        QTest::newRow("a fixed session under way occupies its time")
            << Case{{task(1, 30)}, {{may4(8), may4(10)}}, {session(2, may4(7, 45), 30)}, {}, may4(8)}
            << QList<Placed>{{1, may4(8, 15), 30}} << QList<int>{};
        // 25 October 2026: London's clocks go back at 02:00 BST. The day still holds every minute placed on it.
        const Date night = local(2026, 10, 25, 0, 30);
        QTest::newRow("across the clock change") << Case{{task(1, 120)}, {{night, night.addingSeconds(3 * 3600)}}, {}, {}, night}
                                                 << QList<Placed>{{1, night, 30},
                                                                  {1, night.addingSeconds(1800), 30},
                                                                  {1, night.addingSeconds(3600), 30},
                                                                  {1, night.addingSeconds(5400), 30}}
                                                 << QList<int>{};
    }

    void places()
    {
        QFETCH(Case, input);
        QFETCH(QList<Placed>, expected);
        QFETCH(QList<int>, unscheduled);
        const auto proposal = run(input);
        QVERIFY(proposal);
        QCOMPARE(placed(*proposal), expected);
        QList<int> missing;
        for (const QUuid &id : proposal->unscheduledTaskIDs)
            missing.append(int(id.toRfc4122().back()));
        QCOMPARE(missing, unscheduled);
        QCOMPARE(proposal->sourceTasks, input.tasks);
        QVERIFY(proposal->priorAISessions.isEmpty());
        QVERIFY(!proposal->replacementEnd);
    }

    void windowsAreSortedAndMayTouch()
    {
        const auto proposal = run({{task(1, 60)}, {{may4(17), may4(18)}, {may4(16), may4(17)}}});
        QVERIFY(proposal);
        QCOMPARE(proposal->availability.first().start, may4(16));
        QCOMPARE(placed(*proposal), (QList<Placed>{{1, may4(16), 30}, {1, may4(16, 30), 30}}));
    }

    void refusesInput_data()
    {
        QTest::addColumn<Case>("input");
        const AIAvailableInterval afternoon{may4(16), may4(18)};
        auto withConstraint = [&](auto change) {
            Case c{{task(1, 30)}, {afternoon}};
            change(c.constraint);
            return c;
        };
        QTest::newRow("budget 14") << withConstraint([](auto &c) { c.maximumDailyMinutes = 14; });
        QTest::newRow("budget 1441") << withConstraint([](auto &c) { c.maximumDailyMinutes = 1441; });
        QTest::newRow("weekday 0") << withConstraint([](auto &c) { c.excludedWeekdays = {0}; });
        QTest::newRow("weekday 8") << withConstraint([](auto &c) { c.excludedWeekdays = {8}; });
        QTest::newRow("unsupported") << withConstraint([](auto &c) { c.unsupported = {QStringLiteral("no maths")}; });
        QTest::newRow("estimate 1441") << Case{{task(1, 1441)}, {afternoon}};
        QTest::newRow("estimate -1") << Case{{task(1, -1)}, {afternoon}};
        QTest::newRow("progress NaN") << Case{{task(1, 30, std::numeric_limits<double>::quiet_NaN())}, {afternoon}};
        QTest::newRow("repeated task") << Case{{task(1, 30), task(1, 40)}, {afternoon}};
        QList<AIPlanningTask> many;
        for (int i = 0; i < 101; ++i)
            many.append(task(i + 1, 30));
        QTest::newRow("101 tasks") << Case{many, {afternoon}};
        QList<AIAvailableInterval> windows;
        for (int i = 0; i < 101; ++i)
            windows.append({may4(9).addingSeconds(i * 60), may4(9).addingSeconds(i * 60 + 30)});
        QTest::newRow("101 windows") << Case{{task(1, 30)}, windows};
        QList<AIStudySession> fixed;
        for (int i = 0; i < 501; ++i)
            fixed.append(session(2, may4(9), 1));
        QTest::newRow("501 fixed sessions") << Case{{task(1, 30)}, {afternoon}, fixed};
        QTest::newRow("fixed session of 0 minutes") << Case{{task(1, 30)}, {afternoon}, {session(2, may4(9), 0)}};
        QTest::newRow("overlapping windows") << Case{{task(1, 30)}, {afternoon, {may4(17), may4(19)}}};
        QTest::newRow("empty window") << Case{{task(1, 30)}, {{may4(16), may4(16)}}};
        QTest::newRow("window before now") << Case{{task(1, 30)}, {{may4(7), may4(9)}}};
        // Monday 23:00 to Tuesday 01:00 with Tuesday (3) excluded: two sessions start on a Tuesday.
        AIPlanningConstraint noTuesday;
        noTuesday.excludedWeekdays = {3};
        QTest::newRow("window into an excluded day") << Case{{task(1, 120)}, {{may4(23), may4(23).addingSeconds(7200)}}, {}, noTuesday};
        QTest::newRow("fixed sessions overlapping each other")
            << Case{{task(1, 30)}, {afternoon}, {session(2, may4(9), 30), session(3, may4(9, 15), 30)}};
    }

    void refusesInput()
    {
        QFETCH(Case, input);
        const auto proposal = run(input);
        QVERIFY(!proposal);
        QCOMPARE(proposal.error(), AIFailure::of(AIOutputError::invalidPlan));
    }

    void budgetLimitsAreAccepted()
    {
        for (qint64 minutes : {15, 1440}) {
            Case c{{task(1, 30)}, {{may4(16), may4(18)}}};
            c.constraint.maximumDailyMinutes = minutes;
            QVERIFY(run(c));
        }
        QVERIFY(run({{}, {{may4(16), may4(18)}}}));
    }

    void cancellationEndsTheRun()
    {
        auto token = std::make_shared<CancellationToken>();
        token->cancel();
        const auto proposal = AIPlanningEngine::propose({task(1, 30)}, {{may4(16), may4(18)}}, {}, {}, may4(8), london(), token);
        QCOMPARE(proposal.error(), AIFailure::cancellation());
    }

    void validation()
    {
        const QList<AIPlanningTask> tasks{task(1, 45), task(2, 30)};
        auto made = AIPlanningEngine::propose(tasks, {{may4(16), may4(18)}}, {session(1, may4(9), 20)}, {}, may4(8), london());
        QVERIFY(made);
        const AIPlanProposal proposal = *made;
        auto check = [&proposal](const QList<AIPlanningTask> &current, auto change) {
            AIPlanProposal p = proposal;
            change(p);
            return AIPlanningEngine::validate(p, current, london());
        };
        auto none = [](AIPlanProposal &) {};
        struct Expected
        {
            AIFailure error;
        };
        const Expected stale{AIFailure::of(AIOutputError::stalePlan)};
        const Expected invalid{AIFailure::of(AIOutputError::invalidPlan)};
        QVERIFY(check(tasks, none));
        QVERIFY(check({tasks[1], tasks[0]}, none));
        AIPlanningTask renamed = tasks[0];
        renamed.title += QLatin1Char('!');
        QCOMPARE(check({renamed, tasks[1]}, none).error(), stale.error);
        AIPlanningTask noted = tasks[0];
        noted.notes = QStringLiteral("x");
        QCOMPARE(check({noted, tasks[1]}, none).error(), stale.error);
        QCOMPARE(check({tasks[0]}, none).error(), stale.error);
        QCOMPARE(check(tasks + QList{task(3, 30)}, none).error(), stale.error);
        QCOMPARE(check({tasks[0], tasks[0]}, none).error(), invalid.error);
        // 25 new minutes at most beside 20 fixed ones for a need of 45.
        QCOMPARE(check(tasks, [](AIPlanProposal &p) { p.sessions.append(session(1, may4(17, 30), 5)); }).error(), invalid.error);
        QCOMPARE(check(tasks, [](AIPlanProposal &p) { p.sessions[0].minutes = 31; }).error(), invalid.error);
        QCOMPARE(check(tasks, [](AIPlanProposal &p) { p.sessions[0].minutes = 0; }).error(), invalid.error);
        QCOMPARE(check(tasks, [](AIPlanProposal &p) { p.sessions.append(session(9, may4(17, 30), 5)); }).error(), invalid.error);
        QCOMPARE(check(tasks, [](AIPlanProposal &p) { p.sessions.last().start = may4(17, 59); }).error(), invalid.error);
        QCOMPARE(check(tasks, [](AIPlanProposal &p) { p.sessions[1].id = p.sessions[0].id; }).error(), invalid.error);
        QCOMPARE(check(tasks, [](AIPlanProposal &p) { p.fixedSessions.append(session(3, may4(9, 19), 5)); }).error(),
                 invalid.error);
        QVERIFY(check(tasks, [](AIPlanProposal &p) { p.fixedSessions.append(session(3, may4(9, 20), 5)); }));
        QCOMPARE(check(tasks, [](AIPlanProposal &p) { p.referenceDate = may4(16, 1); }).error(), invalid.error);
        QCOMPARE(check(tasks, [](AIPlanProposal &p) { p.constraint.excludedWeekdays = {2}; }).error(), invalid.error);
        QCOMPARE(check(tasks, [](AIPlanProposal &p) { p.constraint.maximumDailyMinutes = 30; }).error(), invalid.error);
        AIPlanningTask due = tasks[1];
        due.deadline = proposal.sessions.last().end();
        QVERIFY(AIPlanningEngine::validate([&] { AIPlanProposal p = proposal; p.sourceTasks[1] = due; return p; }(),
                                           {tasks[0], due}, london()));
        due.deadline = due.deadline->addingSeconds(-60);
        QCOMPARE(AIPlanningEngine::validate([&] { AIPlanProposal p = proposal; p.sourceTasks[1] = due; return p; }(),
                                            {tasks[0], due}, london()).error(),
                 invalid.error);
    }

    void aLighterTodayHoldsSixtyMinutes()
    {
        AIPlanProposal p;
        p.sourceTasks = {task(1, 120)};
        p.availability = {{may4(16), may4(18)}, {may4(16).addingSeconds(86400), may4(18).addingSeconds(86400)}};
        p.constraint.reduceTodayWorkload = true;
        p.referenceDate = may4(8);
        p.sessions = {session(1, may4(16), 30), session(1, may4(16, 30), 30)};
        QVERIFY(AIPlanningEngine::validate(p, p.sourceTasks, london()));
        p.fixedSessions = {session(2, may4(9), 1)};
        QVERIFY(!AIPlanningEngine::validate(p, p.sourceTasks, london()));
        p.fixedSessions.clear();
        p.sessions = {session(1, may4(16).addingSeconds(86400), 30), session(1, may4(16, 30).addingSeconds(86400), 30),
                      session(1, may4(17).addingSeconds(86400), 1)};
        QVERIFY(AIPlanningEngine::validate(p, p.sourceTasks, london()));
    }

    void records()
    {
        const auto c = AIPlanningConstraint::fromJson(
            QJsonDocument::fromJson(R"({"reduceTodayWorkload":true,"excludedWeekdays":[1,7],"unsupported":[]})").object());
        QVERIFY(c);
        QVERIFY(c->reduceTodayWorkload && !c->maximumDailyMinutes);
        QCOMPARE(c->excludedWeekdays, (QList<qint64>{1, 7}));
        QVERIFY(AIPlanningConstraint::fromJson(QJsonDocument::fromJson(
            R"({"reduceTodayWorkload":false,"maximumDailyMinutes":null,"excludedWeekdays":[9],"unsupported":[]})").object()));
        QVERIFY(!AIPlanningConstraint::fromJson(
            QJsonDocument::fromJson(R"({"reduceTodayWorkload":true,"unsupported":[]})").object()));
        QCOMPARE(*AIPlanningConstraint::fromJson(c->toJson()), *c);
        AIPlanningTask t = task(1, 30, 0.25, may4(9));
        t.notes = QStringLiteral("n");
        QCOMPARE(*AIPlanningTask::fromJson(t.toJson()), t);
        QCOMPARE(session(1, may4(10), 30).end(), may4(10, 30));
        QCOMPARE(session(1, may4(10), 0).end(), may4(10));
        const QSet<QUuid> ids{id(1)};
        QVERIFY(AIPlanProposal::replaces(session(1, may4(10), 30), ids, may4(10), may4(12)));
        QVERIFY(!AIPlanProposal::replaces(session(1, may4(12), 30), ids, may4(10), may4(12)));
        QVERIFY(AIPlanProposal::replaces(session(1, may4(23), 30), ids, may4(10), std::nullopt));
        QVERIFY(!AIPlanProposal::replaces(session(2, may4(11), 30), ids, may4(10), std::nullopt));
    }
};

TINDREL_TEST_MAIN(tst_aiplanningengine)
#include "tst_aiplanningengine.moc"
