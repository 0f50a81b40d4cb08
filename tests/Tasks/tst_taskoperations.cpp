#include "../Reminders/FakeNotificationServer.h"
#include "LondonCalendar.h"
#include "TestMain.h"

#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Reminders/TaskReminderScheduler.h"
#include "Reminders/UserNotificationCenter.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Scheduling/TindrelTaskOperations.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <sqlite3.h>

namespace {

TindrelStorage memoryStorage()
{
    TindrelStorage storage;
    storage.loadProfile = [] { return std::optional<LearningProfile>(); };
    storage.saveProfile = [](const LearningProfile &) {};
    storage.clearProfile = [] {};
    return storage;
}

/** A store file, the reminder scheduler over the fake server, and the operations, at 1 March 2026 08:00. */
struct OperationsFixture
{
    QTemporaryDir folder;
    FakeNotificationServer server;
    ManualClock clock{local(2026, 3, 1, 8)};
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("d.ini")));
    UserNotificationCenter center{&clock, [] { return london(); }, defaults,
                                  folder.filePath(QStringLiteral("PendingReminders.json")),
                                  QDBusConnection::sessionBus(), FakeNotificationServer::serviceName};
    TaskReminderScheduler scheduler{&center, &clock, [] { return london(); }};
    NotificationCenter posts;
    TindrelTaskPersistence persistence{&scheduler, &posts};
    RecurringTaskEngine engine{&clock, [] { return london(); }, &persistence};
    AutomaticTaskBackup backup{folder.path(), &posts, defaults, &clock};
    TindrelTaskOperations operations{&clock, &persistence, &engine, &backup};
    TindrelStore store{memoryStorage(), false, defaults};
    std::unique_ptr<ModelContainer> container;
    QList<QVariantMap> failures;

    OperationsFixture()
    {
        defaults->setBoolean(UserNotificationCenter::notificationsEnabledKey, true);
        center.start();
        auto made = TindrelPersistence::makeContainer(folder.path());
        if (made)
            container = std::move(*made);
        posts.addObserver(NotificationNames::taskPersistenceSaveFailed, nullptr,
                          [this](const QString &, const QVariantMap &info) { failures.append(info); });
    }

    [[nodiscard]] bool ready() const { return container && server.isRegistered(); }
    ModelContext &context() { return *container->mainContext(); }
    QList<TindrelTask *> all() { return *context().fetch<TindrelTask>(); }
    // The queue waits for the fake server's answers over the session bus, which a loaded machine
    // shared by many test processes may take seconds to route.
    bool settle() { return QTest::qWaitFor([this] { return scheduler.operationQueue().isIdle(); }, 30000); }

    TindrelTask *addTask(const QString &title, TaskType type = TaskType::assignment,
                         std::optional<QString> source = std::nullopt)
    {
        auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), title, QStringLiteral("History"), type,
                                                  local(2026, 3, 20, 18), true, true, ProgressState::percentage(0),
                                                  QString(), clock.now(), false, std::nullopt, 1, std::nullopt);
        task->setExternalSourceRawValue(source);
        TaskReminder reminder;
        reminder.timing = TaskReminderTiming::makeDaysBefore(1);
        task->setReminders({reminder});
        return context().insert(std::move(task));
    }

    /** A weekly endless series on Mondays from 2 March 2026, occurrences 0 to 6, saved. */
    QList<TindrelTask *> addSeries()
    {
        TindrelTask *first = addTask(QStringLiteral("Weekly quiz"));
        first->setDeadline(local(2026, 3, 2, 18), true, london());
        TaskRecurrenceRule rule;
        rule.weekdays = {2};
        first->setRecurrenceRule(rule);
        first->setRecurrenceSeriesID(QUuid::createUuid());
        const QList<TindrelTask *> made = engine.materializeSeries(first, context());
        for (TindrelTask *extra : made.mid(7))
            context().remove(extra);
        return made.mid(0, 7);
    }

    /** Makes every later save of the task table fail, as a locked or damaged file would. */
    void refuseTaskWrites()
    {
        sqlite3 *db = nullptr;
        sqlite3_open(context().storePath().toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE UPDATE ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'locked'); END;"
                         "CREATE TRIGGER refuseDelete BEFORE DELETE ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'locked'); END;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    QStringList pending() const
    {
        QStringList ids;
        for (const NotificationRequest &r : center.pendingRequests())
            ids.append(r.identifier);
        return ids;
    }
    bool hasRequestsOf(const TindrelTask *task) const
    {
        return pending().join(u' ').contains(TaskReminderScheduler::uuidText(task->id()));
    }
};

