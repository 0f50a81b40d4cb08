#pragma once

#include "Models/ModelContainer.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "State/TindrelStore.h"
#include "Platform/CalendarSource.h"
#include "LondonCalendar.h"
#include "Tasks/Services/SmartPriorityMarking.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <sqlite3.h>

/**
 * A real store file and an app-wide store of an IB student taking Physics HL and Mathematics AA
 * HL, with the edit services over them on 4 March 2026. `manual` lists the hand-picked priorities.
 */
struct TaskEditFixture
{
    QTemporaryDir dir;
    ManualClock clock{now()};
    NotificationCenter center;
    TindrelTaskPersistence persistence{nullptr, &center};
    RecurringTaskEngine engine{&clock, &TaskEditFixture::calendar, &persistence};
    std::unique_ptr<ModelContainer> container;
    std::shared_ptr<TypedDefaults> defaults;
    std::optional<LearningProfile> profile;
    std::unique_ptr<TindrelStore> store;
    QList<QUuid> manual;
    struct ManualPriorities final : SmartPriorityMarking
    {
        QList<QUuid> &ids;
        explicit ManualPriorities(QList<QUuid> &list) : ids(list) {}
        void markManual(const QUuid &id) override { ids.append(id); }
    } priorities{manual};
    CalendarSource calendarSource{&TaskEditFixture::calendar};
    TaskServices services{{&clock, &calendarSource, &persistence, nullptr, &engine, &center, nullptr, &priorities}};

    static Calendar calendar() { return london(); }
    static Date now() { return *calendar().date({2026, 3, 4, 15, 30, 0, 0}); }
    static Date day(int month, int day, int hour = 17) { return *calendar().date({2026, month, day, hour, 0, 0, 0}); }

    TaskEditFixture()
    {
        container = std::move(*TindrelPersistence::makeContainer(dir.path()));
        defaults = std::make_shared<TypedDefaults>(QDir(dir.path()).filePath(QStringLiteral("defaults.ini")));
        const QStringList subjects{QStringLiteral("Physics HL"), QStringLiteral("Mathematics AA HL")};
        profile = LearningProfile{QStringLiteral("Lin"), Curriculum::ib, subjects, {}, 0, 0};
        TindrelStorage storage;
        storage.loadProfile = [this] { return profile; };
        storage.saveProfile = [](const LearningProfile &) {};
        storage.clearProfile = [] {};
        store = std::make_unique<TindrelStore>(storage, true, defaults,
                                               [](std::chrono::milliseconds, QObject *, std::function<void()>) {});
        store->setSelectedSubjects(QSet<QString>(subjects.begin(), subjects.end()));
        services.setContext(context());
    }

    [[nodiscard]] ModelContext *context() const { return container->mainContext(); }

    TindrelTask *addTask(const QString &title, const QString &subject, TaskType type,
                         const ProgressState &progress = ProgressState::percentage(0.25))
    {
        TindrelTask *task = context()->insert(std::make_unique<TindrelTask>(
            QUuid::createUuid(), title, subject, type, day(3, 12), true, true, progress, QString(), clock.now(), false,
            std::nullopt, 1, std::nullopt));
        clock.advance(1);
        return task;
    }
    TindrelCourse *addCourse(const QString &displayName, bool archived = false)
    {
        return context()->insert(std::make_unique<TindrelCourse>(
            QUuid::createUuid(), displayName, std::nullopt, std::nullopt, std::nullopt, Curriculum::ib, QStringList{},
            std::nullopt, std::nullopt, std::nullopt, archived, false, std::nullopt));
    }
    TindrelUnit *addUnit(const TindrelCourse &course, const QString &title)
    {
        return context()->insert(std::make_unique<TindrelUnit>(QUuid::createUuid(), course.id(), title, std::nullopt,
                                                               std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                               std::nullopt, false, std::nullopt));
    }
    TindrelTopic *addTopic(const QString &title, const QString &subject, double mastery,
                           std::optional<QUuid> courseID = std::nullopt)
    {
        TindrelTopic::Init init;
        init.title = title;
        init.subject = subject;
        init.mastery = mastery;
        init.courseID = courseID;
        init.createdDate = clock.now();
        return context()->insert(std::make_unique<TindrelTopic>(init));
    }
    void saveRecords() const
    {
        if (!context()->save())
            qFatal("records did not save");
    }

    /** While on, the store file refuses every change of a task row. */
    void refuseTaskWrites(bool refuse) const
    {
        sqlite3 *db = nullptr;
        sqlite3_open(context()->storePath().toUtf8().constData(), &db);
        sqlite3_exec(db,
                     refuse ? "CREATE TRIGGER refuse BEFORE UPDATE ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'disk is locked'); END;"
                            : "DROP TRIGGER refuse;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};
