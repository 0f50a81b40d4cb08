#include "AwaitTask.h"
#include "ModelFixture.h"
#include "RangeTestServer.h"
#include "TestMain.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Intelligence/Models/Sha256FileHasher.h"
#include "Platform/Clock.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUuid>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString fixtures = QStringLiteral(TINDREL_FIXTURES);

LocalAIStorage::AvailableBytes plenty()
{
    return [] { return AIModelResult<qint64>(qint64(1) << 40); };
}

LocalAIStorage::Progress ignoreProgress()
{
    return [](qint64, qint64, bool) {};
}

QSet<qint64> journal(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<qint64> starts;
    for (const QJsonValue &v : QJsonDocument::fromJson(file.readAll()).array())
        starts.insert(v.toInteger());
    return starts;
}

/** A transport that fails every request with one URL error at once, recording the parallel limit it sees. */
struct FailingTransport
{
    explicit FailingTransport(URLErrorCode failure) : code(failure) {}
    URLErrorCode code;
    QList<int> limits;
    int resets = 0;

    AIModelTransport make()
    {
        AIModelTransport transport;
        transport.download = [](LocalAIModelFile, qint64, qint64, QString, std::shared_ptr<CancellationToken>) -> QCoro::Task<AIModelChunkResult> {
            co_return Failure{AIModelError::url(URLErrorCode::unknown)};
        };
        transport.reportingDownload = [this](LocalAIModelFile, qint64, qint64, QString, std::shared_ptr<DownloadMeter> meter,
                                             std::shared_ptr<CancellationToken>) -> QCoro::Task<AIModelChunkResult> {
            limits.append(meter->read().parallelLimit);
            co_return Failure{AIModelError::url(code)};
        };
        transport.resetConnections = [this] { ++resets; };
        return transport;
    }
};

} // namespace

class tst_localaistorage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_roots = 0;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();

    QString newRoot() { return m_dir.filePath(u"AI-%1"_s.arg(++m_roots)); }

    std::unique_ptr<LocalAIStorage> liveStorage(const QString &root)
    {
        return std::make_unique<LocalAIStorage>(root, ModelFixture::transport(fixtures), m_clock, plenty(), u"127.0.0.1"_s);
    }

    // Resumes the fixture model's download: exactly `fetched` ranges are asked for again, and the
    // installed folder holds the served files and nothing else.
    void resumeAndCheck(LocalAIStorage &storage, const RangeTestServer &server, const ModelFixture &model, int connections,
                        qsizetype fetched)
    {
        const qsizetype before = server.requests.size();
        auto result = awaitTask(storage.install(model.manifest(server.origin()), {connections, 0}, nullptr, {}, ignoreProgress(), {}));
        QVERIFY2(result, qPrintable(result ? QString() : result.error().userText()));
        QCOMPARE(server.requests.size() - before, fetched);
        QCOMPARE(QDir(result->directory).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{u"a.bin"_s, u"b.bin"_s, u"c.json"_s, u"manifest.json"_s}));
        for (const auto &[name, bytes] : {std::pair{u"a.bin"_s, model.a}, {u"b.bin"_s, model.b}, {u"c.json"_s, model.c}}) {
            QFile file(result->directory + u'/' + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        }
    }

