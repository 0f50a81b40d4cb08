#include "EventLoopWait.h"
#include "FixtureSite.h"
#include "PageCookie.h"
#include "TestMain.h"
#include "ThrowawayCertificate.h"

#include "ManageBac/ManageBacConnectionStorage.h"
#include "ManageBac/ManageBacTaskImporter.h"
#include "ManageBac/Sync/ManageBacAutomaticSyncHost.h"
#include "ManageBac/Sync/ManageBacTaskInstructionReader.h"
#include "ManageBac/Sync/ManageBacWebProfile.h"
#include "ManageBac/Sync/ManageBacWebSession.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/AppPaths.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "State/TindrelStorage.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/ImportRecovery.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimeZone>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QTcpServer>
#include <QtTest/QSignalSpy>
#include <QtWebEngineCore/QWebEngineDownloadRequest>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>

using namespace Qt::StringLiterals;
using Kind = ManageBacWebSession::PhaseKind;

namespace {

Date berlin(int year, int month, int day, int hour = 12)
{
    return Date::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone("Europe/Berlin")));
}

const QString host = u"127.0.0.1"_s;

} // namespace

/**
 * The web session, its background host and the instruction reader against the loopback school
 * site on the manual clock: the site's rules are the production ones, pointed at 127.0.0.1 over
 * plain http. One web profile serves every case.
 */
class tst_websession : public QObject
{
    Q_OBJECT

    FixtureSite m_site;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>(berlin(2026, 3, 10));
    NotificationCenter m_center;
    std::shared_ptr<TypedDefaults> m_defaults;
    std::unique_ptr<ManageBacConnectionStorage> m_storage;
    std::unique_ptr<ManageBacWebProfile> m_profile;
    ManageBacSite m_config;

    ManageBacWebSession::Environment environment()
    {
        return {m_clock, m_storage.get(), m_defaults, m_profile.get(), m_config,
                [] { return Calendar(QTimeZone("Europe/Berlin"), QLocale(QLocale::English, QLocale::UnitedStates)); },
                [this] { m_profile->clear(); }, fixturePatience};
    }

    ManageBacConnectionSnapshot storedConnection(std::optional<Date> lastFull)
    {
        ManageBacConnectionSnapshot connection;
        connection.schoolHost = host;
        connection.lastSyncDate = m_clock->now().addingSeconds(-3600);
        connection.connectionID = QUuid::fromString(u"{11111111-2222-3333-4444-555555555555}"_s);
        connection.lastFullSyncDate = lastFull;
        m_storage->save(connection);
        return connection;
    }

    static bool waitFor(ManageBacWebSession &session, Kind kind, int timeout = 60000)
    {
        return EventLoopWait::until([&] { return session.phase().kind == kind || session.phase().isResting(); }, timeout)
            && session.phase().kind == kind;
    }

    /** A session whose import only keeps the snapshot. */
    struct Capture
    {
        std::optional<ManageBacSyncSnapshot> snapshot;
        ManageBacWebSession::SnapshotHandler handler()
        {
            return [this](const ManageBacSyncSnapshot &given) -> Result<ManageBacImportSummary, QString> {
                snapshot = given;
                ManageBacImportSummary summary;
                summary.courseCount = given.courses.size();
                return summary;
            };
        }
    };

    /** The app's import over a real store, as the composition root gives it to the host. */
    struct Store
    {
        std::shared_ptr<TypedDefaults> defaults;
        AutomaticTaskBackup backup;
        ImportRecovery recovery;
        ManageBacTaskImporter importer{recovery, {}};
        std::unique_ptr<ModelContainer> container;
        TindrelStore store;

        Store(const std::shared_ptr<ManualClock> &clock, NotificationCenter *center, std::shared_ptr<TypedDefaults> given)
            : defaults(std::move(given)),
              backup(AppPaths::standard().dataHome(), center, defaults, clock.get()),
              recovery(AppPaths::standard().storeFolder(), center, clock,
                       [] { return Calendar(QTimeZone("Europe/Berlin"), QLocale(QLocale::English, QLocale::UnitedStates)); },
                       &backup),
              store(TindrelStorage::persistent(std::nullopt, defaults, {}), false, defaults)
        {
            QDir().mkpath(AppPaths::standard().storeFolder());
            auto opened = ModelContainer::open(QDir(AppPaths::standard().storeFolder()).filePath(u"Tindrel.store"_s),
                                               TindrelPersistence::models(), clock);
            if (!opened)
                qFatal("store: %s", qPrintable(opened.error().description()));
            container = std::move(opened.value());
        }
        ~Store()
        {
            container.reset();
            QFile::remove(QDir(AppPaths::standard().storeFolder()).filePath(u"Tindrel.store"_s));
        }
        ModelContext &context() { return *container->mainContext(); }
    };

    std::unique_ptr<ManageBacAutomaticSyncHost> makeHost(Store &store)
    {
        auto host = std::make_unique<ManageBacAutomaticSyncHost>(ManageBacAutomaticSyncHost::Parts{
            m_clock, m_storage.get(), &m_center, &store.importer,
            [this] { return std::make_unique<ManageBacWebSession>(environment()); }, m_config});
        host->setContext(&store.context(), &store.store);
        return host;
    }

