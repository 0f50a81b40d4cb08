#pragma once

#include "Create/QuickCreatePreferences.h"
#include "Create/TaskCreationEnvironment.h"
#include "Create/TaskCreationPersistence.h"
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
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "State/TindrelStore.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtTest/QTest>

#include <sqlite3.h>

/**
 * A real store file, defaults file and app-wide store for the creation screens, with the
 * scheduling and smart-priority services recorded: `calls` lists what was asked of them in order.
 */
struct CreateFixture
{
    struct RecordingPersistence final : TaskCreationPersistence
    {
        CreateFixture &f;
        TindrelTaskPersistence persistence;
        RecurringTaskEngine engine;
        SchedulingTaskPersistence real;
        explicit RecordingPersistence(CreateFixture &fixture)
            : f(fixture), persistence(nullptr, &fixture.center), engine(&fixture.clock, &CreateFixture::calendar, &persistence),
              real(persistence, engine)
        {
        }
        bool save(ModelContext &context) override
        {
            const bool ok = real.save(context);
            f.calls.append(ok ? QStringLiteral("save") : QStringLiteral("save failed"));
            return ok;
        }
        QList<TindrelTask *> materializeSeries(TindrelTask &task, ModelContext &context) override
        {
            const QList<TindrelTask *> series = real.materializeSeries(task, context);
            f.calls.append(QStringLiteral("series %1").arg(series.size()));
            return series;
        }
        void reconcile(const QList<TindrelTask *> &fallback, ModelContext &) override
        {
            f.calls.append(QStringLiteral("reconcile %1, remembered %2").arg(fallback.size()).arg(f.memory().lastSubject()));
        }
        void reportSaveFailure(const QString &message) override
        {
            real.reportSaveFailure(message);
            f.calls.append(QStringLiteral("save refused"));
        }
        void synchronize(const TaskReminderTaskSnapshot &snapshot) override
        {
            f.calls.append(QStringLiteral("synchronize %1 reminders").arg(snapshot.reminders.size()));
        }
    };
    struct RecordingPriority final : SmartPriorityMarking
    {
        CreateFixture &f;
        explicit RecordingPriority(CreateFixture &fixture) : f(fixture) {}
        void markManual(const QUuid &id) override { f.manual.append(id); f.calls.append(QStringLiteral("manual")); }
    };

    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    std::shared_ptr<TypedDefaults> defaults;
    std::optional<LearningProfile> profile;
    std::unique_ptr<TindrelStore> store;
    ManualClock clock;
    NotificationCenter center;
    QObject observing; // after the centre, so it goes first
    RecordingPersistence persistence{*this};
    RecordingPriority priority{*this};
    /** The user's calendar, which a test may move to another time zone. */
    Calendar userCalendar = calendar();
    CalendarSource calendarSource{[this] { return userCalendar; }};
    TaskServices services{{&clock, &calendarSource, nullptr, nullptr, nullptr, &center, nullptr, &priority}};
    std::unique_ptr<TaskCreationEnvironment> environment;
    QStringList calls;
    QList<QUuid> manual;
    QStringList failures;

    static Calendar calendar() { return Calendar(QTimeZone("America/New_York"), QLocale(QLocale::English, QLocale::UnitedStates)); }
    /** Wednesday 4 March 2026, 15:30 in New York. */
    static Date now() { return *calendar().date({2026, 3, 4, 15, 30, 0, 0}); }

    explicit CreateFixture(Curriculum curriculum = Curriculum::ib, QStringList subjects = {}, QStringList extra = {})
        : clock(now())
    {
        auto opened = ModelContainer::open(QDir(dir.path()).filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models());
        if (!opened)
            qFatal("store did not open: %s", qPrintable(opened.error().description()));
        container = std::move(opened.value());
        defaults = std::make_shared<TypedDefaults>(QDir(dir.path()).filePath(QStringLiteral("defaults.ini")));
        profile = LearningProfile{QStringLiteral("Lin"), curriculum, subjects, std::move(extra), 0, 0};
        TindrelStorage storage;
        storage.loadProfile = [this] { return profile; };
        storage.saveProfile = [](const LearningProfile &) {};
        storage.clearProfile = [] {};
        store = std::make_unique<TindrelStore>(storage, true, defaults,
                                               [](std::chrono::milliseconds, QObject *, std::function<void()>) {});
        store->setSelectedTab(MainTab::tasks);
        store->setSelectedSubjects(QSet<QString>(subjects.begin(), subjects.end())); // exactly these, no required ones added
        center.addObserver(NotificationNames::taskPersistenceSaveFailed, &observing,
                           [this](const QString &, const QVariantMap &info) { failures.append(info.value(QStringLiteral("message")).toString()); });
        services.setContext(context(), store.get());
        environment = std::make_unique<TaskCreationEnvironment>(TaskCreationEnvironment::Parts{
            &services, defaults.get(), &persistence, QLocale(QLocale::English, QLocale::UnitedStates)});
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
    void saveRecords() const
    {
        if (!context()->save())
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