private Q_SLOTS:
    void threeFilesDownloadInParallelAndAreCommitted()
    {
        RangeTestServer server(fixtures);
        ModelFixture model;
        model.publish(server);
        // The small file is asked for whole, so a plain 200 is a valid answer.
        server.hook = [](const RangeTestServer::Request &request, int) {
            return RangeTestServer::Answer{request.path.endsWith(u"c.json"_s) ? RangeTestServer::Fault::wholeBody : RangeTestServer::Fault::none};
        };
        const QString root = newRoot();
        auto storage = liveStorage(root);
        auto meter = std::make_shared<DownloadMeter>();
        QList<std::tuple<qint64, qint64, bool>> reports;
        auto result = awaitTask(storage->install(model.manifest(server.origin()), {4, 4}, meter, {},
                                             [&](qint64 done, qint64 total, bool verifying) { reports.append({done, total, verifying}); },
                                             {}));
        QVERIFY2(result, qPrintable(result ? QString() : result.error().userText()));
        QCOMPARE(result->directory, root + u"/Models/test-model"_s);
        QCOMPARE(QDir(result->directory).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{u"a.bin"_s, u"b.bin"_s, u"c.json"_s, u"manifest.json"_s}));
        QFile a(result->directory + u"/a.bin"_s);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), model.a);
        QVERIFY(!QFileInfo::exists(root + u"/Cache/test-model-3.0-test.partial"_s));
        // Six ranges: three of a.bin, one per part of b.bin, and c.json whole.
        QCOMPARE(server.requests.size(), 6);
        QCOMPARE(meter->read().completed, model.a.size() + model.b.size() + model.c.size());
        QCOMPARE(meter->read().received, meter->read().completed);
        QCOMPARE(meter->read().activeRequests, 0);
        QCOMPARE(std::get<0>(reports.last()), meter->read().total);
        QVERIFY(std::any_of(reports.begin(), reports.end(), [](const auto &r) { return std::get<2>(r); }));
        for (qsizetype i = 1; i < reports.size(); ++i)
            QVERIFY(std::get<0>(reports[i]) >= std::get<0>(reports[i - 1]));

        // The installed copy re-verifies, and usage counts it.
        auto installed = awaitTask(storage->installed(u"test-model"_s));
        QVERIFY(installed && installed->has_value());
        QCOMPARE(storage->usage()->models, meter->read().total + QFileInfo(result->directory + u"/manifest.json"_s).size());
    }

    void corruptedByteFailsVerification()
    {
        RangeTestServer server(fixtures);
        ModelFixture model;
        QByteArray corrupted = model.a;
        corrupted[5 * MiB] = char(corrupted[5 * MiB] ^ 1);
        model.publish(server, corrupted);
        const QString root = newRoot();
        auto storage = liveStorage(root);
        auto result = awaitTask(storage->install(model.manifest(server.origin()), {2, 1}, nullptr, {}, ignoreProgress(), {}));
        QVERIFY(!result);
        QCOMPARE(result.error(), AIModelError(LocalAIError::verificationFailed(u"a.bin"_s)));
        QVERIFY(!QFileInfo::exists(root + u"/Models/test-model"_s));
        const QString staging = root + u"/Cache/test-model-3.0-test.partial"_s;
        // The bad file and its journal go; the files after it were never fetched.
        QVERIFY(!QFileInfo::exists(staging + u"/a.bin"_s));
        QVERIFY(!QFileInfo::exists(staging + u"/.ranges-a.bin.json"_s));
        QVERIFY(QFileInfo::exists(staging + u"/manifest.json"_s));
        QVERIFY(QFileInfo::exists(staging + u"/.ranges-b.bin.json"_s));
    }

    void fileDigestsAtBlockEdges_data()
    {
        QTest::addColumn<qint64>("size");
        constexpr qint64 block = Sha256FileHasher::block;
        QTest::newRow("empty") << qint64(0);
        QTest::newRow("one byte") << qint64(1);
        QTest::newRow("block - 1") << block - 1;
        QTest::newRow("one block") << block;
        QTest::newRow("two blocks + 3") << 2 * block + 3;
    }

    // The files' digests are checked against Qt's own SHA-256, so a libcrypto slip at a block edge shows.
    void fileDigestsAtBlockEdges()
    {
        QFETCH(qint64, size);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"weights.bin"_s);
        const QByteArray data = ModelFixture::bytes(size, 7);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(data) == size);
        file.close();
        const std::atomic_bool running{false};
        const auto digest = Sha256FileHasher::hexDigest(path, running);
        QVERIFY(digest);
        QCOMPARE(*digest, QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
        const std::atomic_bool stopped{true};
        QVERIFY(!Sha256FileHasher::hexDigest(path, stopped));
        QCOMPARE(Sha256FileHasher::hexDigest(folder.filePath(u"missing.bin"_s), running), QByteArray());
    }

    void replies_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("wholeFile");
        QTest::addColumn<AIModelError>("expected");
        using F = RangeTestServer::Fault;
        const AIModelError invalid(LocalAIError::Case::invalidResponse), busy = AIModelError::url(URLErrorCode::resourceUnavailable);
        QTest::newRow("200 for a part") << int(F::wholeBody) << 0 << false << invalid;
        QTest::newRow("wrong total") << int(F::wrongTotal) << 0 << false << invalid;
        QTest::newRow("404") << int(F::status) << 404 << false << invalid;
        QTest::newRow("408") << int(F::status) << 408 << false << busy;
        QTest::newRow("429") << int(F::status) << 429 << false << busy;
        QTest::newRow("500") << int(F::status) << 500 << false << busy;
        QTest::newRow("503") << int(F::status) << 503 << false << busy;
        QTest::newRow("dropped") << int(F::drop) << 0 << false << AIModelError::url(URLErrorCode::networkConnectionLost);
        // Hostile servers whose bodies never end: refused at the headers or at the range's length.
        QTest::newRow("Range ignored, no length") << int(F::endless200) << 0 << false << invalid;
        QTest::newRow("whole file, no length, endless") << int(F::endless200) << 0 << true << invalid;
        QTest::newRow("200 claiming 6 GiB") << int(F::endless200Claiming6GiB) << 0 << true << invalid;
        QTest::newRow("206 without an end") << int(F::endless206OpenEnd) << 0 << false << invalid;
        QTest::newRow("206, no length, endless") << int(F::endless206) << 0 << false << invalid;
    }
    void replies()
    {
        QFETCH(int, fault);
        QFETCH(int, status);
        QFETCH(bool, wholeFile);
        QFETCH(AIModelError, expected);
        RangeTestServer server(fixtures);
        ModelFixture model;
        model.publish(server);
        server.hook = [&](const RangeTestServer::Request &request, int) {
            const bool chosen = wholeFile ? request.path == u"/dl/c.json"_s : request.from == 4 * MiB && request.path == u"/dl/a.bin"_s;
            return chosen ? RangeTestServer::Answer{RangeTestServer::Fault(fault), status} : RangeTestServer::Answer{};
        };
        // Nothing may land in the shared temporary folder either.
        QTemporaryDir temp;
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const auto restoreTemp = qScopeGuard([&] { qputenv("TMPDIR", oldTemp); });
        const QString root = newRoot();
        auto storage = liveStorage(root);
        auto result = awaitTask(storage->install(model.manifest(server.origin()), {1, 0}, nullptr, {}, ignoreProgress(), {}));
        QVERIFY(!result);
        QCOMPARE(result.error(), expected);
        QCOMPARE(LocalAIStorage::isRetryable(result.error()), expected.kind() == AIModelError::Kind::url);
        // The lane hung up at its range's length: the server never reached its own cap. What it
        // managed to send before that depends on the kernel's socket buffers, so no tighter figure
        // is asserted; the bytes kept are bounded by the range check above.
        QCOMPARE_LT(server.endlessServed, server.endlessCap);
        const QString staging = root + u"/Cache/test-model-3.0-test.partial"_s;
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(QFileInfo(staging).isDir());
        QCOMPARE(QFileInfo(staging).permissions() & others, QFileDevice::Permissions());
        QCOMPARE(QDir(staging).entryList({u".range-*"_s}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // A request that hears nothing, not even headers, for the silence limit fails as timed out.
    void aSilentServerTimesOut()
    {
        RangeTestServer server(fixtures);
        ModelFixture model;
        model.publish(server);
        server.hook = [](const RangeTestServer::Request &, int) { return RangeTestServer::Answer{RangeTestServer::Fault::stall}; };
        LocalAIStorage storage(newRoot(), ModelFixture::transport(fixtures, 200), m_clock, plenty(), u"127.0.0.1"_s);
        auto result = awaitTask(storage.install(model.manifest(server.origin()), {1, 0}, nullptr, {}, ignoreProgress(), {}));
        QVERIFY(!result);
        QCOMPARE(result.error(), AIModelError::url(URLErrorCode::timedOut));
        QCOMPARE(server.requests.size(), 1);
    }

    // The proxy decision may probe local ports: each request takes it on a worker, never on the
    // thread whose event loop drives the download.
    void theProxyDecisionIsTakenOffTheMainThread()
    {
        RangeTestServer server(fixtures);
        ModelFixture model;
        model.publish(server);
        server.hook = [](const RangeTestServer::Request &request, int) {
            return RangeTestServer::Answer{request.path.endsWith(u"c.json"_s) ? RangeTestServer::Fault::wholeBody : RangeTestServer::Fault::none};
        };
        const auto decisions = std::make_shared<std::atomic<int>>(0), onMain = std::make_shared<std::atomic<int>>(0);
        auto transport = AIModelDownloadClient::live(
            [decisions, onMain, main = QThread::currentThread()] {
                ++*decisions;
                if (QThread::currentThread() == main)
                    ++*onMain;
                return ResolvedDownloadProxy{QNetworkProxy(QNetworkProxy::NoProxy), u"direct"_s};
            },
            QSslCertificate::fromPath(fixtures + u"/ca.pem"_s));
        LocalAIStorage storage(newRoot(), std::move(transport), m_clock, plenty(), u"127.0.0.1"_s);
        auto result = awaitTask(storage.install(model.manifest(server.origin()), {2, 0}, nullptr, {}, ignoreProgress(), {}));
        QVERIFY2(result, qPrintable(result ? QString() : result.error().userText()));
        QCOMPARE(decisions->load(), int(server.requests.size()));
        QCOMPARE(onMain->load(), 0);
    }

    void backOffWaitsOnTheManualClock()
    {
        // One connection, four retries: five attempts with waits of 1, 2, 4 and 8 seconds.
        FailingTransport failing(URLErrorCode::resourceUnavailable);
        LocalAIStorage storage(newRoot(), failing.make(), m_clock, plenty());
        ModelFixture model;
        LocalAIModelManifest manifest = model.manifest(u"https://releases.example"_s);
        manifest.files = {manifest.files[2]};
        std::optional<AIModelResult<InstalledAIModel>> outcome;
        whenDone(storage.install(manifest, {1, 4}, std::make_shared<DownloadMeter>(), {}, ignoreProgress(), {}),
                 [&](AIModelResult<InstalledAIModel> r) { outcome = r; });
        QCOMPARE(failing.limits.size(), 1);
        for (int wait : {1, 2, 4, 8}) {
            m_clock->advance(wait - 0.01);
            QCoreApplication::processEvents();
            QCOMPARE(failing.limits.size(), 1 + qsizetype(std::log2(wait)));
            m_clock->advance(0.01);
            QTRY_COMPARE(failing.limits.size(), 2 + qsizetype(std::log2(wait)));
        }
        QTRY_VERIFY(outcome && !*outcome);
        QCOMPARE(outcome->error(), AIModelError::url(URLErrorCode::resourceUnavailable));
        QCOMPARE(m_clock->pendingTimers(), 0);
    }

    void connectionsStepDownAfterFailingPasses()
    {
        FailingTransport failing(URLErrorCode::timedOut);
        LocalAIStorage storage(newRoot(), failing.make(), m_clock, plenty());
        LocalAIModelManifest manifest = ModelFixture().manifest(u"https://releases.example"_s);
        manifest.files = {manifest.files[0]};
        manifest.files[0].size = 300 * MiB; // 75 ranges, more than any pass runs at once
        manifest.files[0].sha256 = QString(64, u'1'); // never compared: every request fails
        std::optional<AIModelResult<InstalledAIModel>> outcome;
        whenDone(storage.install(manifest, {64, 4}, std::make_shared<DownloadMeter>(), {}, ignoreProgress(), {}),
                 [&](AIModelResult<InstalledAIModel> r) { outcome = r; });
        for (int step = 0; step < 5000 && !outcome; ++step) {
            m_clock->advance(1);
            QCoreApplication::processEvents();
        }
        QVERIFY(outcome && !*outcome);
        QCOMPARE(outcome->error(), AIModelError::url(URLErrorCode::timedOut));
        // 64, 16 and 4 connections each try every range once more after 1 s; the last pass runs one range five times.
        QCOMPARE(failing.limits.count(64), 128);
        QCOMPARE(failing.limits.count(16), 32);
        QCOMPARE(failing.limits.count(4), 8);
        QCOMPARE(failing.limits.count(1), 5);
        QCOMPARE(failing.resets, 3);
    }

    void killedDownloadResumesFromItsJournal()
    {
        RangeTestServer server(fixtures);
        ModelFixture model;
        model.publish(server);
        // The first three ranges are answered, then everything stalls until the child is killed.
        server.hook = [](const RangeTestServer::Request &, int number) {
            return RangeTestServer::Answer{number <= 3 ? RangeTestServer::Fault::none : RangeTestServer::Fault::stall};
        };
        const QString root = newRoot();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {u"tst_localaistorage_download"_s, root, QString::number(server.port())});
        QVERIFY(child.waitForStarted());
        const QString staging = root + u"/Cache/test-model-3.0-test.partial"_s;
        auto saved = [&] {
            return journal(staging + u"/.ranges-a.bin.json"_s).size() + journal(staging + u"/.ranges-b.bin.json"_s).size()
                + journal(staging + u"/.ranges-c.json.json"_s).size();
        };
        QTRY_COMPARE_WITH_TIMEOUT(saved(), 3, 60'000);
        child.kill();
        QVERIFY(child.waitForFinished());
        server.dropStalled();
        // Requests the child sent just before it died may still sit unread in the server's
        // sockets: they are the child's, so the count of the resume starts once all of its
        // connections are closed.
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnections, 0, 30'000);
        // The judge is what the journal holds after the kill, whatever the worker managed to write.
        const qsizetype journalled = saved();
        QCOMPARE_GE(journalled, 1);

        server.hook = {};
        // Only the ranges the journal did not hold are fetched again: the model has six.
        resumeAndCheck(*liveStorage(root), server, model, 4, 6 - journalled);
    }

    // A range that breaks off leaves what it got in the output at its own offsets, but not in the
    // journal: the next attempt fetches exactly the ranges the journal lacks and writes over it.
    void aBrokenRangeIsFetchedAgainOverItsOwnBytes()
    {
        RangeTestServer server(fixtures);
        ModelFixture model;
        model.publish(server);
        server.hook = [](const RangeTestServer::Request &request, int) {
            const bool broken = request.path == u"/dl/a.bin"_s && request.from == 4 * MiB;
            return RangeTestServer::Answer{broken ? RangeTestServer::Fault::drop : RangeTestServer::Fault::none};
        };
        const QString root = newRoot();
        auto storage = liveStorage(root);
        auto first = awaitTask(storage->install(model.manifest(server.origin()), {1, 0}, nullptr, {}, ignoreProgress(), {}));
        QVERIFY(!first);
        QCOMPARE(first.error(), AIModelError::url(URLErrorCode::networkConnectionLost));
        const QString staging = root + u"/Cache/test-model-3.0-test.partial"_s;
        QCOMPARE(journal(staging + u"/.ranges-a.bin.json"_s), (QSet<qint64>{0}));
        QFile partial(staging + u"/a.bin"_s);
        QVERIFY(partial.open(QIODevice::ReadOnly));
        const QByteArray kept = partial.readAll();
        QCOMPARE_GE(kept.size(), 4 * MiB);
        QCOMPARE_LE(kept.size(), 8 * MiB);
        QCOMPARE(kept, model.a.left(kept.size()));

        server.hook = {};
        // a.bin from 4 MiB and from 8 MiB, b.bin's two parts and c.json.
        resumeAndCheck(*storage, server, model, 1, 5);
    }

    // Ranges used to arrive in chunk files of their own, ".range-<UUID>" beside the output; a
    // download stopped back then resumes from its journal, and its chunk files are not installed.
    void aDownloadLeftWithChunkFilesResumes()
    {
        RangeTestServer server(fixtures);
        ModelFixture model;
        model.publish(server);
        const QString root = newRoot();
        auto storage = liveStorage(root);
        QVERIFY(storage->prepare());
        const LocalAIModelManifest manifest = model.manifest(server.origin());
        const QString staging = root + u"/Cache/test-model-3.0-test.partial"_s;
        QVERIFY(QDir().mkdir(staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QString chunk = u".range-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        for (const auto &[name, bytes] : {std::pair{u"manifest.json"_s, manifest.encoded()}, {u"a.bin"_s, model.a.left(4 * MiB)},
                                          {u".ranges-a.bin.json"_s, QByteArray("[0]")}, {chunk, model.a.mid(4 * MiB, MiB)}}) {
            QFile file(staging + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        resumeAndCheck(*storage, server, model, 4, 5);
    }

    void strangeStagingFilesStartTheDownloadAgain_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("fifo");
        QTest::addColumn<bool>("withJournal");
        QTest::newRow("manifest as a FIFO") << u"manifest.json"_s << true << false;
        QTest::newRow("journal as a FIFO") << u".ranges-a.bin.json"_s << true << false;
        QTest::newRow("output as a FIFO, no journal") << u"a.bin"_s << true << false;
        QTest::newRow("output as a hard link to another file") << u"a.bin"_s << false << false;
        QTest::newRow("output as a hard link, journalled") << u"a.bin"_s << false << true;
    }

    // A staging folder holds only the regular files the download made. Anything else in one of
    // their places (a FIFO that would hold the event loop or a lane for ever, a second name of
    // another file that the lanes would write into) is damage: the download starts again, and
    // the other file is left as it was.
    void strangeStagingFilesStartTheDownloadAgain()
    {
        QFETCH(QString, planted);
        QFETCH(bool, fifo);
        QFETCH(bool, withJournal);
        RangeTestServer server(fixtures);
        ModelFixture model;
        model.publish(server);
        const QString root = newRoot();
        auto storage = liveStorage(root);
        QVERIFY(storage->prepare());
        const LocalAIModelManifest manifest = model.manifest(server.origin());
        const QString staging = root + u"/Cache/test-model-3.0-test.partial"_s;
        QVERIFY(QDir().mkdir(staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const auto put = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        if (planted != u"manifest.json"_s)
            QVERIFY(put(staging + u"/manifest.json"_s, manifest.encoded()));
        if (planted == u".ranges-a.bin.json"_s)
            QVERIFY(put(staging + u"/a.bin"_s, model.a.left(4 * MiB)));
        if (withJournal)
            QVERIFY(put(staging + u"/.ranges-a.bin.json"_s, "[]"));
        const QString other = m_dir.filePath(u"a student's file %1"_s.arg(m_roots));
        const QByteArray untouched(5 * MiB, 's');
        if (fifo) {
            QCOMPARE(::mkfifo(QFile::encodeName(staging + u'/' + planted).constData(), 0600), 0);
        } else {
            QVERIFY(put(other, untouched));
            QCOMPARE(::link(QFile::encodeName(other).constData(), QFile::encodeName(staging + u'/' + planted).constData()), 0);
        }
        // Every range is fetched: nothing of the damaged folder counts as saved.
        resumeAndCheck(*storage, server, model, 4, 6);
        if (!fifo) {
            QFile file(other);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), untouched);
            struct stat info{};
            QCOMPARE(::stat(QFile::encodeName(root + u"/Models/test-model/a.bin"_s).constData(), &info), 0);
            QCOMPARE(info.st_nlink, nlink_t(1));
        }
    }

    // One connection means one: each range after the first finds the connection the one before
    // it left open.
    void oneConnectionCarriesEveryRange()
    {
        RangeTestServer server(fixtures);
        ModelFixture model;
        model.publish(server);
        auto storage = liveStorage(newRoot());
        auto result = awaitTask(storage->install(model.manifest(server.origin()), {1, 0}, nullptr, {}, ignoreProgress(), {}));
        QVERIFY2(result, qPrintable(result ? QString() : result.error().userText()));
        QCOMPARE(server.requests.size(), 6);
        QCOMPARE(server.connections, 1);
    }

    void preparedRangesFollowTheOutputAndJournal()
    {
        FailingTransport unused(URLErrorCode::timedOut);
        LocalAIStorage storage(newRoot(), unused.make(), m_clock, plenty());
        QVERIFY(storage.prepare());
        const QString staging = storage.root() + u"/Cache/s"_s;
        QVERIFY(QDir().mkpath(staging));
        LocalAIModelFile file = ModelFixture().manifest(u"https://r.example"_s).files[0]; // 9 MiB
        QFile output(staging + u"/a.bin"_s);
        QVERIFY(output.open(QIODevice::WriteOnly));
        output.write(QByteArray(5 * MiB, 'x'));
        output.close();
        // Without a journal, the whole chunks already written count as saved.
        QCOMPARE(*storage.prepareRanges(file, output.fileName(), staging), (QSet<qint64>{0}));
        QCOMPARE(journal(staging + u"/.ranges-a.bin.json"_s), (QSet<qint64>{0}));
        QFile entry(staging + u"/.ranges-a.bin.json"_s);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[0,4194304]"); // the second chunk reaches past the output
        entry.close();
        QCOMPARE(storage.prepareRanges(file, output.fileName(), staging).error(), AIModelError(LocalAIError::verificationFailed(u"a.bin"_s)));
        file.size = 4 * MiB;
        QCOMPARE(storage.prepareRanges(file, output.fileName(), staging).error(), AIModelError(LocalAIError::verificationFailed(u"a.bin"_s)));
    }

    void pathGuards()
    {
        const QString target = m_dir.filePath(u"elsewhere"_s);
        QVERIFY(QDir().mkpath(target));
        const QString linked = m_dir.filePath(u"linked-root"_s);
        QVERIFY(QFile::link(target, linked));
        LocalAIStorage viaLink(linked, {}, m_clock, plenty());
        QCOMPARE(viaLink.prepare().error(), AIModelError(LocalAIError::Case::unsafeStorage));
        QCOMPARE(viaLink.preferences().error(), AIModelError(LocalAIError::Case::unsafeStorage));
        QVERIFY(QDir(target).isEmpty());

        LocalAIStorage storage(newRoot(), {}, m_clock, plenty());
        QCOMPARE(*storage.preferences(), LocalAIPreferences{});
        QCOMPARE(storage.checkedChild(storage.root(), u".."_s).error(), AIModelError(LocalAIError::Case::invalidManifest));
        QCOMPARE(storage.checkedChild(storage.root(), u"a/b"_s).error(), AIModelError(LocalAIError::Case::invalidManifest));
        QVERIFY(storage.checkedChild(storage.root() + u"/Cache"_s, u"not-yet"_s));
        QVERIFY(QFile::link(target, storage.root() + u"/Cache/link"_s));
        QCOMPARE(storage.checkedChild(storage.root() + u"/Cache/link"_s, u"x"_s).error(), AIModelError(LocalAIError::Case::unsafeStorage));
        QCOMPARE(storage.usage().error(), AIModelError(LocalAIError::Case::unsafeStorage));
        QCOMPARE((*awaitTask(storage.installed(u"absent"_s))), std::nullopt);
        QCOMPARE(awaitTask(storage.installed(u"a/b"_s)).error(), AIModelError(LocalAIError::Case::invalidManifest));
        QVERIFY(storage.clearCache());
        QVERIFY(QDir(storage.root() + u"/Cache"_s).isEmpty());
        QCOMPARE(*storage.usage(), AIStorageUsage{});
        QCOMPARE(LocalAIStorage::sizeOfFile(storage.root() + u"/missing"_s).value(), 0);
    }

    void freeSpaceFigures()
    {
        QCOMPARE(LocalAIStorage::requiredFreeSpace(10 * MiB, 3), 10 * MiB + 10 * MiB + 32 * MiB);
        QCOMPARE(LocalAIStorage::requiredFreeSpace(100 * MiB, 3), 100 * MiB + 12 * MiB + 32 * MiB);
        QCOMPARE(LocalAIStorage::requiredFreeSpace(100 * MiB, 0), 100 * MiB + 4 * MiB + 32 * MiB);
        QCOMPARE(LocalAIStorage::requiredFreeSpace(1000 * MiB, 100), 1000 * MiB + 256 * MiB + 32 * MiB);
        ModelFixture model;
        const LocalAIModelManifest manifest = model.manifest(u"https://releases.example"_s);
        const qint64 required = LocalAIStorage::requiredFreeSpace(manifest.downloadSize(), 1);
        for (auto [free, enough] : {std::pair{required, true}, {required - 1, false}}) {
            FailingTransport failing(URLErrorCode::badURL);
            LocalAIStorage storage(newRoot(), failing.make(), m_clock, [free = free] { return AIModelResult<qint64>(free); });
            auto result = awaitTask(storage.install(manifest, {1, 0}, std::make_shared<DownloadMeter>(), {}, ignoreProgress(), {}));
            QCOMPARE(result.error(), enough ? AIModelError::url(URLErrorCode::badURL) : AIModelError(LocalAIError::Case::insufficientStorage));
        }
    }

    void imports()
    {
        ModelFixture model;
        LocalAIModelManifest manifest = model.manifest(u"https://r.example"_s);
        for (auto &file : manifest.files)
            file.downloadURL.reset(), file.downloadPartSize.reset();
        const QString source = m_dir.filePath(u"picked"_s);
        QVERIFY(QDir().mkpath(source));
        for (auto [name, data] : {std::pair{u"a.bin"_s, model.a}, {u"b.bin"_s, model.b.left(model.b.size() - 1)}, {u"c.json"_s, model.c}}) {
            QFile f(source + u'/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        }
        LocalAIStorage storage(newRoot(), {}, m_clock, plenty());
        auto shortFile = awaitTask(storage.importModel(manifest, source, {}, ignoreProgress(), {}));
        QCOMPARE(shortFile.error(),
                 AIModelError(LocalAIError::verificationFailed(u"b.bin has the wrong size (8388607 bytes, the model's is 8388608)"_s)));
        QVERIFY(QDir(storage.root() + u"/Cache"_s).isEmpty());

        QFile b(source + u"/b.bin"_s);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write(model.b);
        b.close();
        bool unloaded = false;
        auto imported = awaitTask(storage.importModel(manifest, source, [&]() -> QCoro::Task<AIModelStatus> {
            unloaded = true;
            co_return {};
        }, ignoreProgress(), {}));
        QVERIFY(imported && unloaded);
        QVERIFY(*awaitTask(storage.installed(u"test-model"_s)));
        // An imported folder that gains an entry is no longer that model.
        QFile extra(imported->directory + u"/.DS_Store"_s);
        QVERIFY(extra.open(QIODevice::WriteOnly));
        extra.close();
        QCOMPARE(awaitTask(storage.installed(u"test-model"_s)).error(), AIModelError(LocalAIError::Case::invalidManifest));
    }

    // A build without the catalogue's digests: the student's own copy is named, sized, hashed,
    // checked by the loader and pinned, and every later check uses the pinned digests.
    void importPinsTheDigestsABuildLacks()
    {
        ModelFixture model;
        LocalAIModelManifest manifest = model.manifest(u"https://r.example"_s);
        manifest.files[0].sha256 = QString(64, u'0'); // a.bin's digest was not built in
        const QString source = m_dir.filePath(u"own-copy"_s);
        QVERIFY(QDir().mkpath(source));
        const auto put = [&](const QString &name, const QByteArray &data) {
            QFile f(source + u'/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        put(u"a.bin"_s, model.a);
        put(u"b.bin"_s, model.b);
        LocalAIStorage storage(newRoot(), {}, m_clock, plenty());
        const auto import = [&](LocalAIStorage::CheckFolder check = {}) {
            return awaitTask(storage.importModel(manifest, source, {}, ignoreProgress(), {}, std::move(check)));
        };
        QCOMPARE(import().error(), AIModelError(LocalAIError::verificationFailed(u"c.json is missing from the folder"_s)));
        QByteArray changed = model.c;
        changed[10] = char(changed[10] ^ 1);
        put(u"c.json"_s, changed);
        QCOMPARE(import().error(), AIModelError(LocalAIError::verificationFailed(u"c.json has different content from the model's"_s)));
        put(u"c.json"_s, model.c);
        // The loader's own check of the copy refuses what it cannot load.
        QString checked;
        const auto refused = import([&](QString folder) -> QCoro::Task<AIModelStatus> {
            checked = folder;
            co_return Failure{AIModelError(LocalAIError::verificationFailed(u"config.json is not an object"_s))};
        });
        QCOMPARE(refused.error(), AIModelError(LocalAIError::verificationFailed(u"config.json is not an object"_s)));
        QVERIFY(checked.startsWith(storage.root() + u"/Cache/model-import-"_s));
        QVERIFY(QDir(storage.root() + u"/Cache"_s).isEmpty());

        auto imported = import();
        QVERIFY2(imported, qPrintable(imported ? QString() : imported.error().userText()));
        QCOMPARE(imported->manifest.files[0].sha256, ModelFixture::sha256(model.a));
        QVERIFY(imported->manifest.containsSameArtifact(manifest)); // still the catalogue's model
        QVERIFY(!imported->manifest.hasUnsetDigests());
        auto again = awaitTask(storage.installed(manifest.id));
        QVERIFY(again && *again);
        QCOMPARE((*again)->manifest, imported->manifest);
        // Later loads verify against the pinned digest.
        QFile a(imported->directory + u"/a.bin"_s);
        QVERIFY(a.open(QIODevice::ReadWrite));
        a.seek(7);
        const char flipped = char(a.read(1).at(0) ^ 1);
        a.seek(7);
        a.write(&flipped, 1);
        a.close();
        QCOMPARE(awaitTask(storage.installed(manifest.id)).error(), AIModelError(LocalAIError::verificationFailed(u"a.bin"_s)));
    }

    void updateArchiveGate_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("allowed");
        const QString good = u"https://releases.example/ovenbrisk/tindrel/releases/download/v2.4/Tindrel.zip"_s;
        QTest::newRow("release archive") << good << qint64(1) << true;
        QTest::newRow("800 MiB") << good << qint64(838'860'800) << true;
        QTest::newRow("too large") << good << qint64(838'860'801) << false;
        QTest::newRow("empty") << good << qint64(0) << false;
        QTest::newRow("explicit port") << u"https://releases.example:443/ovenbrisk/tindrel/releases/download/v/T.zip"_s << qint64(1) << false;
        QTest::newRow("query") << good + u"?x=1"_s << qint64(1) << false;
        QTest::newRow("fragment") << good + u"#x"_s << qint64(1) << false;
        QTest::newRow("user") << u"https://me@releases.example/ovenbrisk/tindrel/releases/download/v/T.zip"_s << qint64(1) << false;
        QTest::newRow("http") << u"http://releases.example/ovenbrisk/tindrel/releases/download/v/T.zip"_s << qint64(1) << false;
        QTest::newRow("other host") << u"https://mirror.example/ovenbrisk/tindrel/releases/download/v/T.zip"_s << qint64(1) << false;
        QTest::newRow("ZIP") << u"https://releases.example/ovenbrisk/tindrel/releases/download/v/T.ZIP"_s << qint64(1) << false;
        QTest::newRow("other path") << u"https://releases.example/other/T.zip"_s << qint64(1) << false;
    }
    void updateArchiveGate()
    {
        QFETCH(QString, url);
        QFETCH(qint64, size);
        QFETCH(bool, allowed);
        QCOMPARE(LocalAIStorage::allowsUpdateArchive(QUrl(url), size, u"releases.example"_s), allowed);
    }

    void updateArchivesResumeAndAreDiscarded()
    {
        RangeTestServer server(fixtures);
        const QByteArray archive = ModelFixture::bytes(6 * MiB, 9);
        const QString path = u"/ovenbrisk/tindrel/releases/download/v2.4/Tindrel.zip"_s;
        server.publish(path, archive);
        // The gate asks for the release host without a port; the test host is the loopback one.
        LocalAIStorage storage(newRoot(), ModelFixture::transport(fixtures), m_clock, plenty(), u"127.0.0.1"_s);
        const QUrl url(server.origin() + path);
        QVERIFY(!storage.allowsUpdateArchive(url, archive.size())); // explicit port
        QUrl portless(u"https://127.0.0.1"_s + path);
        QVERIFY(storage.allowsUpdateArchive(portless, archive.size()));
        QCOMPARE(LocalAIStorage::updateArchiveName(portless, 5, u"2.4"_s).size(), 64);
        QVERIFY(LocalAIStorage::updateArchiveName(portless, 5, u"2.4"_s) != LocalAIStorage::updateArchiveName(portless, 5, u"2.5"_s));
        QCOMPARE(storage.discardDeliveredUpdateArchive(storage.root() + u"/Cache/"_s + QString(63, u'a') + u"/update.zip"_s).error(),
                 AIModelError(LocalAIError::Case::unsafeStorage));
        QCOMPARE(storage.discardDeliveredUpdateArchive(storage.root() + u"/Cache/"_s + QString(64, u'a') + u"/other.zip"_s).error(),
                 AIModelError(LocalAIError::Case::unsafeStorage));
        QCOMPARE(storage.discardDeliveredUpdateArchive(m_dir.filePath(QString(64, u'a') + u"/update.zip"_s)).error(),
                 AIModelError(LocalAIError::Case::unsafeStorage));
        QVERIFY(!awaitTask(storage.fetchUpdateArchive(url, archive.size(), u"2.4"_s, {2, 0}, nullptr, {})));
    }
};

// The child of the resume test: downloads the fixture model until the parent kills it.
static int downloadChild(const QStringList &arguments)
{
    const QString root = arguments.value(1);
    const QString origin = u"https://127.0.0.1:%1"_s.arg(arguments.value(2));
    LocalAIStorage storage(root, ModelFixture::transport(fixtures), std::make_shared<ManualClock>(), plenty());
    auto result = awaitTask(storage.install(ModelFixture().manifest(origin), {4, 0}, nullptr, {}, ignoreProgress(), {}));
    return result ? 0 : 1;
}

TINDREL_TEST_HELPER(tst_localaistorage_download, downloadChild)
TINDREL_TEST_MAIN(tst_localaistorage)

#include "tst_localaistorage.moc"
