// The planning pages' study-session block over a real store: which stored sessions show today
// or this week, which tasks still own rows, their order, and an unreadable file.
#include "Intelligence/Workspace/IntelligencePlanningControlState.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {
AIStudySession storedSession(const QUuid &task, Date start)
{
    AIStudySession stored;
    stored.taskID = task;
    stored.start = start;
    stored.minutes = 25;
    return stored;
}
} // namespace

class TestIntelligencePlanningControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void visibleSessions_data()
    {
        QTest::addColumn<bool>("todayOnly");
        QTest::addColumn<Date>("start");
        QTest::addColumn<bool>("shown");
        // Now 16 December 09:30 in London.
        QTest::newRow("today at midnight") << true << local(2026, 12, 16) << true;
        QTest::newRow("tomorrow at midnight, today") << true << local(2026, 12, 17) << false;
        QTest::newRow("earlier today, week") << false << local(2026, 12, 16, 7) << true;
        QTest::newRow("yesterday 23:59, week") << false << local(2026, 12, 15, 23, 59) << false;
        QTest::newRow("seven days on, week") << false << local(2026, 12, 23, 9, 30) << false;
        QTest::newRow("just before, week") << false << local(2026, 12, 23, 9, 29) << true;
    }
    void visibleSessions()
    {
        QFETCH(bool, todayOnly);
        QFETCH(Date, start);
        QFETCH(bool, shown);
        WorkspaceFixture f;
        TindrelTask *task = f.addTask(QStringLiteral("Lab report"));
        f.stored = QList<AIStudySession>{storedSession(task->id(), start)};
        IntelligencePlanningControlState state;
        state.setServices(&f.services);
        state.setWorkspace(f.workspace.get());
        state.setTodayOnly(todayOnly);
        state.refresh();
        QCOMPARE(state.hasSessions(), shown);
        QCOMPARE(state.rows().size(), shown ? 1 : 0);
    }

    void onlyOpenTasksOwnRowsInStartOrder()
    {
        WorkspaceFixture f;
        TindrelTask *open = f.addTask(QStringLiteral("Open"));
        TindrelTask *second = f.addTask(QStringLiteral("Second"));
        TindrelTask *done = f.addTask(QStringLiteral("Done"));
        TindrelTask *archived = f.addTask(QStringLiteral("Archived"));
        TindrelTask *binned = f.addTask(QStringLiteral("Binned"));
        done->setIsCompleted(true);
        archived->setArchivedDate(f.clock.now());
        binned->setDeletedDate(f.clock.now());
        QVERIFY(f.persistence.save(f.context()));
        const Date noon = local(2026, 12, 16, 12);
        f.stored = QList<AIStudySession>{storedSession(open->id(), local(2026, 12, 17, 12)), storedSession(second->id(), noon),
                                         storedSession(open->id(), noon), storedSession(done->id(), noon), storedSession(archived->id(), noon),
                                         storedSession(binned->id(), noon), storedSession(QUuid::createUuid(), noon)};
        IntelligencePlanningControlState state;
        state.setServices(&f.services);
        state.setWorkspace(f.workspace.get());
        state.refresh();
        QStringList titles;
        for (const QVariant &row : state.rows())
            titles.append(row.toMap().value(QStringLiteral("title")).toString());
        QCOMPARE(titles, (QStringList{QStringLiteral("Second"), QStringLiteral("Open"), QStringLiteral("Open")}));
        QCOMPARE(state.rows().first().toMap().value(QStringLiteral("start")).toString(), QStringLiteral("Wed 12:00"));
        // A task completed elsewhere loses its rows at once; hasSessions waits for the next read.
        second->setIsCompleted(true);
        open->setIsCompleted(true);
        QVERIFY(f.persistence.save(f.context()));
        QVERIFY(state.rows().isEmpty());
        QVERIFY(state.hasSessions());
        state.refresh();
        QVERIFY(!state.hasSessions());
    }

    void unreadableFileShowsNoSessionsAndAnApplyReadsAgain()
    {
        WorkspaceFixture f;
        TindrelTask *task = f.addTask(QStringLiteral("Lab report"));
        f.stored = Result<QList<AIStudySession>, QString>(Failure{QStringLiteral("damaged")});
        IntelligencePlanningControlState state;
        state.setServices(&f.services);
        state.setWorkspace(f.workspace.get());
        state.refresh();
        QVERIFY(!state.hasSessions());
        f.stored = QList<AIStudySession>{storedSession(task->id(), local(2026, 12, 16, 18))};
        f.workspace->announceApplied();
        QVERIFY(state.hasSessions());
    }
};

TINDREL_TEST_MAIN(TestIntelligencePlanningControl)
#include "tst_intelligenceplanningcontrol.moc"