    void restoreSite()
    {
        const std::initializer_list<std::pair<QString, QString>> pages{
            {u"/student/home"_s, u"home.html"_s},
            {u"/login"_s, u"signin.html"_s},
            {u"/student/classes/my"_s, u"classes.html"_s},
            {u"/student/classes/my?page=2"_s, u"classes-page2.html"_s},
            {u"/student/classes/101"_s, u"course-101.html"_s},
            {u"/student/classes/101/units"_s, u"course-101-units.html"_s},
            {u"/student/classes/101/tasks_and_units"_s, u"course-101-tasks-units.html"_s},
            {u"/student/classes/102/"_s, u"course-102-units.html"_s},
            {u"/student/classes/102/units"_s, u"course-102-units.html"_s},
            {u"/student/classes/103"_s, u"bare.html"_s},
            {u"/student/classes/104"_s, u"bare.html"_s},
            {u"/student/tasks_and_deadlines?view=upcoming"_s, u"tasks-upcoming.html"_s},
            {u"/student/tasks_and_deadlines?view=past"_s, u"tasks-past.html"_s},
            {u"/student/tasks_and_deadlines?view=overdue"_s, u"tasks-empty.html"_s},
            {u"/student/classes/101/core_tasks"_s, u"tasks-class.html"_s},
            {u"/student/classes/102/core_tasks"_s, u"tasks-empty.html"_s},
            {u"/student/classes/103/core_tasks"_s, u"tasks-empty.html"_s},
            {u"/student/classes/104/core_tasks"_s, u"tasks-empty.html"_s},
            {u"/student/notifications"_s, u"notifications.html"_s},
            {u"/student/timetables"_s, u"timetable-newyear.html"_s},
            {u"/student/classes/101/core_tasks/5001"_s, u"task-5001.html"_s},
            {u"/student/tasks/5002"_s, u"task-5002.html"_s},
            {u"/student/tasks/5003"_s, u"task-5003.html"_s},
            {u"/student/tasks/5008"_s, u"signin.html"_s},
            {u"/student/tasks/5012"_s, u"bare.html"_s},
            {u"/student/tasks/5013"_s, u"task-timer.html"_s},
        };
        for (const auto &[path, file] : pages)
            m_site.page(path, file);
        m_site.redirect(u"/student/tasks/5009"_s, u"/login"_s);
        m_site.redirect(u"/student/tasks/5010"_s, u"/student/classes/101/core_tasks/5001"_s);
        m_site.page(u"/student/tasks/5011"_s, u"task-5002.html"_s);
        m_site.hold(u"/student/tasks/5011"_s);
        m_site.requests.clear();
        m_site.posts.clear();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_defaults = std::make_shared<TypedDefaults>();
        m_storage = std::make_unique<ManageBacConnectionStorage>(AppPaths::standard(), m_defaults, &m_center);
        m_profile = std::make_unique<ManageBacWebProfile>(AppPaths::standard().applicationFolder() + u"/ManageBacWeb"_s);
        m_config.scheme = u"http"_s;
        m_config.serviceDomain = host;
        m_config.port = QUrl(m_site.origin()).port();
        m_config.signInURL = QUrl(u"http://localhost:%1/login"_s.arg(m_config.port));
    }

    void init()
    {
        restoreSite();
        m_storage->clear();
        m_defaults->remove(u"tindrel.full-sync.messages"_s);
        m_defaults->remove(u"tindrel.full-sync.timetable"_s);
    }

