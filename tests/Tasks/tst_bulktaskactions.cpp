// The bulk sheet over a real store file: each action on the selected tasks widened over their
// series, the subject change re-linking course and unit as the edit form does, the export read
// back through the backup reader, a failed save, and the sheet state's prefill and confirm rules.
#include "Models/ModelContainer.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Bulk/BulkTaskActions.h"
#include "Tasks/Bulk/BulkTaskActionsState.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Scheduling/TindrelTaskOperations.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "LondonCalendar.h"
#include "TestMain.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <sqlite3.h>

namespace {
Date at(int day, int hour = 9) { return local(2026, 12, day, hour); }

struct BulkActionsFixture
{
    QTemporaryDir dir;
    ManualClock clock{at(16)};
    NotificationCenter posts;
    TindrelTaskPersistence persistence{nullptr, &posts};
    RecurringTaskEngine engine{&clock, [] { return london(); }, &persistence};
    QTemporaryDir backupFolder;
    AutomaticTaskBackup backup{backupFolder.path(), &posts,
                               std::make_shared<TypedDefaults>(backupFolder.filePath(QStringLiteral("d.ini"))), &clock};
    TindrelTaskOperations operations{&clock, &persistence, &engine, &backup};
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<TindrelStore> store;
    QList<QUuid> markedManual;
    int failures = 0;
    double created = 1000;

    BulkActionsFixture()
    {
        container = std::move(
            ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models()).value());
        store = std::make_unique<TindrelStore>(TindrelStorage{}, false,
                                               std::make_shared<TypedDefaults>(dir.filePath(QStringLiteral("defaults.ini"))));
        posts.addObserver(NotificationNames::taskPersistenceSaveFailed, nullptr,
                          [this](const QString &, const QVariantMap &) { ++failures; });
    }
    ModelContext &context() const { return *container->mainContext(); }
    BulkTaskActions::Services services()
    {
        return {&clock, [] { return london(); }, &persistence, &operations,
                [this](const QUuid &id) { markedManual.append(id); }};
    }
    TindrelTask *add(const QString &title, const QString &subject = QStringLiteral("Physics"),
                     std::optional<Date> planned = std::nullopt)
    {
        return context().insert(std::make_unique<TindrelTask>(
            QUuid::createUuid(), title, subject, TaskType::assignment, at(20), true, false, ProgressState::percentage(0),
            QString(), Date(created += 10), false, std::nullopt, 1, planned));
    }
    /** Occurrences 0…3 of one weekly series, titled "<name> 0" … "<name> 3". */
    QList<TindrelTask *> addSeries(const QString &name)
    {
        const QUuid series = QUuid::createUuid();
        TaskRecurrenceRule rule;
        rule.weekdays = {4};
        QList<TindrelTask *> made;
        for (int i = 0; i < 4; ++i) {
            TindrelTask *task = add(name + u' ' + QString::number(i));
            task->setRecurrenceSeriesID(series);
            task->setRecurrenceRule(rule);
            task->setRecurrenceSequence(i);
            made.append(task);
        }
        return made;
    }
    /** Every task, newest created first, as the page's query holds them. */
    QList<TindrelTask *> all() const
    {
        QList<TindrelTask *> tasks = context().fetch<TindrelTask>().value();
        std::sort(tasks.begin(), tasks.end(), [](auto *a, auto *b) { return a->createdDate() > b->createdDate(); });
        return tasks;
    }
    void refuseTaskWrites() const
    {
        sqlite3 *db = nullptr;
        sqlite3_open(context().storePath().toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE UPDATE ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'locked'); END;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

QStringList titles(const QList<TindrelTask *> &tasks)
{
    QStringList result;
    for (const TindrelTask *task : tasks)
        result.append(task->title());
    return result;
}

QList<QUuid> ids(const QList<TindrelTask *> &tasks)
{
    QList<QUuid> result;
    for (const TindrelTask *task : tasks)
        result.append(task->id());
    return result;
}
} // namespace

class TestBulkTaskActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_GB"))); }

