#include "StoredTaskFixture.h"
#include "TestMain.h"

#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Tasks/Detail/TaskSubtasks.h"

#include <sqlite3.h>

namespace {

/** A store file holding one task with the checklist operations over the task persistence. */
struct SubtasksFixture : StoredTaskFixture
{
    TaskSubtasks subtasks{&clock, &persistence};

    SubtasksFixture() : StoredTaskFixture(QStringLiteral("Lab report"), QStringLiteral("Chemistry"), 0.25) {}

    /** Subtasks stored with these sort orders, each a minute after the last. */
    void store(const QList<std::pair<QString, qint64>> &items)
    {
        for (const auto &[title, order] : items) {
            TindrelSubtask::Init init;
            init.title = title;
            init.sortOrder = order;
            init.createdDate = clock.now();
            init.task = task;
            context().insert(std::make_unique<TindrelSubtask>(init));
            clock.advance(60);
        }
        if (!persistence.save(context()))
            qFatal("fixture not saved");
    }

    /** "title:sortOrder" in display order. */
    QStringList checklist() const
    {
        QStringList result;
        for (const TindrelSubtask *item : TaskSubtasks::ordered(*task))
            result.append(QStringLiteral("%1:%2").arg(item->title()).arg(item->sortOrder()));
        return result;
    }

    /** The checklist as a fresh open of the file reads it. */
    QStringList storedChecklist() const
    {
        auto reopened = std::move(*TindrelPersistence::makeContainer(folder.path()));
        QStringList result;
        for (const TindrelSubtask *item : TindrelSubtask::inChecklistOrder(*reopened->mainContext()->fetch<TindrelSubtask>()))
            result.append(QStringLiteral("%1:%2").arg(item->title()).arg(item->sortOrder()));
        return result;
    }

    void refuseSubtaskWrites()
    {
        sqlite3 *db = nullptr;
        sqlite3_open(context().storePath().toUtf8().constData(), &db);
        const int made = sqlite3_exec(db,
                                      "CREATE TRIGGER refuseInsert BEFORE INSERT ON ZTINDRELSUBTASK BEGIN SELECT "
                                      "RAISE(ABORT, 'locked'); END;"
                                      "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON ZTINDRELSUBTASK BEGIN SELECT "
                                      "RAISE(ABORT, 'locked'); END;",
                                      nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (made != SQLITE_OK)
            qFatal("trigger not made");
    }
};

} // namespace

class tst_tasksubtasks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addsAfterThePresentOnesAndRenumbersOnChange();
    void movesWithinTheList_data();
    void movesWithinTheList();
    void deletingRenumbersAndKeepsProgress();
    void tickingFollowsProgressOnlyWhenAsked();
    void editorTrimsAndSaves();
    void failedSaveRollsBackAndIsAnnounced();
};

void tst_tasksubtasks::addsAfterThePresentOnesAndRenumbersOnChange()
{
    SubtasksFixture f;
    f.store({{"Outline", 0}, {"Data", 5}, {"Graphs", 5}});
    QCOMPARE(f.checklist(), QStringList({"Outline:0", "Data:5", "Graphs:5"}));

    QVERIFY(!f.subtasks.addSubtask(f.task, QStringLiteral(" \n "), f.context()));
    QVERIFY(f.subtasks.addSubtask(f.task, QStringLiteral("  Conclusion\n"), f.context()));
    QCOMPARE(f.checklist(), QStringList({"Outline:0", "Conclusion:3", "Data:5", "Graphs:5"}));
    QCOMPARE(f.task->percentageProgress(), 0.25);

    QVERIFY(f.subtasks.move(f.task, 3, -1, f.context()));
    QCOMPARE(f.checklist(), QStringList({"Outline:0", "Conclusion:1", "Graphs:2", "Data:3"}));
    QCOMPARE(f.storedChecklist(), f.checklist());
}

void tst_tasksubtasks::movesWithinTheList_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("after");

    const QStringList unchanged{"A:0", "B:1", "C:2"};
    QTest::newRow("first up") << 0 << -1 << unchanged;
    QTest::newRow("last down") << 2 << 1 << unchanged;
    QTest::newRow("outside") << 7 << -1 << unchanged;
    QTest::newRow("first down") << 0 << 1 << QStringList({"B:0", "A:1", "C:2"});
    QTest::newRow("last up") << 2 << -1 << QStringList({"A:0", "C:1", "B:2"});
}