    void profileIsPrivate()
    {
        const QFileInfo folder(m_profile->folder());
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther | QFile::WriteOther),
                 QFile::Permissions());
        QCOMPARE(m_profile->profile()->persistentCookiesPolicy(), QWebEngineProfile::ForcePersistentCookies);
        QVERIFY(!m_profile->profile()->isOffTheRecord());
    }

    void fullSyncReadsEveryPageIntoOneSnapshot()
    {
        const ManageBacConnectionSnapshot connection = storedConnection(std::nullopt);
        m_defaults->setBoolean(u"tindrel.full-sync.messages"_s, false);
        Capture capture;
        ManageBacWebSession session(environment());
        session.setOnSnapshotReady(capture.handler());
        session.startSilentSync(connection, ManageBacSyncMode::full);
        QCOMPARE(session.skippedItems(), QStringList{u"Messages"_s});
        QVERIFY2(waitFor(session, Kind::completed), qPrintable(m_site.requests.join(u' ')));
        QCOMPARE(session.completedStepCount(), 9);
        QVERIFY(capture.snapshot);
        const ManageBacSyncSnapshot &snapshot = *capture.snapshot;
        QCOMPARE(snapshot.schoolHost, host);
        QVERIFY(snapshot.courses.size() >= 3);
        QVERIFY(!snapshot.units.isEmpty());
        QVERIFY(!snapshot.tasks.isEmpty());
        QVERIFY(snapshot.messages.isEmpty());
        QVERIFY(!snapshot.schedule.isEmpty());
        QVERIFY(snapshot.taskCoverage);
        QCOMPARE(snapshot.taskCoverage->views, (QStringList{u"upcoming"_s, u"past"_s, u"overdue"_s}));
        QVERIFY(snapshot.taskCoverage->courseIdentifiers.contains(u"101"_s));
        // Messages were turned off: the notifications page is never opened.
        QVERIFY(!m_site.requests.contains(u"/student/notifications"_s));
        // The record written after the import.
        const auto stored = m_storage->load();
        QVERIFY(stored);
        QCOMPARE(stored->connectionID, connection.connectionID);
        QCOMPARE(stored->lastSyncMode, ManageBacSyncMode(ManageBacSyncMode::full));
        QCOMPARE(stored->lastFullSyncDate, std::optional(m_clock->now()));
        QCOMPARE(stored->taskCount, qint64(snapshot.tasks.size()));
        QCOMPARE(stored->skippedItems, std::optional(QStringList{u"Messages"_s}));
    }

    void quickBackgroundSyncFillsTheStore()
    {
        const Date lastFull = m_clock->now().addingSeconds(-7200);
        storedConnection(lastFull);
        Store store(m_clock, &m_center, m_defaults);
        auto host = makeHost(store);
        host->appear();
        QVERIFY(!host->isSyncing()); // the window is not active yet
        host->setActive(true);
        QVERIFY(host->isSyncing());
        ManageBacWebSession *session = host->session();
        QCOMPARE(session->syncMode(), ManageBacSyncMode(ManageBacSyncMode::quick));
        QVERIFY(EventLoopWait::until([&] { return !host->isSyncing(); }, 90000));
        QVERIFY(!host->session());
        // A quick sync reads no course details and no core-task pages.
        QVERIFY(!m_site.requests.contains(u"/student/classes/101/core_tasks"_s));
        QVERIFY(!m_site.requests.contains(u"/student/classes/101"_s));
        const auto tasks = store.context().fetch<TindrelTask>().value();
        QVERIFY(!tasks.isEmpty());
        for (const TindrelTask *task : tasks)
            QVERIFY(task->isManageBacTask());
        QVERIFY(!store.context().fetch<TindrelCourse>().value().isEmpty());
        QVERIFY(!store.context().fetch<TindrelMessage>().value().isEmpty());
        const auto stored = m_storage->load();
        QCOMPARE(stored->lastSyncMode, ManageBacSyncMode(ManageBacSyncMode::quick));
        QCOMPARE(stored->lastFullSyncDate, std::optional(lastFull));
        QCOMPARE(stored->lastSyncDate, m_clock->now());
        QCOMPARE(stored->taskCount > 0, true);
        // Just synced: neither a tick nor an activation within 900 seconds starts another.
        m_site.requests.clear();
        m_clock->advance(899);
        host->setActive(false);
        host->setActive(true);
        QVERIFY(!host->isSyncing());
        QVERIFY(m_site.requests.isEmpty());
    }

    void expiredSignInNeedsLoginAndWaits()
    {
        storedConnection(std::nullopt);
        m_site.redirect(u"/student/home"_s, u"/login"_s);
        Store store(m_clock, &m_center, m_defaults);
        auto host = makeHost(store);
        host->setActive(true);
        host->appear();
        QVERIFY(host->isSyncing());
        QSignalSpy phases(host->session(), &ManageBacWebSession::phaseChanged);
        QVERIFY(EventLoopWait::until([&] { return !host->isSyncing(); }, 60000));
        QVERIFY(!m_site.requests.contains(u"/student/classes/my"_s));
        QVERIFY(store.context().fetch<TindrelTask>().value().isEmpty());
        QCOMPARE(m_storage->load()->lastSyncDate, m_clock->now().addingSeconds(-3600));
        // Retried no sooner than 900 seconds after the attempt.
        m_clock->advance(899);
        QVERIFY(!host->isSyncing());
        m_clock->advance(1);
        QVERIFY(host->isSyncing());
    }

    void timedOutBatchRetriesTheWholeTaskStage()
    {
        const ManageBacConnectionSnapshot connection = storedConnection(m_clock->now());
        m_site.hold(u"/student/tasks_and_deadlines?view=past"_s);
        Capture capture;
        ManageBacWebSession session(environment());
        session.setOnSnapshotReady(capture.handler());
        session.startSilentSync(connection, ManageBacSyncMode::quick);
        QVERIFY(waitFor(session, Kind::loadingTasks));
        m_clock->advance(18);
        QCOMPARE(session.phase(), ManageBacWebSession::Phase::failedWith(ManageBacConnectionError::invalidResponse));
        QCOMPARE(session.recoveryPhase(), std::optional(ManageBacWebSession::Phase(Kind::loadingTasks)));
        // Skipping now would leave out every task list of the stage, and the title names them all.
        QCOMPARE(session.failedItemTitle(), std::optional(QLocale().createSeparatedList({u"upcoming"_s, u"past"_s, u"overdue"_s})));
        // A late answer of the abandoned batch changes nothing.
        m_site.release(u"/student/tasks_and_deadlines?view=past"_s);
        session.retryFailedStep();
        QVERIFY(waitFor(session, Kind::completed));
        QCOMPARE(capture.snapshot->taskCoverage->views, (QStringList{u"upcoming"_s, u"past"_s, u"overdue"_s}));
        QVERIFY(std::any_of(capture.snapshot->tasks.cbegin(), capture.snapshot->tasks.cend(),
                            [](const auto &task) { return task.sourceView == u"past"; }));
        QVERIFY(session.skippedItems().isEmpty());
    }

    void skippedTaskPageIsNamedAndNotCovered()
    {
        const ManageBacConnectionSnapshot connection = storedConnection(m_clock->now());
        m_site.page(u"/student/tasks_and_deadlines?view=past"_s, u"tasks-unknown.html"_s);
        Capture capture;
        ManageBacWebSession session(environment());
        session.setOnSnapshotReady(capture.handler());
        session.startSilentSync(connection, ManageBacSyncMode::quick);
        QVERIFY(waitFor(session, Kind::failed));
        QCOMPARE(session.phase().error, std::optional<ManageBacConnectionError>(ManageBacConnectionError::pageStructureChanged));
        QCOMPARE(session.failedItemTitle(), std::optional(u"past"_s));
        // Retry reads the same page again, and it fails the same way.
        m_site.requests.clear();
        session.retryFailedStep();
        QVERIFY(waitFor(session, Kind::failed));
        QCOMPARE(m_site.requests.value(0), u"/student/tasks_and_deadlines?view=past"_s);
        session.skipFailedStep();
        QVERIFY(waitFor(session, Kind::completed));
        QCOMPARE(session.skippedItems(), QStringList{u"past"_s});
        QCOMPARE(capture.snapshot->taskCoverage->views, (QStringList{u"upcoming"_s, u"overdue"_s}));
        QCOMPARE(m_storage->load()->skippedItems, std::optional(QStringList{u"past"_s}));
    }

    void connectionChangeAbandonsTheBackgroundSync()
    {
        storedConnection(std::nullopt);
        m_site.hold(u"/student/tasks_and_deadlines?view=past"_s);
        Store store(m_clock, &m_center, m_defaults);
        auto host = makeHost(store);
        host->setActive(true);
        host->appear();
        QPointer<ManageBacWebSession> session = host->session();
        QVERIFY(waitFor(*session, Kind::loadingTasks));
        // Another account connects while the old one's pages are read.
        ManageBacConnectionSnapshot other = *m_storage->load();
        other.connectionID = QUuid::createUuid();
        other.lastSyncDate = m_clock->now();
        m_storage->save(other);
        QVERIFY(!host->isSyncing());
        QVERIFY(!host->session());
        QVERIFY(!host->lastAttemptDate());
        QVERIFY(EventLoopWait::until([&] { return session.isNull(); }));
        QVERIFY(store.context().fetch<TindrelTask>().value().isEmpty());
        QCOMPARE(m_storage->load()->connectionID, other.connectionID);
    }

    void disconnectedWhileReadingNeedsLogin()
    {
        const ManageBacConnectionSnapshot connection = storedConnection(m_clock->now());
        Capture capture;
        ManageBacWebSession session(environment());
        session.setOnSnapshotReady(capture.handler());
        session.startSilentSync(connection, ManageBacSyncMode::quick);
        QVERIFY(waitFor(session, Kind::loadingTasks));
        m_storage->clear();
        QVERIFY(waitFor(session, Kind::needsLogin));
        QVERIFY(!capture.snapshot);
        QVERIFY(!m_storage->load());
    }

    void failedLoadsSayWhetherTheSiteWasReached_data()
    {
        QTest::addColumn<QString>("failing"); // the page that fails, or empty for a site that is not there
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("recovery"); // the step kept for Try Again and Skip, or -1
        QTest::newRow("connection refused") << QString() << 0 << int(ManageBacConnectionError::siteUnreachable) << -1;
        QTest::newRow("home answers 500") << u"/student/home"_s << 500 << int(ManageBacConnectionError::invalidResponse) << -1;
        QTest::newRow("messages answer 404") << u"/student/notifications"_s << 404
                                             << int(ManageBacConnectionError::invalidResponse) << int(Kind::loadingWorkspace);
        QTest::newRow("task list answers 503") << u"/student/tasks_and_deadlines?view=past"_s << 503
                                               << int(ManageBacConnectionError::invalidResponse) << int(Kind::loadingTasks);
    }

    void failedLoadsSayWhetherTheSiteWasReached()
    {
        QFETCH(QString, failing);
        QFETCH(int, status);
        QFETCH(int, error);
        QFETCH(int, recovery);
        const ManageBacConnectionSnapshot connection = storedConnection(m_clock->now());
        ManageBacWebSession::Environment env = environment();
        if (failing.isEmpty()) {
            // A port of our own that nobody listens on any more: the connection is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            env.site.port = closed.serverPort();
            closed.close();
        } else {
            m_site.answer(failing, FixtureSite::Answer{status, "text/html", "<html><body>Server trouble</body></html>", {}, false});
        }
        ManageBacWebSession session(env);
        Capture capture;
        session.setOnSnapshotReady(capture.handler());
        session.startSilentSync(connection, ManageBacSyncMode::quick);
        QVERIFY(waitFor(session, Kind::failed));
        QCOMPARE(session.phase().error, std::optional(ManageBacConnectionError(ManageBacConnectionError::Value(error))));
        QCOMPARE(session.recoveryPhase(), recovery < 0 ? std::nullopt : std::optional(ManageBacWebSession::Phase(Kind(recovery))));
        QVERIFY(!capture.snapshot);
    }

    void unsupportedHostAndCancel()
    {
        ManageBacConnectionSnapshot connection = storedConnection(std::nullopt);
        connection.schoolHost = u"school.example"_s;
        ManageBacWebSession session(environment());
        m_site.requests.clear();
        session.startSilentSync(connection, ManageBacSyncMode::full);
        QCOMPARE(session.phase(), ManageBacWebSession::Phase::failedWith(ManageBacConnectionError::unsupportedAddress));
        QVERIFY(m_site.requests.isEmpty());

        session.startSilentSync(storedConnection(std::nullopt), ManageBacSyncMode::quick);
        QVERIFY(waitFor(session, Kind::loadingTasks));
        session.cancel();
        QCOMPARE(session.phase(), ManageBacWebSession::Phase::failedWith(ManageBacConnectionError::cancelled));
        QVERIFY(!session.recoveryPhase());
        QTest::qWait(0);
        QCOMPARE(session.phase().kind, Kind::failed);
    }

    void syncStartsAgainOnTheSameSessionAfterCancelOrFailure_data()
    {
        QTest::addColumn<QString>("stop"); // how each earlier run ends
        QTest::addColumn<bool>("withView"); // the sheet's view exists, out of sight while the pages are read
        for (const bool view : {false, true}) {
            const char *suffix = view ? ", view" : "";
            QTest::addRow("cancelled at once%s", suffix) << u"at once"_s << view;
            QTest::addRow("cancelled on the home page%s", suffix) << u"home"_s << view;
            QTest::addRow("cancelled reading tasks%s", suffix) << u"tasks"_s << view;
            QTest::addRow("failed step%s", suffix) << u"fails"_s << view;
            QTest::addRow("cancelled and torn down%s", suffix) << u"teardown"_s << view;
        }
    }

    void syncStartsAgainOnTheSameSessionAfterCancelOrFailure()
    {
        // What the sheet's Try Again does when there is no step to retry: the same session starts over.
        QFETCH(QString, stop);
        QFETCH(bool, withView);
        const ManageBacConnectionSnapshot connection = storedConnection(m_clock->now());
        if (stop == u"fails")
            m_site.page(u"/student/tasks_and_deadlines?view=past"_s, u"tasks-unknown.html"_s);
        else
            m_site.hold(u"/student/tasks_and_deadlines?view=past"_s);
        Capture capture;
        ManageBacWebSession session(environment());
        session.setOnSnapshotReady(capture.handler());
        if (withView)
            session.keepRunningHidden(QSize(1024, 768));
        QSignalSpy loaded(session.page(), &QWebEnginePage::loadFinished);
        for (int run = 0; run < 3; ++run) {
            loaded.clear();
            session.startSilentSync(connection, ManageBacSyncMode::quick);
            if (stop == u"fails") {
                QVERIFY(waitFor(session, Kind::failed));
                continue;
            }
            if (stop == u"home")
                QVERIFY(loaded.wait(30000));
            else if (stop == u"tasks" || stop == u"teardown")
                QVERIFY(waitFor(session, Kind::loadingTasks));
            session.cancel();
            if (stop == u"teardown") {
                session.teardown();
                session.setOnSnapshotReady(capture.handler());
            }
        }
        restoreSite();
        session.startSilentSync(connection, ManageBacSyncMode::quick);
        QVERIFY(waitFor(session, Kind::completed, 30000));
        QCOMPARE(capture.snapshot->taskCoverage->views, (QStringList{u"upcoming"_s, u"past"_s, u"overdue"_s}));
    }

    void signInCheckThatNeverAnswersFailsTheStep()
    {
        const ManageBacConnectionSnapshot connection = storedConnection(m_clock->now());
        m_site.page(u"/student/home"_s, u"home-stalls.html"_s);
        Capture capture;
        ManageBacWebSession session(environment());
        session.setOnSnapshotReady(capture.handler());
        QSignalSpy loaded(session.page(), &QWebEnginePage::loadFinished);
        session.startSilentSync(connection, ManageBacSyncMode::quick);
        QVERIFY(loaded.wait(30000));
        // The check is asked on the next turn after the load; it cannot answer while the page is busy.
        QCoreApplication::processEvents();
        QCOMPARE(session.phase().kind, Kind::verifying);
        m_clock->advance(9);
        QCOMPARE(session.phase().kind, Kind::verifying);
        m_clock->advance(1);
        QCOMPARE(session.phase(), ManageBacWebSession::Phase::failedWith(ManageBacConnectionError::invalidResponse));
        QVERIFY(!session.recoveryPhase());
        // Try Again without a step to retry starts over on the same session, and the check answers now.
        restoreSite();
        session.startSilentSync(connection, ManageBacSyncMode::quick);
        QVERIFY(waitFor(session, Kind::completed, 30000));
        QVERIFY(capture.snapshot);
    }

    void signInPassesThroughAnyHostOfTheSitesScheme()
    {
        // The school's own single sign-on server is on a host of its own, neither the service's nor
        // the official sign-in page's (the engine takes any "*.localhost" for the loopback itself).
        ManageBacWebSession::Environment env = environment();
        const QString sso = u"http://sso.localhost:%1/adfs/ls"_s.arg(m_config.port);
        m_site.answer(u"/adfs/ls"_s, FixtureSite::Answer{200, "text/html", "<html><body><form><input type=password></form></body></html>", {}, false});
        ManageBacWebSession session(env);
        Capture capture;
        session.setOnSnapshotReady(capture.handler());
        session.startInteractiveConnection();
        QVERIFY(EventLoopWait::until([&] { return session.page()->url().path() == u"/login"; }, 30000));
        session.page()->runJavaScript(u"location.href = '%1';"_s.arg(sso));
        QVERIFY(EventLoopWait::until([&] { return session.page()->url().toString() == sso; }, 30000));
        QCOMPARE(session.phase().kind, Kind::authenticating);
        QVERIFY(session.refusedNavigation().isEmpty());
        // A page of another scheme is refused, and the sheet is told why.
        session.page()->runJavaScript(u"location.href = 'https://captcha.example/check';"_s);
        QVERIFY(EventLoopWait::until([&] { return !session.refusedNavigation().isEmpty(); }, 30000));
        QVERIFY2(session.refusedNavigation().contains(u"captcha.example"_s), qPrintable(session.refusedNavigation()));
        QCOMPARE(session.page()->url().toString(), sso);
        // Signed in, the provider sends the student back to the school, and the scan goes on there.
        session.page()->runJavaScript(u"location.href = '%1';"_s.arg(m_site.url(u"/student/home"_s).toString()));
        QVERIFY(waitFor(session, Kind::completed));
        QVERIFY(session.refusedNavigation().isEmpty());
        QCOMPARE(capture.snapshot->schoolHost, host);
    }

    // --- the page's rules -----------------------------------------------------------------

    void signInMayPostButGrantsNothingAndDownloadsNothing()
    {
        m_site.answer(u"/download.bin"_s, FixtureSite::Answer{200, "application/octet-stream", "student data", {}, false});
        QList<QWebEngineDownloadRequest::DownloadState> downloads;
        // Connected after the profile's own handler, so it sees what that one made of the download.
        const QMetaObject::Connection watch = connect(m_profile->profile(), &QWebEngineProfile::downloadRequested, this,
                                                      [&](QWebEngineDownloadRequest *download) { downloads.append(download->state()); });
        ManageBacWebSession session(environment());
        session.startInteractiveConnection();
        QVERIFY(EventLoopWait::until([&] { return session.page()->url().path() == u"/login"; }, 30000));
        const auto title = [&] { return session.page()->title(); };
        // A site's request for a feature (here notifications) is answered no, never left waiting.
        session.page()->runJavaScript(u"Notification.requestPermission().then((answer) => { document.title = 'permission ' + answer; });"_s);
        QVERIFY(EventLoopWait::until([&] { return title().startsWith(u"permission"); }, 30000));
        QCOMPARE(title(), u"permission denied"_s);
        // A download is cancelled before a byte of it is kept.
        session.page()->runJavaScript(u"location.href = '/download.bin';"_s);
        QVERIFY(EventLoopWait::until([&] { return !downloads.isEmpty(); }, 30000));
        disconnect(watch);
        QCOMPARE(downloads, QList{QWebEngineDownloadRequest::DownloadCancelled});
        // The school's sign-in form posts, and may.
        session.page()->runJavaScript(u"const form = document.querySelector('form'); form.method = 'post'; form.action = '/login'; form.submit();"_s);
        QVERIFY(EventLoopWait::until([&] { return m_site.posts.contains(u"/login"_s); }, 30000));
        QCOMPARE(session.phase().kind, Kind::authenticating);
    }

    void scanStaysOnTheSiteAndOnlyReads()
    {
        const ManageBacConnectionSnapshot connection = storedConnection(m_clock->now());
        const QString elsewhere = u"http://sso.localhost:%1"_s.arg(m_config.port);
        m_site.page(u"/student/popup"_s, u"bare.html"_s);
        m_site.hold(u"/student/classes/my"_s);
        ManageBacWebSession session(environment());
        Capture capture;
        session.setOnSnapshotReady(capture.handler());
        session.startSilentSync(connection, ManageBacSyncMode::quick);
        // Signed in and reading: the home page is shown while the course list is on its way.
        QVERIFY(waitFor(session, Kind::loadingCourses));
        QVERIFY(EventLoopWait::until([&] { return m_site.requests.contains(u"/student/classes/my"_s); }, 30000));
        const auto run = [&](const QString &script) { session.page()->runJavaScript(script); };
        // Another host is refused, as a page and as a pop-up.
        run(u"location.href = '%1/elsewhere';"_s.arg(elsewhere));
        run(u"window.open('%1/popup-elsewhere');"_s.arg(elsewhere));
        // A pop-up on the site opens in the session's own page, never in a window.
        run(u"window.open('/student/popup');"_s);
        QVERIFY(EventLoopWait::until([&] { return session.page()->url().path() == u"/student/popup"; }, 30000));
        QVERIFY(!m_site.requests.contains(u"/elsewhere"_s));
        QVERIFY(!m_site.requests.contains(u"/popup-elsewhere"_s));
        session.cancel();
        // A scan only reads: a form that posts is blocked before it reaches the site, while one that
        // gets goes through. (Sent into frames while the task lists are read.)
        m_site.release(u"/student/classes/my"_s);
        m_site.hold(u"/student/tasks_and_deadlines?view=past"_s);
        m_site.page(u"/student/frame?"_s, u"bare.html"_s);
        m_site.page(u"/student/post"_s, u"bare.html"_s);
        ManageBacWebSession reading(environment());
        reading.setOnSnapshotReady(capture.handler());
        reading.startSilentSync(connection, ManageBacSyncMode::quick);
        QVERIFY(waitFor(reading, Kind::loadingTasks));
        QVERIFY(EventLoopWait::until([&] { return m_site.requests.contains(u"/student/tasks_and_deadlines?view=past"_s); }, 30000));
        reading.page()->runJavaScript(u"document.body.insertAdjacentHTML('beforeend', '<iframe name=posted></iframe><iframe name=got></iframe>"
            "<form id=post method=post target=posted action=/student/post></form>"
            "<form id=get method=get target=got action=/student/frame></form>');"
            "document.getElementById('post').submit(); document.getElementById('get').submit();"_s);
        QVERIFY(EventLoopWait::until([&] { return m_site.requests.contains(u"/student/frame?"_s); }, 30000));
        QVERIFY(m_site.posts.isEmpty());
        QCOMPARE(reading.phase().kind, Kind::loadingTasks);
        QVERIFY(!capture.snapshot);
    }

    void certificateErrorsAreRefused()
    {
        // A school site whose certificate no one vouches for: the engine's complaint is never overruled.
        QSslServer tls;
        const ThrowawayCertificate made = ThrowawayCertificate::make(u"localhost"_s, u"DNS:localhost"_s);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(made.certificate);
        configuration.setPrivateKey(made.key);
        tls.setSslConfiguration(configuration);
        int handshakes = 0;
        QByteArray received;
        connect(&tls, &QSslServer::startedEncryptionHandshake, this, [&](QSslSocket *socket) {
            ++handshakes;
            connect(socket, &QSslSocket::readyRead, this, [&received, socket] { received += socket->readAll(); });
        });
        QVERIFY(tls.listen(QHostAddress::LocalHost));
        ManageBacWebSession::Environment env = environment();
        env.site.scheme = u"https"_s;
        env.site.port = tls.serverPort();
        env.site.signInURL = QUrl(u"https://localhost:%1/login"_s.arg(tls.serverPort()));
        ManageBacWebSession session(env);
        session.startInteractiveConnection();
        QVERIFY(waitFor(session, Kind::failed));
        QCOMPARE(session.phase().error, std::optional<ManageBacConnectionError>(ManageBacConnectionError::invalidResponse));
        QVERIFY(handshakes > 0);
        QVERIFY(received.isEmpty()); // no request was ever sent over it
    }

    void signInPageMidScanStartsOver()
    {
        // The site's sign-in answers on a host of its own within the service (as "signin.<school>"
        // would); the engine takes any "*.localhost" for the loopback.
        ManageBacWebSession::Environment env = environment();
        env.site.chinaDomain = u"localhost"_s;
        m_site.redirect(u"/student/classes/my"_s, u"http://signin.localhost:%1/login"_s.arg(m_config.port));
        ManageBacWebSession session(env);
        Capture capture;
        session.setOnSnapshotReady(capture.handler());
        session.startInteractiveConnection();
        QVERIFY(EventLoopWait::until([&] { return session.page()->url().path() == u"/login"; }, 30000));
        session.page()->runJavaScript(u"location.href = '%1';"_s.arg(m_site.url(u"/student/home"_s).toString()));
        QVERIFY(waitFor(session, Kind::loadingCourses));
        // The sign-in expired on the way to the courses: back to signing in, nothing of the half-read scan kept.
        QVERIFY(waitFor(session, Kind::authenticating));
        QCOMPARE(session.page()->url().host(), u"signin.localhost"_s);
        QCOMPARE(session.completedStepCount(), 0);
        QVERIFY(session.courses().isEmpty());
        m_site.page(u"/student/classes/my"_s, u"classes.html"_s);
        session.page()->runJavaScript(u"location.href = '%1';"_s.arg(m_site.url(u"/student/home"_s).toString()));
        QVERIFY(waitFor(session, Kind::completed));
        QCOMPARE(capture.snapshot->schoolHost, host);
    }

    void disconnectSignsOutOfTheSite()
    {
        // The site's sign-in is a cookie of the profile; disconnecting (and import recovery, which
        // clears the profile the same way) must leave none for the next student's connection.
        m_site.answer(u"/student/cookie"_s, FixtureSite::Answer{200, "text/html",
                                                                "<html><body><script>document.cookie = 'session=student-1; max-age=3600; path=/';"
                                                                "localStorage.setItem('student', '1');</script></body></html>", {}, false});
        m_site.page(u"/student/plain"_s, u"bare.html"_s);
        QWebEnginePage page(m_profile->profile());
        const auto cookieAfterLoading = [&](const QString &path) { return pageCookieAfterLoading(page, m_site.url(path)); };
        QCOMPARE(cookieAfterLoading(u"/student/cookie"_s), u"session=student-1"_s);
        QCOMPARE(cookieAfterLoading(u"/student/plain"_s), u"session=student-1"_s);
        storedConnection(m_clock->now());
        ManageBacWebSession session(environment());
        session.clearWebsiteData();
        // The site's storage goes with the sign-in, and whatever the engine still held goes at the next start.
        QVERIFY(!QFileInfo::exists(m_profile->folder() + u"/Storage/Local Storage"_s));
        QVERIFY(QFileInfo::exists(m_profile->folder() + u"/ClearPending"_s));
        QVERIFY(!m_storage->load());
        QCOMPARE(session.phase().kind, Kind::idle);
        QVERIFY(EventLoopWait::until([&] { return cookieAfterLoading(u"/student/plain"_s).isEmpty(); }, 30000));
        // The pages stay in the run's memory: nothing of them was written to disk to be left behind.
        QVERIFY(QDir(m_profile->folder() + u"/Cache/Cache/Cache_Data"_s).isEmpty());
        // The loads right after the clearing (the next student's sign-in, an instruction read) go through.
        ManageBacTaskInstructionReader reader(m_profile->profile(), m_clock, m_config);
        std::optional<ManageBacTaskInstructionReader::Outcome> answer;
        reader.read(m_site.url(u"/student/tasks/5002"_s), host, [&](auto given) { answer = given; });
        QVERIFY(EventLoopWait::until([&] { return answer.has_value(); }, 30000));
        QVERIFY(answer->hasValue());
    }

    // --- the instruction reader -----------------------------------------------------------

    void instructionReaderChecksThePage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("outcome"); // -1 a text, otherwise a ReadFailure
        QTest::addColumn<QString>("text");
        QTest::newRow("class task page") << u"/student/classes/101/core_tasks/5001?tab=1#top"_s << -1
                                         << u"Measure osmosis in potato cores.\nUse three concentrations."_s;
        QTest::newRow("redirect inside the student area") << u"/student/tasks/5010"_s << -1
                                                          << u"Measure osmosis in potato cores.\nUse three concentrations."_s;
        QTest::newRow("redirect to the sign-in page")
            << u"/student/tasks/5009"_s << int(ManageBacTaskInstructionReader::ReadFailure::invalidResponse) << QString();
        QTest::newRow("not found") << u"/student/tasks/5404"_s
                                   << int(ManageBacTaskInstructionReader::ReadFailure::invalidResponse) << QString();
        QTest::newRow("no task page") << u"/student/classes/101/units/12"_s
                                      << int(ManageBacTaskInstructionReader::ReadFailure::unsupportedAddress) << QString();
    }

    void instructionReaderChecksThePage()
    {
        QFETCH(QString, path);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        ManageBacTaskInstructionReader reader(m_profile->profile(), m_clock, m_config);
        std::optional<ManageBacTaskInstructionReader::Outcome> answer;
        reader.read(m_site.url(path), host, [&](auto given) { answer = given; });
        QVERIFY(EventLoopWait::until([&] { return answer.has_value(); }, 30000));
        if (outcome < 0) {
            QVERIFY(answer->hasValue());
            QCOMPARE(**answer, std::optional(text));
            // The canonical address was loaded, without the query.
            QVERIFY(!m_site.requests.join(u' ').contains(u"tab=1"_s));
        } else {
            QVERIFY(!answer->hasValue());
            QCOMPARE(int(answer->error()), outcome);
        }
        QVERIFY(!reader.isReading());
    }

    void instructionReaderOneReadAtATimeAndItsTimeLimit()
    {
        ManageBacTaskInstructionReader reader(m_profile->profile(), m_clock, m_config);
        std::optional<ManageBacTaskInstructionReader::Outcome> first, second;
        reader.read(m_site.url(u"/student/tasks/5011"_s), host, [&](auto given) { first = given; });
        reader.read(m_site.url(u"/student/tasks/5002"_s), host, [&](auto given) { second = given; });
        QVERIFY(second && !second->hasValue());
        QCOMPARE(second->error(), ManageBacTaskInstructionReader::ReadFailure::unsupportedAddress);
        QVERIFY(!first);
        QVERIFY(EventLoopWait::until([&] { return m_site.requests.contains(u"/student/tasks/5011"_s); }, 30000));
        m_clock->advance(14.9);
        QVERIFY(!first);
        m_clock->advance(0.1);
        QVERIFY(first && !first->hasValue());
        QCOMPARE(first->error(), ManageBacTaskInstructionReader::ReadFailure::invalidResponse);
    }

    void instructionReaderPageWithoutInstructionsGivesNothing()
    {
        ManageBacTaskInstructionReader reader(m_profile->profile(), m_clock, m_config);
        std::optional<ManageBacTaskInstructionReader::Outcome> answer;
        reader.read(m_site.url(u"/student/tasks/5012"_s), host, [&](auto given) { answer = given; });
        // The second look comes 0.15 seconds after the first found nothing.
        QVERIFY(EventLoopWait::until([&] { return answer.has_value() || m_clock->pendingTimers() > 1; }, 30000));
        m_clock->advance(0.15);
        QVERIFY(EventLoopWait::until([&] { return answer.has_value(); }, 30000));
        QVERIFY(answer->hasValue());
        QCOMPARE(**answer, std::optional<QString>());
    }

    void instructionReaderPageRunsItsTimersAtFullSpeed()
    {
        // The reader's page is never on screen; the engine throttles such a page's timers to one a
        // second unless the app tells it not to.
        ManageBacTaskInstructionReader reader(m_profile->profile(), m_clock, m_config);
        std::optional<ManageBacTaskInstructionReader::Outcome> answer;
        reader.read(m_site.url(u"/student/tasks/5013"_s), host, [&](auto given) { answer = given; });
        const auto ticked = [&] {
            for (const QString &request : std::as_const(m_site.requests))
                if (request.startsWith(u"/student/ticked?ms="))
                    return request.section(u'=', 1).toInt();
            return -1;
        };
        QVERIFY(EventLoopWait::until([&] { return ticked() >= 0; }, 30000));
        // Five ticks of 100 ms: about half a second at full speed, five seconds throttled.
        QVERIFY2(ticked() < 2500, qPrintable(QString::number(ticked())));
        // The first look came before the first tick; the second, 0.15 seconds later, reads what the timer filled in.
        QVERIFY(EventLoopWait::until([&] { return answer.has_value() || m_clock->pendingTimers() > 1; }, 30000));
        m_clock->advance(0.15);
        QVERIFY(EventLoopWait::until([&] { return answer.has_value(); }, 30000));
        QVERIFY(answer->hasValue());
        QCOMPARE(**answer, std::optional(u"Label the diagram of the heart."_s));
    }
};

namespace {
void prepareSessionWebEngine()
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    // What keeps the hidden pages running at full speed is the app's own switch, not the test's.
    ManageBacWebProfile::prepareEngineProcess();
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
} // namespace

TINDREL_TEST_MAIN_PREPARED(tst_websession, prepareSessionWebEngine)

#include "tst_websession.moc"
