#pragma once

#include "../Sync/FixtureSite.h"

#include "ManageBac/Connection/ManageBacConnectionServices.h"
#include "ManageBac/ManageBacConnectionStorage.h"
#include "ManageBac/ManageBacTaskImporter.h"
#include "ManageBac/Sync/ManageBacWebProfile.h"
#include "ManageBac/Sync/ManageBacWebSession.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Platform/AppPaths.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "State/TindrelStorage.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/ImportRecovery.h"

#include <QtCore/QDir>
#include <QtCore/QTimeZone>
#include <QtWebEngineCore/QWebEnginePage>

/**
 * The school site on the loopback with the production rules pointed at it, the stored connection,
 * a real store with the app's import, and the connection services the screens are handed.
 */
struct ConnectionFixture
{
    static Calendar berlinCalendar()
    {
        return Calendar(QTimeZone("Europe/Berlin"), QLocale(QLocale::English, QLocale::UnitedStates));
    }

    FixtureSite site;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(
        Date::fromDateTime(QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone("Europe/Berlin"))));
    NotificationCenter center;
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>();
    ManageBacConnectionStorage storage{AppPaths::standard(), defaults, &center};
    ManageBacWebProfile profile{AppPaths::standard().applicationFolder() + QStringLiteral("/ManageBacWeb")};
    ManageBacSite config;
    AutomaticTaskBackup backup{AppPaths::standard().dataHome(), &center, defaults, clock.get()};
    ImportRecovery recovery{AppPaths::standard().storeFolder(), &center, clock, [] { return berlinCalendar(); }, &backup};
    ManageBacTaskImporter importer{recovery, {}};
    std::unique_ptr<ModelContainer> container;
    TindrelStore store{TindrelStorage::persistent(std::nullopt, defaults, {}), false, defaults};
    int reconciled = 0;
    std::unique_ptr<ManageBacConnectionServices> services;

    ConnectionFixture()
    {
        config.scheme = QStringLiteral("http");
        config.serviceDomain = QStringLiteral("127.0.0.1");
        config.port = QUrl(site.origin()).port();
        config.signInURL = QUrl(QStringLiteral("http://localhost:%1/login").arg(config.port));
        QDir().mkpath(AppPaths::standard().storeFolder());
        auto opened = ModelContainer::open(QDir(AppPaths::standard().storeFolder()).filePath(QStringLiteral("Tindrel.store")),
                                           TindrelPersistence::models(), clock);
        if (!opened)
            qFatal("store: %s", qPrintable(opened.error().description()));
        container = std::move(opened.value());
        services = std::make_unique<ManageBacConnectionServices>(ManageBacConnectionServices::Parts{
            &storage, &center, &importer,
            [this] {
                return std::make_unique<ManageBacWebSession>(ManageBacWebSession::Environment{
                    clock, &storage, defaults, &profile, config, [] { return berlinCalendar(); },
                    [this] { profile.clear(); }, fixturePatience});
            },
            config, defaults, &recovery, [this](const QList<TindrelTask *> &) { ++reconciled; },
            [this] { return container->mainContext(); }, [this] { return &store; }});
        serveSchool();
    }
    ~ConnectionFixture()
    {
        storage.clear();
        container.reset();
        QFile::remove(QDir(AppPaths::standard().storeFolder()).filePath(QStringLiteral("Tindrel.store")));
    }

    void serveSchool()
    {
        const std::initializer_list<std::pair<const char *, const char *>> pages{
            {"/student/home", "home.html"},
            {"/login", "signin.html"},
            {"/student/classes/my", "classes.html"},
            {"/student/classes/my?page=2", "classes-page2.html"},
            {"/student/classes/101", "course-101.html"},
            {"/student/classes/101/units", "course-101-units.html"},
            {"/student/classes/101/tasks_and_units", "course-101-tasks-units.html"},
            {"/student/classes/102/", "course-102-units.html"},
            {"/student/classes/102/units", "course-102-units.html"},
            {"/student/classes/103", "bare.html"},
            {"/student/classes/104", "bare.html"},
            {"/student/tasks_and_deadlines?view=upcoming", "tasks-upcoming.html"},
            {"/student/tasks_and_deadlines?view=past", "tasks-past.html"},
            {"/student/tasks_and_deadlines?view=overdue", "tasks-empty.html"},
            {"/student/classes/101/core_tasks", "tasks-class.html"},
            {"/student/classes/102/core_tasks", "tasks-empty.html"},
            {"/student/classes/103/core_tasks", "tasks-empty.html"},
            {"/student/classes/104/core_tasks", "tasks-empty.html"},
            {"/student/notifications", "notifications.html"},
            {"/student/timetables", "timetable-newyear.html"},
            {"/student/classes/101/core_tasks/5001", "task-5001.html"},
            {"/student/tasks/5002", "task-5002.html"},
            {"/student/tasks/5003", "task-5003.html"},
        };
        for (const auto &[path, file] : pages)
            site.page(QString::fromLatin1(path), QString::fromLatin1(file));
    }

    /** A connection stored an hour ago; its identity is fixed. */
    ManageBacConnectionSnapshot storeConnection()
    {
        ManageBacConnectionSnapshot connection;
        connection.schoolHost = QStringLiteral("127.0.0.1");
        connection.lastSyncDate = clock->now().addingSeconds(-3600);
        connection.connectionID = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
        connection.lastFullSyncDate = clock->now().addingSeconds(-7200);
        connection.courseCount = 99;
        storage.save(connection);
        return connection;
    }

    /** What the student's sign-in ends in: the site sends the page on to the student's home. */
    void signIn(QWebEnginePage *page) const
    {
        page->runJavaScript(QStringLiteral("location.href = '%1';").arg(site.url(QStringLiteral("/student/home")).toString()));
    }
};
