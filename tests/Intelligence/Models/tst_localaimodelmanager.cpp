#include "AwaitTask.h"
#include "ModelFixture.h"
#include "ProxyStandIn.h"
#include "RangeTestServer.h"
#include "EventLoopWait.h"
#include "TestMain.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/DownloadMonitor.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Intelligence/Models/LocalAIModelHolder.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;
using Kind = LocalAIModelState::Kind;

namespace {

struct CountingRuntime : LocalAIModelHolder
{
    int unloads = 0;
    QCoro::Task<> unload() override
    {
        ++unloads;
        co_return;
    }
};

/** Serves the fixture's bytes from memory; while `held`, requests wait until released or cancelled. */
struct MemoryTransport
{
    ModelFixture model;
    bool held = false;
    bool corrupt = false;
    std::optional<URLErrorCode> failure;
    int requests = 0;

    QByteArray bytesOf(const QString &path) const
    {
        return path == u"a.bin"_s ? model.a : path == u"b.bin"_s ? model.b : model.c;
    }

    AIModelTransport make()
    {
        AIModelTransport transport;
        transport.download = [this](LocalAIModelFile file, qint64 lower, qint64 upper, QString output,
                                    std::shared_ptr<CancellationToken> cancel) -> QCoro::Task<AIModelChunkResult> {
            ++requests;
            CompletionSignal woke;
            QMetaObject::Connection stop;
            if (cancel)
                stop = QObject::connect(cancel.get(), &CancellationToken::cancelled, &woke, &CompletionSignal::fire);
            while (held && !(cancel && cancel->isCancelled()))
                co_await woke.wait();
            QObject::disconnect(stop);
            if (cancel && cancel->isCancelled())
                co_return Failure{AIModelError::url(URLErrorCode::cancelled)};
            if (failure)
                co_return Failure{AIModelError::url(*failure)};
            QByteArray bytes = bytesOf(file.path).mid(lower, upper - lower);
            if (corrupt && file.path == u"a.bin"_s)
                bytes[0] = char(bytes[0] ^ 1);
            QFile out(output);
            if (!out.open(QIODevice::ReadWrite) || !out.seek(lower) || out.write(bytes) != bytes.size())
                co_return Failure{AIModelError::fileSystem(out.errorString())};
            co_return AIModelDownloadChunk{bytes.size()};
        };
        return transport;
    }
};

} // namespace