QList<qint64> sequences(const QList<TindrelTask *> &tasks)
{
    QList<qint64> result;
    for (const TindrelTask *t : tasks)
        result.append(t->recurrenceSequence());
    return result;
}

} // namespace

class tst_taskoperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void saveFailureRollsBackAndAnnouncesOnce()
    {
        OperationsFixture f;
        QVERIFY(f.ready());
        QVERIFY(f.container);
        TindrelTask *task = f.addTask(QStringLiteral("Essay"));
        f.persistence.saveAndReconcile({}, f.context());
        QVERIFY(f.settle());
        QVERIFY(f.hasRequestsOf(task));
        const QStringList before = f.pending();

        f.refuseTaskWrites();
        task->setTitle(QStringLiteral("Changed"));
        task->setReminders({});
        f.persistence.saveAndSynchronize(task, f.context());
        f.persistence.saveAndReconcile({}, f.context());
        QVERIFY(f.settle());
        QCOMPARE(task->title(), QStringLiteral("Essay"));
        QCOMPARE(f.pending(), before);
        // The rollback left nothing to save, so the second save succeeds and reconciles the old state.
        QCOMPARE(f.failures.size(), 1);
        QVERIFY(!f.failures.constFirst().value(QStringLiteral("message")).toString().isEmpty());
        QVERIFY(!f.failures.constFirst().contains(QStringLiteral("backup")));
    }

    void scopes_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QList<qint64>>("deleted");
        QTest::addColumn<bool>("truncated");
        QTest::newRow("this occurrence") << int(RecurrenceEditScope::thisOccurrence) << QList<int>{3}
                                         << QList<qint64>{3} << false;
        QTest::newRow("this and future") << int(RecurrenceEditScope::thisAndFuture) << QList<int>{3}
                                         << QList<qint64>{3, 4, 5, 6} << true;
        QTest::newRow("two chosen, this and future") << int(RecurrenceEditScope::thisAndFuture) << QList<int>{5, 2}
                                                     << QList<qint64>{5, 6, 2, 3, 4} << true;
        QTest::newRow("entire series") << int(RecurrenceEditScope::entireSeries) << QList<int>{3}
                                       << QList<qint64>{0, 1, 2, 3, 4, 5, 6} << false;
    }
    void scopes()
    {
        QFETCH(int, scope);
        QFETCH(QList<int>, chosen);
        QFETCH(QList<qint64>, deleted);
        QFETCH(bool, truncated);
        OperationsFixture f;
        QVERIFY(f.ready());
        QList<TindrelTask *> series = f.engine.materializeSeries(f.addTask(QStringLiteral("x")), f.context());
        QCOMPARE(series.size(), 1); // no rule: the task alone
        f.context().rollback();
        series = f.addSeries();
        TindrelTask *loose = f.addTask(QStringLiteral("Loose"));
        QVERIFY(f.persistence.save(f.context()));
        f.persistence.reconcile({}, f.context());
        QVERIFY(f.settle());

        QList<TindrelTask *> picked;
        for (int i : chosen)
            picked.append(series.at(i));
        const auto covered = TindrelTaskOperations::targets(picked, RecurrenceEditScope(scope), f.all());
        QCOMPARE(sequences(covered), deleted);
        QCOMPARE(TindrelTaskOperations::targets({loose}, RecurrenceEditScope(scope), f.all()), QList<TindrelTask *>{loose});

        f.clock.advance(60);
        f.operations.deleteTasks(picked, RecurrenceEditScope(scope), f.all(), f.context(), &f.store);
        QVERIFY(f.settle());
        const qint64 firstDeleted = *std::min_element(deleted.cbegin(), deleted.cend());
        for (TindrelTask *task : std::as_const(series)) {
            const bool gone = deleted.contains(task->recurrenceSequence());
            QCOMPARE(task->deletedDate(), gone ? std::optional<Date>(f.clock.now()) : std::nullopt);
            QCOMPARE(f.hasRequestsOf(task), !gone);
            const auto end = task->recurrenceRule()->end;
            if (truncated && task->recurrenceSequence() < firstDeleted) {
                QCOMPARE(end.kind(), RecurrenceEnd::onDate);
                QCOMPARE(end.date(), *series.at(firstDeleted - 1)->deadline());
            } else {
                QCOMPARE(end.kind(), RecurrenceEnd::never);
            }
        }

        // The undo holds the deleted tasks as they were, in the backup format.
        QVERIFY(f.store.pendingDeletionUndo());
        QCOMPARE(f.store.pendingDeletionUndo()->count, qint64(deleted.size()));
        const auto undo = TaskBackupCodec::content(f.store.pendingDeletionUndo()->json, true, Calendar());
        QVERIFY(undo);
        QCOMPARE(qsizetype(undo->tasks.size()), deleted.size());
        QVERIFY(!f.store.pendingDeletionUndo()->json.contains(QStringLiteral("deletedDate")));
        // The automatic backup was written first, with every task.
        QFile backupFile(f.backup.fileURL());
        QVERIFY(backupFile.open(QIODevice::ReadOnly));
        const QString backupText = QString::fromUtf8(backupFile.readAll());
        for (TindrelTask *task : f.all())
            QVERIFY(backupText.contains(task->id().toString(QUuid::WithoutBraces), Qt::CaseInsensitive));

        // Restoring puts the endless rule back on the whole series and the reminders return.
        QList<TindrelTask *> restored;
        for (TindrelTask *task : std::as_const(series)) {
            if (task->isDeleted())
                restored.append(task);
        }
        f.operations.restoreFromRecentlyDeleted(restored, f.context());
        QVERIFY(f.settle());
        for (TindrelTask *task : std::as_const(series)) {
            QVERIFY(!task->isDeleted());
            QCOMPARE(task->recurrenceRule()->end.kind(), RecurrenceEnd::never);
        }
        QVERIFY(f.hasRequestsOf(series.at(3)));
    }

    void failedDeleteLosesNothing()
    {
        OperationsFixture f;
        QVERIFY(f.ready());
        const QList<TindrelTask *> series = f.addSeries();
        QVERIFY(f.persistence.save(f.context()));
        f.persistence.reconcile({}, f.context());
        QVERIFY(f.settle());
        const QStringList before = f.pending();
        f.refuseTaskWrites();
        f.operations.deleteTask(series.at(3), RecurrenceEditScope::thisAndFuture, f.all(), f.context(), &f.store);
        QVERIFY(f.settle());
        for (const TindrelTask *task : series) {
            QVERIFY(!task->isDeleted());
            QCOMPARE(task->recurrenceRule()->end.kind(), RecurrenceEnd::never);
        }
        QVERIFY(!f.store.pendingDeletionUndo());
        QCOMPARE(f.pending(), before);
        QCOMPARE(f.failures.size(), 1);
        QVERIFY(QFile::exists(f.backup.fileURL()));
    }

    void nothingChosenDoesNothing()
    {
        OperationsFixture f;
        QVERIFY(f.ready());
        QFile::remove(f.backup.fileURL());
        f.operations.deleteTasks({}, RecurrenceEditScope::entireSeries, f.all(), f.context(), &f.store);
        QVERIFY(!QFile::exists(f.backup.fileURL()));
        QVERIFY(f.failures.isEmpty());
    }

    void permanentDeleteExcludesTheDay()
    {
        OperationsFixture f;
        QVERIFY(f.ready());
        const QList<TindrelTask *> series = f.addSeries();
        QVERIFY(f.persistence.save(f.context()));
        const QString day = *series.at(2)->deadlineDayIdentifier();
        const QUuid gone = series.at(2)->id();
        f.operations.permanentlyDelete({series.at(2)}, f.all(), f.context());
        QVERIFY(f.settle());
        QVERIFY(!f.context().record<TindrelTask>(gone));
        for (const TindrelTask *task : f.all())
            QVERIFY(task->recurrenceRule()->excludedDayIdentifiers->contains(day));
    }

    void curriculumSwitch_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("personalTasks");
        QTest::addColumn<bool>("personalEvents");
        // school task, school course, personal task, personal event, "ManageBac" task, unknown type
        QTest::addColumn<QString>("expected"); // per record: k(ept) a(rchived) r(emoved)
        QTest::newRow("defaults") << int(ImportedCurriculumContentAction::archive) << false << false << "aakkkk";
        QTest::newRow("keep") << int(ImportedCurriculumContentAction::keep) << false << false << "kkkkkk";
        QTest::newRow("remove") << int(ImportedCurriculumContentAction::remove) << false << false << "rrkkkk";
        QTest::newRow("personal events") << int(ImportedCurriculumContentAction::keep) << false << true << "kkkrkk";
        QTest::newRow("personal tasks") << int(ImportedCurriculumContentAction::keep) << true << false << "kkrkrr";
    }
    void curriculumSwitch()
    {
        QFETCH(int, action);
        QFETCH(bool, personalTasks);
        QFETCH(bool, personalEvents);
        QFETCH(QString, expected);
        OperationsFixture f;
        QVERIFY(f.ready());
        TindrelTask *school = f.addTask(QStringLiteral("School"), TaskType::assignment, QStringLiteral("manageBac"));
        const auto makeCourse = [](std::optional<ExternalTaskSource> source) {
            return std::make_unique<TindrelCourse>(QUuid::createUuid(), QStringLiteral("History HL"), std::nullopt,
                                                   std::nullopt, std::nullopt, Curriculum::ib, QStringList(), source,
                                                   std::nullopt, std::nullopt, false, false, std::nullopt);
        };
        auto *course = f.context().insert(makeCourse(ExternalTaskSource::manageBac));
        auto *ownCourse = f.context().insert(makeCourse(std::nullopt));
        TindrelTask *personal = f.addTask(QStringLiteral("Own"));
        TindrelTask *event = f.addTask(QStringLiteral("Event"), TaskType::event);
        TindrelTask *lookalike = f.addTask(QStringLiteral("Look-alike"), TaskType::assignment, QStringLiteral("ManageBac"));
        TindrelTask *unknown = f.addTask(QStringLiteral("Unknown type"));
        unknown->setTypeRawValue(QStringLiteral("poster"));
        QVERIFY(f.persistence.save(f.context()));
        f.persistence.reconcile({}, f.context());
        QVERIFY(f.settle());
        QVERIFY(f.hasRequestsOf(school));

        const QList<QUuid> ids{school->id(), course->id(), personal->id(), event->id(), lookalike->id(), unknown->id()};
        CurriculumSwitchOptions options{ImportedCurriculumContentAction(action), personalTasks, personalEvents};
        f.operations.switchCurriculum(Curriculum::igcse, f.all(), *f.context().fetch<TindrelCourse>(), {}, options,
                                      f.context(), &f.store);
        QVERIFY(f.settle());
        QCOMPARE(f.store.curriculum(), Curriculum(Curriculum::igcse));
        QVERIFY(!ownCourse->isArchived());
        for (int i = 0; i < ids.size(); ++i) {
            const QChar want = expected.at(i);
            if (i == 1) {
                auto *c = f.context().record<TindrelCourse>(ids.at(i));
                QCOMPARE(c == nullptr, want == u'r');
                if (c)
                    QCOMPARE(c->isArchived(), want == u'a');
                continue;
            }
            TindrelTask *t = f.context().record<TindrelTask>(ids.at(i));
            QCOMPARE(t == nullptr, want == u'r');
            if (t)
                QCOMPARE(t->isArchived(), want == u'a');
            // Archived and removed tasks stop reminding.
            const bool reminds = want == u'k';
            QCOMPARE(f.pending().join(u' ').contains(TaskReminderScheduler::uuidText(ids.at(i))), reminds);
        }
    }

    void failedSwitchKeepsTheCurriculum()
    {
        OperationsFixture f;
        QVERIFY(f.ready());
        f.addTask(QStringLiteral("School"), TaskType::assignment, QStringLiteral("manageBac"));
        QVERIFY(f.persistence.save(f.context()));
        f.refuseTaskWrites();
        f.operations.switchCurriculum(Curriculum::igcse, f.all(), {}, {}, {}, f.context(), &f.store);
        QCOMPARE(f.store.curriculum(), Curriculum(Curriculum::ib));
        QVERIFY(!f.all().constFirst()->isArchived());
        QCOMPARE(f.failures.size(), 1);
    }
};

TINDREL_TEST_MAIN(tst_taskoperations)
#include "tst_taskoperations.moc"