    // Two selected occurrences of one series and a plain task: each covered task once, in the
    // order first met, whatever the scope.
    void targetsWidenOverSeries_data()
    {
        QTest::addColumn<RecurrenceEditScope>("scope");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("this occurrence") << RecurrenceEditScope::thisOccurrence << QStringList{"Quiz 1", "Quiz 3", "Essay"};
        QTest::newRow("this and future")
            << RecurrenceEditScope::thisAndFuture << QStringList{"Quiz 3", "Quiz 2", "Quiz 1", "Essay"};
        QTest::newRow("entire series")
            << RecurrenceEditScope::entireSeries << QStringList{"Quiz 3", "Quiz 2", "Quiz 1", "Quiz 0", "Essay"};
    }
    void targetsWidenOverSeries()
    {
        QFETCH(RecurrenceEditScope, scope);
        QFETCH(QStringList, expected);
        BulkActionsFixture f;
        const QList<TindrelTask *> quiz = f.addSeries(QStringLiteral("Quiz"));
        TindrelTask *essay = f.add(QStringLiteral("Essay"));
        QVERIFY(f.context().save());
        // The priority change marks each covered task once, so the marks show what was covered.
        BulkTaskChoice choice{BulkTaskAction::priority, scope};
        choice.priority = TaskPriority::high;
        QVERIFY(BulkTaskActions(f.services()).apply(choice, {quiz[1], quiz[3], essay}, f.all(), f.context(), f.store.get()));
        QStringList marked;
        for (const QUuid &id : f.markedManual)
            for (TindrelTask *task : f.all())
                if (task->id() == id)
                    marked.append(task->title());
        // The occurrences come in the page's order (newest first) within their series.
        if (scope == RecurrenceEditScope::thisOccurrence)
            QCOMPARE(marked, expected);
        else
            QCOMPARE(QSet<QString>(marked.begin(), marked.end()), QSet<QString>(expected.begin(), expected.end()));
        QCOMPARE(marked.size(), expected.size());
        for (TindrelTask *task : f.all())
            QCOMPARE(task->priority() == TaskPriority::high, expected.contains(task->title()));
    }

    void eachActionChangesTheTargets()
    {
        BulkActionsFixture f;
        TindrelTask *open = f.add(QStringLiteral("Open"));
        auto *subtask = f.context().insert(std::make_unique<TindrelSubtask>(TindrelSubtask::Init{}));
        open->addSubtask(subtask);
        TindrelTask *done = f.add(QStringLiteral("Done"), QStringLiteral("Physics"), at(18));
        done->setCompleted(true, false);
        const Date doneAt = *done->completedDate();
        TindrelTask *untouched = f.add(QStringLiteral("Untouched"));
        QVERIFY(f.context().save());
        BulkTaskActions actions(f.services());
        const auto run = [&](BulkTaskChoice choice) {
            QVERIFY(actions.apply(choice, {open, done}, f.all(), f.context(), f.store.get()));
        };

        f.clock.advance(3600);
        run({BulkTaskAction::complete});
        QVERIFY(open->isCompleted());
        QVERIFY(subtask->isCompleted());
        QVERIFY(open->completedDate().has_value());
        QCOMPARE(*done->completedDate(), doneAt);

        BulkTaskChoice planned{BulkTaskAction::plannedDate};
        planned.plannedDate = at(22, 15);
        run(planned);
        QCOMPARE(open->plannedDate(), std::optional<Date>(at(22, 15)));
        QCOMPARE(done->plannedDate(), std::optional<Date>(at(22, 15)));
        planned.hasPlannedDate = false;
        run(planned);
        QCOMPARE(open->plannedDate(), std::nullopt);
        QCOMPARE(done->plannedDate(), std::nullopt);

        run({BulkTaskAction::archive});
        QCOMPARE(open->archivedDate(), std::optional<Date>(f.clock.now()));
        QVERIFY(done->isArchived());

        run({BulkTaskAction::delete_});
        QVERIFY(open->isDeleted());
        QVERIFY(done->isDeleted());
        QVERIFY(!untouched->isCompleted() && !untouched->isArchived() && !untouched->isDeleted());
        QCOMPARE(untouched->plannedDate(), std::nullopt);
        QVERIFY(f.store->pendingDeletionUndo().has_value());

        // Everything reached the file.
        f.context().rollback();
        QVERIFY(open->isDeleted() && open->isArchived() && open->isCompleted());
        QCOMPARE(f.failures, 0);
    }