class tst_localaimodelmanager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    ModelFixture m_model;
    LocalAIModelManifest m_current = m_model.manifest(u"https://releases.example"_s);
    LocalAIModelManifest m_previous = [this] {
        LocalAIModelManifest m = m_current;
        m.version = u"2.0-test"_s;
        return m;
    }();
    const LocalAIModelManifest &current() const { return m_current; }
    const LocalAIModelManifest &previous() const { return m_previous; }

    struct Setup
    {
        MemoryTransport transport;
        CountingRuntime runtime;
        std::shared_ptr<TypedDefaults> defaults;
        std::shared_ptr<LocalAIStorage> storage;
        std::unique_ptr<LocalAIModelManager> manager;
    };

    std::unique_ptr<Setup> setup(const QString &root = {})
    {
        auto s = std::make_unique<Setup>();
        ++m_count;
        s->defaults = std::make_shared<TypedDefaults>(m_dir.filePath(u"defaults-%1.ini"_s.arg(m_count)));
        s->defaults->setInteger(u"tindrel.modelDownloads.connections"_s, 2);
        s->storage = std::make_shared<LocalAIStorage>(root.isEmpty() ? m_dir.filePath(u"AI-%1"_s.arg(m_count)) : root,
                                                      s->transport.make(), m_clock,
                                                      [] { return AIModelResult<qint64>(qint64(1) << 40); });
        s->manager = std::make_unique<LocalAIModelManager>(s->storage, m_clock, &s->runtime,
                                                           LocalAIModelManager::Options{{current()}, {previous()}, s->defaults, {}, {}});
        return s;
    }

    static QString resume(const Setup &s) { return s.defaults->text(LocalAIModelManager::resumeKey).valueOr({}); }

    /** A manager over the real ranged client and a loopback release host that answers two ranges, then stalls. */
    struct LiveSetup
    {
        RangeTestServer server{QStringLiteral(TINDREL_FIXTURES)};
        CountingRuntime runtime;
        LocalAIModelManifest manifest;
        std::shared_ptr<TypedDefaults> defaults;
        std::shared_ptr<LocalAIStorage> storage;
        std::unique_ptr<LocalAIModelManager> manager;
        int stalled = 0;
    };

    std::unique_ptr<LiveSetup> liveSetup()
    {
        auto s = std::make_unique<LiveSetup>();
        ++m_count;
        m_model.publish(s->server);
        s->server.hook = [raw = s.get()](const RangeTestServer::Request &, int number) {
            if (number <= 2)
                return RangeTestServer::Answer{};
            ++raw->stalled;
            return RangeTestServer::Answer{RangeTestServer::Fault::stall};
        };
        s->manifest = m_model.manifest(s->server.origin());
        s->defaults = std::make_shared<TypedDefaults>(m_dir.filePath(u"defaults-%1.ini"_s.arg(m_count)));
        s->defaults->setInteger(u"tindrel.modelDownloads.connections"_s, 2);
        s->storage = std::make_shared<LocalAIStorage>(m_dir.filePath(u"AI-%1"_s.arg(m_count)),
                                                      ModelFixture::transport(QStringLiteral(TINDREL_FIXTURES)), m_clock,
                                                      [] { return AIModelResult<qint64>(qint64(1) << 40); });
        s->manager = std::make_unique<LocalAIModelManager>(s->storage, m_clock, &s->runtime,
                                                           LocalAIModelManager::Options{{s->manifest}, {}, s->defaults, {}, {}});
        return s;
    }

    /** One of the commands that stop a running download. */
    static QCoro::Task<> command(LocalAIModelManager &manager, const QString &name, const QString &id)
    {
        if (name == u"pause"_s)
            return manager.pauseDownload(id);
        if (name == u"cancel"_s)
            return manager.cancelDownload(id);
        if (name == u"delete"_s)
            return manager.deleteModel(id);
        return manager.clearCache();
    }

