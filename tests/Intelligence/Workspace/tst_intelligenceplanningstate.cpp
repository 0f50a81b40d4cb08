// The study-plan screen over a real store and scripted AI calls: the free windows it offers the
// planner, which stored sessions stay fixed, the request limit, cancelling, applying in the
// workspace and as a sheet, and the preview's days, total and tasks left without time.
#include "Intelligence/Workspace/IntelligencePlanningState.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"

#include "Models/TindrelPersistence.h"

#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <sqlite3.h>

namespace {
AIPlanningTask planSnapshot(std::optional<Date> planned, qint64 minutes, double progress)
{
    AIPlanningTask task;
    task.id = QUuid::createUuid();
    task.plannedDate = planned;
    task.estimatedMinutes = minutes;
    task.progress = progress;
    return task;
}
AIStudySession planSession(const QUuid &task, Date start, qint64 minutes = 30)
{
    AIStudySession stored;
    stored.taskID = task;
    stored.start = start;
    stored.minutes = minutes;
    return stored;
}
using PlanWindows = QList<std::pair<Date, Date>>;
} // namespace

class TestIntelligencePlanningState : public QObject
{
    Q_OBJECT

    std::unique_ptr<WorkspaceFixture> f;
    std::unique_ptr<IntelligencePlanningState> state;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<WorkspaceFixture>();
        state = std::make_unique<IntelligencePlanningState>();
        state->setServices(&f->services);
        state->setWorkspace(f->workspace.get());
    }
    void cleanup()
    {
        state.reset();
        f.reset();
    }

    void startsAtSixOnTheDayItOpens()
    {
        f->clock.setNow(local(2026, 12, 16, 20, 0));
        IntelligencePlanningState late;
        late.setServices(&f->services);
        QCOMPARE(Date::fromDateTime(late.startTime()), local(2026, 12, 16, 18, 0));
        QCOMPARE(late.dailyMinutes(), 120);
        QCOMPARE(late.days(), 7);
        QCOMPARE(late.dailyMinutesText(), QStringLiteral("2 h"));
    }

    void freeWindows_data()
    {
        QTest::addColumn<Date>("now");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<AIPlanningTask>>("upcoming");
        QTest::addColumn<PlanWindows>("expected");
        const Date today = local(2026, 12, 16);
        QTest::newRow("after today's end") << local(2026, 12, 16, 20, 30) << 18 << 2 << QList<AIPlanningTask>{}
                                           << PlanWindows{{local(2026, 12, 17, 18), local(2026, 12, 17, 20)}};
        QTest::newRow("cut at midnight") << local(2026, 12, 16, 10) << 23 << 1 << QList<AIPlanningTask>{}
                                         << PlanWindows{{local(2026, 12, 16, 23), local(2026, 12, 17)}};
        QTest::newRow("half done 45 minutes") << local(2026, 12, 16, 10) << 18 << 1
                                              << QList<AIPlanningTask>{planSnapshot(today, 45, 0.5)}
                                              << PlanWindows{{local(2026, 12, 16, 18, 23), local(2026, 12, 16, 20)}};
        QTest::newRow("short task counts 30") << local(2026, 12, 16, 10) << 18 << 1
                                              << QList<AIPlanningTask>{planSnapshot(today, 10, 0), planSnapshot(today, 60, 1)}
                                              << PlanWindows{{local(2026, 12, 16, 18, 30), local(2026, 12, 16, 20)}};
        QTest::newRow("planned work fills the day") << local(2026, 12, 16, 10) << 18 << 1
                                                    << QList<AIPlanningTask>{planSnapshot(today, 120, 0)} << PlanWindows{};
        QTest::newRow("already started") << local(2026, 12, 16, 18, 40) << 18 << 1 << QList<AIPlanningTask>{}
                                         << PlanWindows{{local(2026, 12, 16, 18, 40), local(2026, 12, 16, 20)}};
    }
    void freeWindows()
    {
        QFETCH(Date, now);
        QFETCH(int, hour);
        QFETCH(int, days);
        QFETCH(QList<AIPlanningTask>, upcoming);
        QFETCH(PlanWindows, expected);
        PlanWindows windows;
        for (const AIAvailableInterval &window : IntelligencePlanningState::freeWindows(upcoming, now, london(), hour, 0, 120, days))
            windows.append({window.start, window.end});
        QCOMPARE(windows, expected);
    }

    void blankRequestPlansWithoutAModel()
    {
        f->addTask(QStringLiteral("Lab report"), local(2026, 12, 18, 9));
        QCOMPARE(state->candidateCount(), 1);
        state->setRequest(QStringLiteral("  \n "));
        state->generate();
        QTRY_VERIFY(!state->isBusy());
        QCOMPARE(f->calls, 1); // the planner only
        QVERIFY(state->hasProposal());
        QCOMPARE(f->windowsSeen.size(), 7);
    }

    void unsupportedWishesStopTheRun()
    {
        f->addTask(QStringLiteral("Lab report"), local(2026, 12, 18, 9));
        AIPlanningConstraint constraint;
        constraint.unsupported = {QStringLiteral("A"), QStringLiteral("B")};
        f->constraint = constraint;
        state->setRequest(QStringLiteral("no homework on my birthday"));
        state->generate();
        QTRY_VERIFY(!state->isBusy());
        QCOMPARE(state->errorMessage(), QStringLiteral("Unsupported constraints: A; B"));
        QVERIFY(!state->hasProposal());
    }

    void storedSessionsOfReplannedTasksGiveWay()
    {
        // Now 09:30; planning today only, so the horizon is tomorrow's midnight.
        TindrelTask *open = f->addTask(QStringLiteral("Lab report"), local(2026, 12, 18, 9));
        TindrelTask *planned = f->addTask(QStringLiteral("Poster"), local(2026, 12, 18, 9), local(2026, 12, 16));
        TindrelTask *done = f->addTask(QStringLiteral("Done"), local(2026, 12, 18, 9));
        done->setIsCompleted(true);
        QVERIFY(f->persistence.save(f->context()));
        const AIStudySession laterToday = planSession(open->id(), local(2026, 12, 16, 18));
        const AIStudySession tomorrow = planSession(open->id(), local(2026, 12, 17, 18));
        const AIStudySession running = planSession(open->id(), local(2026, 12, 16, 9, 15));
        const AIStudySession ofPlanned = planSession(planned->id(), local(2026, 12, 16, 19));
        const AIStudySession ofDone = planSession(done->id(), local(2026, 12, 16, 19));
        const AIStudySession ended = planSession(open->id(), local(2026, 12, 16, 8));
        f->stored = QList<AIStudySession>{laterToday, tomorrow, running, ofPlanned, ofDone, ended};
        state->setDays(1);
        state->generate();
        QTRY_VERIFY(!state->isBusy());
        QCOMPARE(f->fixedSeen, (QList<AIStudySession>{tomorrow, running, ofPlanned}));
        // The proposal remembers every stored session for the store's check, and the span it replaces.
        QCOMPARE(state->proposal()->priorAISessions.size(), 6);
        QCOMPARE(state->proposal()->replacementEnd, local(2026, 12, 17));
    }

    void cancellingAfterThePlannerDiscardsTheProposal()
    {
        f->addTask(QStringLiteral("Lab report"), local(2026, 12, 18, 9));
        f->gate.isOpen = false;
        state->generate();
        QCOMPARE(state->activityTitle(), QStringLiteral("Preparing plan…"));
        state->generate(); // busy: nothing more starts
        QCOMPARE(f->calls, 1);
        state->cancel();
        f->gate.open();
        QTRY_VERIFY(!state->isBusy());
        QVERIFY(!state->hasProposal());
        QCOMPARE(state->errorMessage(), QString());
    }

    void requestLimitAndInputChanges()
    {
        f->addTask(QStringLiteral("Lab report"), local(2026, 12, 18, 9));
        state->setRequest(QString(2000, u'a'));
        QVERIFY(state->canPreview());
        state->setRequest(QString(667, QChar(0x5468))); // 2,001 bytes
        QVERIFY(state->requestTooLong());
        QVERIFY(!state->canPreview());
        state->generate();
        QCOMPARE(f->calls, 0);
        state->setRequest(QString());
        state->generate();
        QTRY_VERIFY(state->hasProposal());
        state->setDailyMinutes(150);
        QVERIFY(!state->hasProposal());
    }

    void plannedTasksAreNotCandidates()
    {
        f->addTask(QStringLiteral("Planned"), local(2026, 12, 18, 9), local(2026, 12, 17));
        f->addTask(QStringLiteral("Far away"), local(2027, 1, 30, 9));
        QCOMPARE(state->candidateCount(), 0);
        QVERIFY(!state->canPreview());
    }

    void applyInTheWorkspaceKeepsTheScreen()
    {
        TindrelTask *task = f->addTask(QStringLiteral("Lab report"), local(2026, 12, 18, 9));
        TindrelTask *gone = f->addTask(QStringLiteral("Deleted essay"), local(2026, 12, 19, 9));
        gone->setDeletedDate(f->clock.now());
        AIPlanProposal plan;
        plan.sessions = {planSession(task->id(), local(2026, 12, 16, 18))};
        f->plan = plan;
        state->setIsWorkspace(true);
        state->generate();
        QTRY_VERIFY(state->canApplyProposal());
        QSignalSpy refreshed(f->workspace.get(), &IntelligenceWorkspaceServices::sessionsApplied);
        QSignalSpy dismissed(state.get(), &IntelligencePlanningState::dismissRequested);
        state->apply();
        QTRY_VERIFY(!state->isBusy());
        QVERIFY(state->applied());
        QVERIFY(!state->hasProposal());
        QCOMPARE(refreshed.size(), 1);
        QVERIFY(dismissed.isEmpty());
        QCOMPARE(f->appliedPlan->sessions, plan.sessions);
        // The store is told which tasks still exist, so sessions of deleted ones leave the file.
        QVERIFY(f->appliedExisting.contains(task->id()));
        QVERIFY(!f->appliedExisting.contains(gone->id()));
        // The next run forgets the confirmation.
        state->generate();
        QVERIFY(!state->applied());
    }

    void applyAsASheetClosesItAndAFailureKeepsThePreview()
    {
        TindrelTask *task = f->addTask(QStringLiteral("Lab report"), local(2026, 12, 18, 9));
        AIPlanProposal plan;
        plan.sessions = {planSession(task->id(), local(2026, 12, 16, 18))};
        f->plan = plan;
        f->applyError = QStringLiteral("The study plan is out of date.");
        state->generate();
        QTRY_VERIFY(state->canApplyProposal());
        state->apply();
        QTRY_VERIFY(!state->isBusy());
        QCOMPARE(state->errorMessage(), QStringLiteral("The study plan is out of date."));
        QVERIFY(state->canApplyProposal());
        f->applyError.clear();
        QSignalSpy dismissed(state.get(), &IntelligencePlanningState::dismissRequested);
        state->apply();
        QTRY_COMPARE(dismissed.size(), 1);
        QVERIFY(!state->applied());
    }

    // The store stops reading the tasks between the plan and its apply: nothing is applied, so no
    // stored session is taken for one of a deleted task, and the screen says why.
    void aTaskListThatDoesNotReadAppliesNothing()
    {
        TindrelTask *task = f->addTask(QStringLiteral("Lab report"), local(2026, 12, 18, 9));
        AIPlanProposal plan;
        plan.sessions = {planSession(task->id(), local(2026, 12, 16, 18))};
        f->plan = plan;
        state->setIsWorkspace(true);
        state->generate();
        QTRY_VERIFY(state->canApplyProposal());
        auto fresh = TindrelPersistence::makeContainer(f->folder.path());
        QVERIFY(fresh);
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName((*fresh)->mainContext()->storePath()).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "DROP TABLE ZTINDRELTASK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        f->services.setContext((*fresh)->mainContext(), f->store.get());
        state->apply();
        QTRY_VERIFY(!state->isBusy());
        QVERIFY(!f->appliedPlan);
        QVERIFY(!state->applied());
        QCOMPARE(state->errorMessage(),
                 QStringLiteral("The tasks could not be read, so the plan was not applied. Your study sessions were not changed."));
        f->services.setContext(f->container->mainContext(), f->store.get());
    }

    void previewGroupsByDayAndStart()
    {
        TindrelTask *task = f->addTask(QStringLiteral("Lab report"), local(2026, 12, 18, 9));
        AIPlanningTask source = planSnapshot(std::nullopt, 60, 0);
        source.id = task->id();
        source.title = QStringLiteral("Lab report");
        source.subject = QStringLiteral("Biology HL");
        AIPlanProposal plan;
        plan.sourceTasks = {source};
        // Placed out of order; one session's task is unknown; it still counts.
        plan.sessions = {planSession(task->id(), local(2026, 12, 17, 0, 30), 20), planSession(task->id(), local(2026, 12, 16, 23, 30), 30),
                         planSession(QUuid::createUuid(), local(2026, 12, 16, 18), 25)};
        plan.unscheduledTaskIDs = {QUuid::createUuid(), task->id()};
        f->plan = plan;
        state->generate();
        QTRY_VERIFY(state->hasProposal());
        const QVariantList days = state->previewDays();
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Wednesday, 16 Dec"));
        const QVariantList first = days[0].toMap().value(QStringLiteral("sessions")).toList();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first[0].toMap().value(QStringLiteral("title")).toString(), QString());
        QCOMPARE(first[1].toMap().value(QStringLiteral("range")).toString(), QStringLiteral("23:30 – 00:00"));
        QCOMPARE(days[1].toMap().value(QStringLiteral("sessions")).toList().size(), 1);
        QCOMPARE(state->previewTotal(), QStringLiteral("1 h 15 min"));
        QCOMPARE(state->previewUnscheduled(), QStringList{QStringLiteral("Lab report")});
    }
};

TINDREL_TEST_MAIN(TestIntelligencePlanningState)
#include "tst_intelligenceplanningstate.moc"