    // A new subject links the first unarchived course named like it and drops a unit of the old
    // course; a subject without a course leaves no course behind.
    void subjectRelinksCourseAndUnit()
    {
        BulkActionsFixture f;
        const auto course = [&](const QString &name, const QString &subject, bool archived) {
            return f.context().insert(std::make_unique<TindrelCourse>(
                QUuid::createUuid(), name, std::nullopt, subject, CourseLevel::hl, Curriculum::ib, QStringList{},
                std::nullopt, std::nullopt, std::nullopt, archived, false, std::nullopt));
        };
        TindrelCourse *physics = course(QStringLiteral("Physics"), QStringLiteral("Physics"), false);
        course(QStringLiteral("Chemistry"), QStringLiteral("Chemistry"), true);
        TindrelCourse *chemistry = course(QStringLiteral("Chemistry"), QStringLiteral("Chemistry"), false);
        auto *optics = f.context().insert(std::make_unique<TindrelUnit>(
            QUuid::createUuid(), physics->id(), QStringLiteral("Optics"), std::nullopt, std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, false, std::nullopt));
        TindrelTask *task = f.add(QStringLiteral("Lab"));
        task->setCourseID(physics->id());
        task->setUnitID(optics->id());
        QVERIFY(f.context().save());

        BulkTaskChoice choice{BulkTaskAction::subject};
        choice.subject = QStringLiteral("Chemistry");
        QVERIFY(BulkTaskActions(f.services()).apply(choice, {task}, f.all(), f.context(), f.store.get()));
        QCOMPARE(task->subject(), QStringLiteral("Chemistry"));
        QCOMPARE(task->courseID(), std::optional<QUuid>(chemistry->id()));
        QCOMPARE(task->unitID(), std::nullopt);

        choice.subject = QStringLiteral("Chinese B");
        QVERIFY(BulkTaskActions(f.services()).apply(choice, {task}, f.all(), f.context(), f.store.get()));
        QCOMPARE(task->courseID(), std::nullopt);
        f.context().rollback();
        QCOMPARE(task->subject(), QStringLiteral("Chinese B"));
    }

    void exportReadsBackAndChangesNothing()
    {
        BulkActionsFixture f;
        const QList<TindrelTask *> quiz = f.addSeries(QStringLiteral("Quiz"));
        QVERIFY(f.context().save());
        BulkTaskChoice choice{BulkTaskAction::exportJSON, RecurrenceEditScope::entireSeries};
        const BackupResult<QString> text = BulkTaskActions(f.services()).apply(choice, {quiz[2]}, f.all(), f.context(),
                                                                                f.store.get());
        QVERIFY(text);
        const auto backup = TaskBackupCodec::records(text.value());
        QVERIFY(backup);
        QCOMPARE(backup.value().tasks.size(), 4);
        QVERIFY(!f.context().hasChanges());
    }

    // A refused save is rolled back and reported once; the marks that follow a save are not made.
    void failedSaveChangesNothing()
    {
        BulkActionsFixture f;
        TindrelTask *task = f.add(QStringLiteral("Essay"));
        QVERIFY(f.context().save());
        f.refuseTaskWrites();
        BulkTaskChoice choice{BulkTaskAction::priority};
        choice.priority = TaskPriority::low;
        QVERIFY(BulkTaskActions(f.services()).apply(choice, {task}, f.all(), f.context(), f.store.get()));
        QCOMPARE(task->priority(), TaskPriority::medium);
        QCOMPARE(f.failures, 1);
        QVERIFY(f.markedManual.isEmpty());
    }