private Q_SLOTS:
    void downloadInstallsSelectsAndForgetsItsTarget()
    {
        auto s = setup();
        LocalAIModelManager &m = *s->manager;
        QCOMPARE(m.modelForRequest(true), std::nullopt);
        QList<Kind> seen;
        connect(&m, &LocalAIModelManager::statesChanged, this, [&] { seen.append(m.state(current().id)->kind); });
        m.download(current());
        QVERIFY(m.isRunning(current().id));
        QCOMPARE(resume(*s), u"[\"test-model\"]"_s);
        m.download(current()); // a second start while the first runs is refused
        awaitTask(m.refreshModels()); // so is a refresh
        QVERIFY(!m.isRefreshing());
        QTRY_VERIFY(!m.isRunning(current().id));
        QCOMPARE(m.state(current().id)->kind, Kind::installed);
        QVERIFY(seen.contains(Kind::verifying));
        QCOMPARE(m.preferences().selectedModelID, std::optional(current().id));
        QCOMPARE(m.modelForRequest()->manifest, current());
        QCOMPARE(resume(*s), u"[]"_s);
        QVERIFY(!s->defaults->text(LocalAIModelManager::targetVersionsKey).valueOr({}).contains(u"test-model"_s));
        QVERIFY(!m.downloadMonitor(current().id)->running());
        QCOMPARE(s->runtime.unloads, 1);
        QVERIFY(m.storageUsage().models > current().downloadSize());
        // A fresh manager over the same folder finds the copy again.
        auto again = setup(s->storage->root());
        awaitTask(again->manager->refreshModels());
        QCOMPARE(again->manager->state(current().id)->kind, Kind::installed);
        // Installing the previous version ends with an update available.
        s->manager->download(previous());
        QTRY_VERIFY(!m.isRunning(current().id));
        QCOMPARE(m.state(current().id)->kind, Kind::updateAvailable);
    }

    void failuresShowTheirTextAndOnlyTransientOnesResume()
    {
        auto s = setup();
        s->transport.corrupt = true;
        s->manager->download(current());
        QTRY_VERIFY(!s->manager->isRunning(current().id));
        QCOMPARE(s->manager->state(current().id),
                 LocalAIModelState::failed(u"Model verification failed: a.bin. Check the model package and try again."_s));
        QCOMPARE(resume(*s), u"[]"_s);

        s->transport.corrupt = false;
        s->transport.failure = URLErrorCode::timedOut;
        s->manager->download(current());
        // The engine's own retries wait on the clock first.
        for (int i = 0; i < 200 && s->manager->isRunning(current().id); ++i) {
            m_clock->advance(1);
            QCoreApplication::processEvents();
        }
        QVERIFY(!s->manager->isRunning(current().id));
        QCOMPARE(s->manager->state(current().id)->kind, Kind::failed);
        QCOMPARE(resume(*s), u"[\"test-model\"]"_s);
        // The next retry continues it from what is on disk.
        s->transport.failure.reset();
        s->manager->retryInterruptedDownloads();
        QTRY_COMPARE(s->manager->state(current().id)->kind, Kind::installed);
    }

    void noConnectionIsSaidAtOnce()
    {
        // Without a connection the first request cannot find the server: no retries on the clock.
        auto s = setup();
        s->transport.failure = URLErrorCode::cannotFindHost;
        s->manager->download(current());
        LOOP_TRY_VERIFY(!s->manager->isRunning(current().id));
        QCOMPARE_LE(s->transport.requests, 2); // the first pass's two connections, no retry
        QCOMPARE(s->manager->state(current().id),
                 LocalAIModelState::failed(u"The download server cannot be reached. Check that this computer is connected "
                                           "to the Internet, then try again."_s));
        QCOMPARE(resume(*s), u"[\"test-model\"]"_s); // tried again at the next start
    }

    void aBuildWithoutDigestsStartsNoDownload()
    {
        auto s = setup();
        LocalAIModelManifest unset = current();
        unset.files[1].sha256 = QString(64, u'0');
        auto manager = std::make_unique<LocalAIModelManager>(
            s->storage, m_clock, &s->runtime, LocalAIModelManager::Options{{unset}, {}, s->defaults, {}, {}});
        manager->download(unset);
        QVERIFY(!manager->isRunning(unset.id));
        QCOMPARE(s->transport.requests, 0);
        // Nor may the storage take it: a zero digest is never compared as if it were real.
        bool done = false;
        AIModelResult<InstalledAIModel> result = Failure{AIModelError::cancelled()};
        whenDone(s->storage->install(unset, {}, nullptr, {}, [](qint64, qint64, bool) {}, {}),
                 [&](AIModelResult<InstalledAIModel> r) { result = std::move(r); done = true; });
        LOOP_TRY_VERIFY(done);
        QVERIFY(!result);
        QCOMPARE(result.error(), AIModelError(LocalAIError::Case::invalidManifest));
    }

    void pauseKeepsThePartialAndResumeContinues()
    {
        auto s = setup();
        s->transport.held = true;
        s->manager->download(previous());
        QVERIFY(s->manager->isRunning(current().id));
        awaitTask(s->manager->pauseDownload(current().id));
        QCOMPARE(s->manager->state(current().id)->kind, Kind::paused);
        QCOMPARE(resume(*s), u"[]"_s);
        QVERIFY(!s->manager->downloadMonitor(current().id)->running());

        // After a restart the paused download shows as paused, of the same version, and is not resumed.
        auto restarted = setup(s->storage->root());
        restarted->defaults->setText(LocalAIModelManager::targetVersionsKey, s->defaults->text(LocalAIModelManager::targetVersionsKey).valueOr({}));
        awaitTask(restarted->manager->restoreDownloads());
        QCOMPARE(restarted->manager->state(current().id)->kind, Kind::paused);
        QVERIFY(!restarted->manager->isRunning(current().id));
        QCOMPARE(restarted->manager->target(current()).version, previous().version);
        restarted->manager->resumeDownload(current().id);
        QTRY_VERIFY(!restarted->manager->isRunning(current().id));
        QCOMPARE(restarted->manager->installedModels().value(current().id).manifest.version, previous().version);
    }

    void deleteStopsUnloadsAndRemovesEverything()
    {
        auto s = setup();
        s->manager->download(current());
        QTRY_VERIFY(!s->manager->isRunning(current().id));
        s->transport.held = true;
        s->manager->download(previous());
        awaitTask(s->manager->deleteModel(current().id));
        QCOMPARE(s->manager->state(current().id)->kind, Kind::notInstalled);
        QVERIFY(s->manager->installedModels().isEmpty());
        QCOMPARE(s->manager->preferences().selectedModelID, std::nullopt);
        QVERIFY(s->runtime.unloads >= 2);
        QVERIFY(QDir(s->storage->root() + u"/Cache"_s).isEmpty());
        QVERIFY(!QFileInfo::exists(s->storage->root() + u"/Models/test-model"_s));
    }

    void clearingTheCacheDuringADownload()
    {
        auto s = setup();
        s->transport.held = true;
        s->manager->download(current());
        awaitTask(s->manager->clearCache());
        QCOMPARE(s->manager->state(current().id)->kind, Kind::notInstalled);
        QVERIFY(!s->defaults->contains(LocalAIModelManager::resumeKey));
        QVERIFY(s->manager->downloadTargets().isEmpty());
        QVERIFY(QDir(s->storage->root() + u"/Cache"_s).isEmpty());
    }

    void overlappingCommandsOverHttpAllFinish_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("cut");
        QTest::newRow("pause, then cancel") << u"pause"_s << u"cancel"_s << false;
        QTest::newRow("cancel, then pause") << u"cancel"_s << u"pause"_s << false;
        QTest::newRow("pause, then delete") << u"pause"_s << u"delete"_s << false;
        QTest::newRow("delete, then pause") << u"delete"_s << u"pause"_s << false;
        QTest::newRow("pause, then clear cache") << u"pause"_s << u"clear"_s << false;
        QTest::newRow("cut, cancel, then pause") << u"cancel"_s << u"pause"_s << true;
    }
    void overlappingCommandsOverHttpAllFinish()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, cut);
        auto s = liveSetup();
        LocalAIModelManager &m = *s->manager;
        const QString id = s->manifest.id;
        m.download(s->manifest);
        // The first range request comes after the download's own preparation, which on a loaded
        // machine takes seconds.
        LOOP_TRY_VERIFY_WITH_TIMEOUT(s->stalled >= 1, 30000);
        if (cut) // the connections drop: the engine's retry waits on the manual clock
            s->server.dropStalled();
        int finished = 0;
        whenDone(command(m, first, id), [&] { ++finished; });
        whenDone(command(m, second, id), [&] { ++finished; });
        LOOP_TRY_COMPARE(finished, 2);
        QVERIFY(!m.isRunning(id));
        QVERIFY(!m.isRemoving());
        // The manager takes the next command: the download runs again and ends installed.
        s->server.hook = {};
        m.download(s->manifest);
        QVERIFY(m.isRunning(id));
        LOOP_TRY_VERIFY_WITH_TIMEOUT(!m.isRunning(id), 20000);
        QCOMPARE(m.state(id)->kind, Kind::installed);
    }

    void destroyingTheManagerRightAfterACommand_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : {u"pause"_s, u"cancel"_s, u"delete"_s, u"clear"_s})
            QTest::newRow(qPrintable(name)) << name;
    }
    void destroyingTheManagerRightAfterACommand()
    {
        QFETCH(QString, name);
        auto s = liveSetup();
        const QString id = s->manifest.id;
        s->manager->download(s->manifest);
        // The first range request comes after the download's own preparation, which on a loaded
        // machine takes seconds.
        LOOP_TRY_VERIFY_WITH_TIMEOUT(s->stalled >= 1, 30000);
        // The manager goes the moment its operation has ended, before the command's wake-up runs.
        bool posted = false;
        connect(s->manager.get(), &LocalAIModelManager::activityChanged, this, [&] {
            if (!posted && s->manager && !s->manager->isRunning(id)) {
                posted = true;
                QMetaObject::invokeMethod(this, [&] { s->manager.reset(); }, Qt::QueuedConnection);
            }
        });
        bool done = false;
        whenDone(command(*s->manager, name, id), [&] { done = true; });
        LOOP_TRY_VERIFY(done);
        QVERIFY(posted);
        QVERIFY(!s->manager);
    }

    void anImportVerifiesWithoutAMonitor()
    {
        auto s = setup();
        LocalAIModelManifest imported = current();
        for (auto &file : imported.files)
            file.downloadURL.reset(), file.downloadPartSize.reset();
        s->manager->download(imported); // a local manifest never downloads
        QVERIFY(!s->manager->isRunning(current().id));
        s->manager->importModel(imported, m_dir.path()); // no variant of the catalogue model: refused
        QVERIFY(!s->manager->isRunning(current().id));
        LocalAIModelManifest stranger = current();
        stranger.id = u"stranger"_s;
        s->manager->download(stranger);
        QVERIFY(!s->manager->isRunning(u"stranger"_s));
    }

    void selectionAndRemoteRevisions()
    {
        QCOMPARE(LocalAIModelManager::parseModelReleaseRevision(u"mini-minicpm5-v12-hybrid"_s), std::optional<qint64>(12));
        QCOMPARE(LocalAIModelManager::parseModelReleaseRevision(u"mini-minicpm5-v+3-hybrid"_s), std::optional<qint64>(3));
        for (const QString &tag : {u"mini-minicpm5-v-hybrid"_s, u"mini-minicpm5-v1a-hybrid"_s, u"mini-minicpm5-v1 -hybrid"_s,
                                   u"minicpm5-v3-hybrid"_s})
            QCOMPARE(LocalAIModelManager::parseModelReleaseRevision(tag), std::nullopt);

        RangeTestServer server(QStringLiteral(TINDREL_FIXTURES));
        const QString path = u"/repos/ovenbrisk/tindrel/releases?per_page=15"_s;
        server.publish(path, R"([{"tag_name":"mini-minicpm5-v7-hybrid"},{"tag_name":"mini-minicpm5-v9-hybrid","draft":true},{"tag_name":"v2.4"}])");
        auto s = setup();
        // A proxy in the environment and a proxy program on a probed port: the loopback release host goes directly.
        const ProxyStandIn proxy;
        QProcessEnvironment environment;
        environment.insert(u"https_proxy"_s, proxy.address());
        LocalAIModelManager manager(s->storage, m_clock, nullptr,
                                    {{current()}, {}, s->defaults, QUrl(server.origin() + path),
                                     QSslCertificate::fromPath(QStringLiteral(TINDREL_FIXTURES "/ca.pem")),
                                     {environment, {{proxy.port(), u"Clash / Stash"_s}}}});
        QVERIFY(!manager.hasRemoteNewerModel(std::nullopt));
        awaitTask(manager.checkForModelUpdates());
        QCOMPARE(manager.latestRemoteRevision(), std::optional<qint64>(7));
        QCOMPARE(manager.lastUpdateCheckDate(), std::optional(m_clock->now()));
        server.hook = [](const RangeTestServer::Request &, int) { return RangeTestServer::Answer{RangeTestServer::Fault::status, 403}; };
        m_clock->advance(60);
        awaitTask(manager.checkForModelUpdates());
        QCOMPARE(manager.latestRemoteRevision(), std::optional<qint64>(7));
        QVERIFY(manager.lastUpdateCheckDate() < std::optional(m_clock->now()));
        server.hook = {};
        server.publish(path, "[]");
        awaitTask(manager.checkForModelUpdates());
        QCOMPARE(manager.latestRemoteRevision(), std::nullopt);
        QCOMPARE(proxy.relayed(), QList<QByteArray>{});
    }
};

TINDREL_TEST_MAIN(tst_localaimodelmanager)
#include "tst_localaimodelmanager.moc"
