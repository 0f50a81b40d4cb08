#pragma once

#include "Create/QuickCreatePreferences.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/CalendarSource.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Reminders/TaskReminderScheduler.h"
#include "Reminders/UserNotificationCenter.h"
#include "Tasks/Services/SmartPriorityMarking.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "State/TindrelStore.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtTest/QTest>

#include <sqlite3.h>

/**
 * A real store file, defaults file and app-wide store for the creation screens over the real task
 * saves, series engine and reminder scheduler. `calls` lists in order what reached them: each save
 * with the number of new tasks it held ("save 1", "save of 1 failed"), each hand-picked priority
 * ("manual") and each reminder rebuild or task synchronisation the scheduler queued, with what the
 * creation memory held at that moment. The scheduler's notification centre has not been allowed to
 * notify, so its queued work finishes at once and needs no notification server.
 */
struct CreateFixture
{
    struct RecordingPriority final : SmartPriorityMarking
    {
        CreateFixture &f;
        explicit RecordingPriority(CreateFixture &fixture) : f(fixture) {}
        void markManual(const QUuid &id) override { f.manual.append(id); f.calls.append(QStringLiteral("manual")); }
    };

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(dir.filePath(QStringLiteral("defaults.ini")));
    std::optional<LearningProfile> profile;
    std::unique_ptr<TindrelStore> store;
    ManualClock clock{now()};
    NotificationCenter center;
    QObject observing; // after the centre and the store, so it goes first
    /** The user's calendar, which a test may move to another time zone. */
    Calendar userCalendar = calendar();
    CalendarSource calendarSource{[this] { return userCalendar; }};
    UserNotificationCenter notifications{&clock, [this] { return userCalendar; }, defaults,
                                         dir.filePath(QStringLiteral("Tindrel/PendingReminders.json"))};
    TaskReminderScheduler scheduler{&notifications, &clock, [this] { return userCalendar; }};
    TindrelTaskPersistence persistence{&scheduler, &center};
    RecurringTaskEngine series{&clock, [this] { return userCalendar; }, &persistence};
    RecordingPriority priority{*this};
    TaskServices services{parts()};
    QStringList calls;
    QList<QUuid> manual;
    QStringList failures;
    /** Tasks inserted since the last save. */
    int newTasks = 0;
    bool settingUp = false;

    static Calendar calendar() { return Calendar(QTimeZone("America/New_York"), QLocale(QLocale::English, QLocale::UnitedStates)); }
    /** Wednesday 4 March 2026, 15:30 in New York. */
    static Date now() { return *calendar().date({2026, 3, 4, 15, 30, 0, 0}); }

    explicit CreateFixture(Curriculum curriculum = Curriculum::ib, QStringList subjects = {}, QStringList extra = {})
    {
        auto opened = ModelContainer::open(QDir(dir.path()).filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models());
        if (!opened)
            qFatal("store did not open: %s", qPrintable(opened.error().description()));
        container = std::move(opened.value());
        profile = LearningProfile{QStringLiteral("Lin"), curriculum, subjects, std::move(extra), 0, 0};
        TindrelStorage storage;
        storage.loadProfile = [this] { return profile; };
        storage.saveProfile = [](const LearningProfile &) {};
        storage.clearProfile = [] {};
        store = std::make_unique<TindrelStore>(storage, true, defaults,
                                               [](std::chrono::milliseconds, QObject *, std::function<void()>) {});
        store->setSelectedTab(MainTab::tasks);
        store->setSelectedSubjects(QSet<QString>(subjects.begin(), subjects.end())); // exactly these, no required ones added
        center.addObserver(NotificationNames::taskPersistenceSaveFailed, &observing, [this](const QString &, const QVariantMap &info) {
            failures.append(info.value(QStringLiteral("message")).toString());
            calls.append(QStringLiteral("save of %1 failed").arg(std::exchange(newTasks, 0)));
        });
        QObject::connect(context(), &ModelContext::membershipChanged, &observing, [this](PersistentModel *record) {
            if (record->storeState() == PersistentModel::State::inserted && dynamic_cast<TindrelTask *>(record))
                ++newTasks;
        });
        QObject::connect(context(), &ModelContext::didSave, &observing, [this] {
            const int saved = std::exchange(newTasks, 0);
            if (!settingUp)
                calls.append(QStringLiteral("save %1").arg(saved));
        });
        QObject::connect(&scheduler, &TaskReminderScheduler::reconciliationQueued, &observing,
                         [this](const QList<TaskReminderTaskSnapshot> &snapshots) {
            calls.append(QStringLiteral("reconcile %1, remembered %2").arg(snapshots.size()).arg(memory().lastSubject()));
        });
        QObject::connect(&scheduler, &TaskReminderScheduler::synchronizationQueued, &observing,
                         [this](const TaskReminderTaskSnapshot &snapshot) {
            calls.append(QStringLiteral("synchronize %1 reminders").arg(snapshot.reminders.size()));
        });
        services.setContext(context(), store.get());
    }

    /** What the application's task services hold for creation. */
    [[nodiscard]] TaskServices::Parts parts()
    {
        TaskServices::Parts parts;
        parts.clock = &clock;
        parts.calendar = &calendarSource;
        parts.persistence = &persistence;
        parts.series = &series;
        parts.center = &center;
        parts.scheduler = &scheduler;
        parts.priority = &priority;
        parts.defaults = defaults.get();
        return parts;
    }
    [[nodiscard]] ModelContext *context() const { return container->mainContext(); }
    [[nodiscard]] QuickCreatePreferences memory() const { return QuickCreatePreferences(*defaults); }
    [[nodiscard]] QList<TindrelTask *> tasks() const { return context()->fetch<TindrelTask>().value(); }

    TindrelCourse *addCourse(const QString &displayName, const QString &originalName = {}, bool archived = false)
    {
        return context()->insert(std::make_unique<TindrelCourse>(
            QUuid::createUuid(), displayName, originalName.isEmpty() ? std::nullopt : std::optional<QString>(originalName),
            std::nullopt, std::nullopt, Curriculum::ib, QStringList{}, std::nullopt, std::nullopt, std::nullopt, archived,
            false, std::nullopt));
    }
    TindrelUnit *addUnit(const TindrelCourse &course, const QString &title, bool archived = false)
    {
        return context()->insert(std::make_unique<TindrelUnit>(QUuid::createUuid(), course.id(), title, std::nullopt,
                                                               std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                               std::nullopt, archived, std::nullopt));
    }
    /** Saves the records a test set up; not one of the screens' calls. */
    void saveRecords()
    {
        settingUp = true;
        const bool saved = bool(context()->save());
        settingUp = false;
        if (!saved)
            qFatal("records did not save");
    }

    /** From now on every new task row is refused by the store file itself. */
    void refuseNewTasks(bool refuse = true) const
    {
        sqlite3 *db = nullptr;
        sqlite3_open(context()->storePath().toUtf8().constData(), &db);
        sqlite3_exec(db, refuse ? "CREATE TRIGGER refuse BEFORE INSERT ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'disk is locked'); END;"
                                : "DROP TRIGGER refuse;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};