    void statePrefillsAndConfirms()
    {
        BulkActionsFixture f;
        f.store->setSelectedSubjects({QStringLiteral("Economics HL"), QStringLiteral("Astronomy Club")});
        TindrelTask *first = f.add(QStringLiteral("First"), QString());
        first->setPriority(TaskPriority::high);
        TindrelTask *second = f.add(QStringLiteral("Second"), QStringLiteral("Art History"), at(19, 14));
        TindrelTask *third = f.add(QStringLiteral("Third"), QStringLiteral("Physics"), at(21));
        const QList<TindrelTask *> quiz = f.addSeries(QStringLiteral("Quiz"));
        TindrelTask *blank = f.add(QStringLiteral("Blank"), QString());
        blank->setPriority(TaskPriority::high);
        QVERIFY(f.context().save());
        const auto allTasks = [&f] { return f.all(); };

        // Query order is newest first: third, then second, then first.
        BulkTaskActionsState state(f.services(), ids({third, second, first}), allTasks, &f.context(), f.store.get(), at(16));
        QCOMPARE(state.selectedCount(), 3);
        QVERIFY(!state.includesRecurringTask());
        QCOMPARE(state.subject(), QStringLiteral("Physics"));
        QCOMPARE(state.priority(), int(TaskPriority::medium));
        QCOMPARE(state.plannedDate(), at(21).toDateTime());
        QStringList offered;
        for (const QVariant &entry : state.subjects())
            offered.append(entry.toMap().value(QStringLiteral("value")).toString());
        QCOMPARE(offered, (QStringList{"Art History", "Astronomy Club", "Economics HL", "Physics"}));
        QCOMPARE(state.confirmationKind(), QStringLiteral("complete"));
        state.setAction(QStringLiteral("delete"));
        QCOMPARE(state.confirmationKind(), QStringLiteral("delete"));
        QCOMPARE(state.confirmationButtonTitle(), QStringLiteral("Delete"));
        QVERIFY(state.isDestructive());
        state.setAction(QStringLiteral("nonsense"));
        QCOMPARE(state.action(), QStringLiteral("delete"));
        state.setAction(QStringLiteral("archive"));
        QCOMPARE(state.confirmationKind(), QString());
        QCOMPARE(state.confirmationButtonTitle(), QStringLiteral("Apply"));

        // The first selected task has no subject: the subject change waits for a choice.
        BulkTaskActionsState empty(f.services(), ids({blank, quiz[0]}), allTasks, &f.context(), f.store.get(), at(16, 11));
        QVERIFY(empty.includesRecurringTask());
        QCOMPARE(empty.priority(), int(TaskPriority::high));
        QCOMPARE(empty.plannedDate(), at(16, 11).toDateTime());
        empty.setAction(QStringLiteral("subject"));
        QVERIFY(!empty.canConfirm());
        QSignalSpy finished(&empty, &BulkTaskActionsState::finished);
        empty.apply();
        QCOMPARE(finished.count(), 0);
        empty.setSubject(QStringLiteral("Economics HL"));
        QVERIFY(empty.canConfirm());
        for (int index : {2, 1, 0, 7})
            empty.setScopeIndex(index);
        QCOMPARE(empty.scope(), RecurrenceEditScope::thisOccurrence);
        empty.setScopeIndex(2);
        QCOMPARE(empty.scope(), RecurrenceEditScope::entireSeries);
        empty.apply();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(blank->subject(), QStringLiteral("Economics HL"));
        QCOMPARE(first->subject(), QString());
        for (TindrelTask *occurrence : quiz)
            QCOMPARE(occurrence->subject(), QStringLiteral("Economics HL"));
    }

    // The export keeps the sheet open until the file is written; a failed write shows its error.
    void stateExportsToAFile()
    {
        BulkActionsFixture f;
        TindrelTask *task = f.add(QStringLiteral("Essay"));
        QVERIFY(f.context().save());
        BulkTaskActionsState state(f.services(), {task->id()}, [&f] { return f.all(); }, &f.context(), f.store.get(), at(16));
        state.setAction(QStringLiteral("exportJSON"));
        QSignalSpy ready(&state, &BulkTaskActionsState::exportReady);
        QSignalSpy finished(&state, &BulkTaskActionsState::finished);
        state.apply();
        QCOMPARE(ready.count(), 1);
        QCOMPARE(finished.count(), 0);

        // A folder stands where the file should go.
        QVERIFY(!state.saveExport(QUrl::fromLocalFile(f.dir.path())));
        QVERIFY(!state.exportError().isEmpty());
        QCOMPARE(finished.count(), 0);
        state.clearExportError();

        const QString path = f.dir.filePath(QStringLiteral("tindrel-selected-tasks.json"));
        QVERIFY(state.saveExport(QUrl::fromLocalFile(path)));
        QCOMPARE(finished.count(), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto backup = TaskBackupCodec::records(QString::fromUtf8(file.readAll()));
        QVERIFY(backup);
        QCOMPARE(backup.value().tasks.size(), 1);
    }
};

TINDREL_TEST_MAIN(TestBulkTaskActions)
#include "tst_bulktaskactions.moc"