void tst_tasksubtasks::movesWithinTheList()
{
    QFETCH(int, position);
    QFETCH(int, offset);
    QFETCH(QStringList, after);
    SubtasksFixture f;
    f.store({{"A", 0}, {"B", 1}, {"C", 2}});
    f.subtasks.move(f.task, position, offset, f.context());
    QCOMPARE(f.checklist(), after);
    QCOMPARE(f.storedChecklist(), after);
}

void tst_tasksubtasks::deletingRenumbersAndKeepsProgress()
{
    SubtasksFixture f;
    f.store({{"A", 0}, {"B", 4}, {"C", 9}});
    QVERIFY(f.subtasks.setUsesSubtasksForProgress(f.task, true, f.context()));
    QVERIFY(f.subtasks.toggleCompletion(f.task, TaskSubtasks::ordered(*f.task).first(), f.context()));
    QCOMPARE(f.task->percentageProgress(), 1.0 / 3.0);

    QVERIFY(f.subtasks.deleteSubtask(f.task, TaskSubtasks::ordered(*f.task).at(1), f.context()));
    QCOMPARE(f.checklist(), QStringList({"A:0", "C:1"}));
    QCOMPARE(f.storedChecklist(), f.checklist());
    QCOMPARE(f.task->percentageProgress(), 1.0 / 3.0);
}

void tst_tasksubtasks::tickingFollowsProgressOnlyWhenAsked()
{
    SubtasksFixture f;
    f.store({{"A", 0}, {"B", 1}});
    const QList<TindrelSubtask *> items = TaskSubtasks::ordered(*f.task);
    QVERIFY(f.subtasks.toggleCompletion(f.task, items.at(0), f.context()));
    QCOMPARE(f.task->percentageProgress(), 0.25);

    QVERIFY(f.subtasks.setUsesSubtasksForProgress(f.task, true, f.context()));
    QVERIFY(f.subtasks.toggleCompletion(f.task, items.at(1), f.context()));
    QCOMPARE(f.task->percentageProgress(), 1.0);
    QCOMPARE(TaskSubtasks::completedCount(*f.task), 2);
    QVERIFY(!f.task->isCompleted());
}

void tst_tasksubtasks::editorTrimsAndSaves()
{
    SubtasksFixture f;
    f.store({{"A", 0}});
    TindrelSubtask *item = TaskSubtasks::ordered(*f.task).first();
    f.subtasks.setHasTargetDate(item, true);
    QCOMPARE(item->targetDate(), f.clock.now());
    f.clock.advance(3600);
    f.subtasks.setHasTargetDate(item, true);
    QCOMPARE(item->targetDate(), f.clock.now().addingSeconds(-3600));
    f.subtasks.setHasTargetDate(item, false);
    QCOMPARE(item->targetDate(), std::nullopt);

    item->setTitle(QStringLiteral("  Method \n"));
    QVERIFY(f.subtasks.finishEditing(item, f.context()));
    QCOMPARE(f.storedChecklist(), QStringList({"Method:0"}));
    item->setTitle(QStringLiteral("   "));
    QVERIFY(f.subtasks.finishEditing(item, f.context()));
    QCOMPARE(f.storedChecklist(), QStringList({":0"}));
}

void tst_tasksubtasks::failedSaveRollsBackAndIsAnnounced()
{
    SubtasksFixture f;
    f.store({{"A", 0}, {"B", 1}});
    f.refuseSubtaskWrites();

    QVERIFY(!f.subtasks.addSubtask(f.task, QStringLiteral("C"), f.context()));
    QVERIFY(!f.subtasks.move(f.task, 0, 1, f.context()));
    TindrelSubtask *first = TaskSubtasks::ordered(*f.task).first();
    first->setTitle(QStringLiteral("Renamed"));
    QVERIFY(!f.subtasks.finishEditing(first, f.context()));
    QCOMPARE(f.failures, 3);
    QCOMPARE(f.checklist(), QStringList({"A:0", "B:1"}));
    QCOMPARE(f.storedChecklist(), f.checklist());
}

TINDREL_TEST_MAIN(tst_tasksubtasks)

#include "tst_tasksubtasks.moc"
