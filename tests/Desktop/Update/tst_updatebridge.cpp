#include "TestMain.h"
#include "TestReleaseServer.h"

#include "Desktop/Update/MacUpdateDownloadBridge.h"
#include "Desktop/Update/UpdateArchiveStorage.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>

#include <limits>
#include <unistd.h>

namespace {

const QString releasePath = QStringLiteral("/ovenbrisk/tindrel/releases/download/v2.4.0/Tindrel-2.4.0.zip");

QByteArray archiveBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 4093) & 0xff);
    return bytes;
}

/** One client exchange: sends `request` (byte by byte when asked) and reads until the bridge closes. */
QByteArray exchange(quint16 port, const QByteArray &request, bool byteAtATime = false)
{
    QTcpSocket client;
    client.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    client.connectToHost(QHostAddress::LocalHost, port);
    if (!client.waitForConnected(5000))
        return "no connection";
    if (byteAtATime) {
        for (char c : request) {
            client.write(&c, 1);
            client.waitForBytesWritten(1000);
            QCoreApplication::processEvents();
        }
    } else {
        client.write(request);
    }
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    if (!QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 20000))
        return "still connected";
    received += client.readAll();
    return received;
}

} // namespace

class tst_updatebridge : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        QTemporaryDir folder;
        TestReleaseServer server;
        std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Date(800'000'000));
        std::shared_ptr<TypedDefaults> defaults;
        std::optional<qint64> available = std::numeric_limits<qint64>::max();
        MacUpdateDownloadBridge *bridge = nullptr;
        std::unique_ptr<MacUpdateDownloadBridge> owned;

        Fixture()
        {
            defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("defaults.ini")));
            defaults->setText(QStringLiteral("tindrel.modelDownloads.proxyMode"), QStringLiteral("direct"));
            owned = std::make_unique<MacUpdateDownloadBridge>(
                std::make_unique<UpdateArchiveStorage>(folder.filePath(QStringLiteral("Updates")), endpoints(), nullptr,
                                                       [this](const QString &) { return available; }),
                defaults, clock);
            bridge = owned.get();
        }
        UpdateEndpoints endpoints() const
        {
            UpdateEndpoints e;
            e.releaseHost = QStringLiteral("127.0.0.1");
            e.releasePort = server.port();
            e.extraCertificateAuthorities = TestReleaseServer::authority();
            return e;
        }
        QUrl archiveUrl() const { return server.url(releasePath); }
        QString routePath(const QUrl &route) const { return route.path(); }
        QByteArray get(const QUrl &route) const { return "GET " + route.path().toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }
        QString stagingFolder(qint64 size, const QString &version = QStringLiteral("2.4.0")) const
        {
            return bridge->storage().cacheFolder() + QLatin1Char('/') + UpdateArchiveStorage::stagingName(archiveUrl(), size, version);
        }
    };

private Q_SLOTS:
    void routesAreLoopbackAddressesWithFreshIdentifiers()
    {
        Fixture f;
        // Nothing listens until the first update is routed; that route opens the port.
        QVERIFY(!f.bridge->port());
        QVERIFY(f.bridge->route(f.archiveUrl(), 10, QStringLiteral("2.4.0")));
        QVERIFY(f.bridge->port());
        f.bridge->start(); // once only
        const auto first = f.bridge->route(f.archiveUrl(), 10, QStringLiteral("2.4.0"));
        const auto second = f.bridge->route(f.archiveUrl(), 10, QStringLiteral("2.4.0"));
        QVERIFY(first && second);
        const QRegularExpression form(QStringLiteral("^http://127\\.0\\.0\\.1:%1/[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}/update\\.zip$")
                                          .arg(*f.bridge->port()));
        QVERIFY2(form.match(first->toString()).hasMatch(), qPrintable(first->toString()));
        QVERIFY(first->path() != second->path());
        QCOMPARE(f.bridge->routedMeter()->read().total, 10);
        QCOMPARE(f.bridge->routedMeter()->read().parallelLimit, 64);
    }

    void refusedArchivesLeaveTheBridgeAlone_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<quint64>("length");
        const QString origin = QStringLiteral("https://127.0.0.1:%1");
        QTest::newRow("empty") << origin + releasePath << quint64(0);
        QTest::newRow("above 800 MiB") << origin + releasePath << quint64(838'860'801);
        QTest::newRow("beyond signed 64 bits") << origin + releasePath << (quint64(1) << 63);
        QTest::newRow("plain http") << QStringLiteral("http://127.0.0.1:%1") + releasePath << quint64(10);
        QTest::newRow("another host") << QStringLiteral("https://localhost:%1") + releasePath << quint64(10);
        QTest::newRow("another port") << QStringLiteral("https://127.0.0.1:1%1") + releasePath << quint64(10);
        QTest::newRow("user") << QStringLiteral("https://me@127.0.0.1:%1") + releasePath << quint64(10);
        QTest::newRow("query") << origin + releasePath + QStringLiteral("?x=1") << quint64(10);
        QTest::newRow("fragment") << origin + releasePath + QStringLiteral("#x") << quint64(10);
        QTest::newRow("not a zip") << origin + QStringLiteral("/ovenbrisk/tindrel/releases/download/v2/Tindrel.tar") << quint64(10);
        QTest::newRow("upper-case zip") << origin + QStringLiteral("/ovenbrisk/tindrel/releases/download/v2/Tindrel.ZIP") << quint64(10);
        QTest::newRow("outside releases") << origin + QStringLiteral("/ovenbrisk/other/Tindrel.zip") << quint64(10);
    }
    void refusedArchivesLeaveTheBridgeAlone()
    {
        QFETCH(QString, address);
        QFETCH(quint64, length);
        Fixture f;
        f.bridge->start();
        QVERIFY(f.bridge->route(f.archiveUrl(), 5, QStringLiteral("1")));
        const auto meter = f.bridge->routedMeter();
        QVERIFY(!f.bridge->route(QUrl(address.arg(f.server.port())), length, QStringLiteral("2.4.0")));
        QCOMPARE(f.bridge->routeCount(), 1);
        QCOMPARE(f.bridge->routedMeter(), meter);
    }

    void requestTable_data()
    {
        QTest::addColumn<QByteArray>("request"); // "%1" stands for the issued route path
        QTest::addColumn<bool>("byteAtATime");
        QTest::addColumn<QByteArray>("response"); // "200" for the archive
        QTest::newRow("GET") << QByteArray("GET %1 HTTP/1.1\r\nHost: x\r\n\r\n") << false << QByteArray("200");
        QTest::newRow("one byte at a time") << QByteArray("GET %1 HTTP/1.1\r\nHost: x\r\n\r\n") << true << QByteArray("200");
        QTest::newRow("leading empty lines, runs of spaces")
            << QByteArray("\r\n\r\nGET   %1  HTTP/1.0\r\n\r\n") << false << QByteArray("200");
        QTest::newRow("never issued") << QByteArray("GET /00000000-0000-0000-0000-000000000000/update.zip HTTP/1.1\r\n\r\n")
                                      << false << MacUpdateDownloadBridge::notFoundResponse;
        QTest::newRow("HEAD") << QByteArray("HEAD %1 HTTP/1.1\r\n\r\n") << false << MacUpdateDownloadBridge::unavailableResponse;
        QTest::newRow("two parts") << QByteArray("GET %1\r\n\r\n") << false << MacUpdateDownloadBridge::unavailableResponse;
        QTest::newRow("HTTP/2") << QByteArray("GET %1 HTTP/2\r\n\r\n") << false << MacUpdateDownloadBridge::unavailableResponse;
        QTest::newRow("oversize header")
            << QByteArray("GET %1 HTTP/1.1\r\nX-Padding: " + QByteArray(4100, 'a') + "\r\n\r\n") << false
            << MacUpdateDownloadBridge::unavailableResponse;
        QTest::newRow("closed before the blank line") << QByteArray("GET %1 HTTP/1.1\r\n") << false
                                                      << MacUpdateDownloadBridge::unavailableResponse;
    }
    void requestTable()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, byteAtATime);
        QFETCH(QByteArray, response);
        Fixture f;
        const QByteArray archive = archiveBytes(300'000);
        f.server.publish(releasePath, archive);
        f.bridge->start();
        const auto route = f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0"));
        QVERIFY(route);
        request.replace("%1", route->path().toLatin1());
        QByteArray received;
        if (request.endsWith("\r\n\r\n")) {
            received = exchange(*f.bridge->port(), request, byteAtATime);
        } else {
            // The client closes its side after the partial request.
            QTcpSocket client;
            client.connectToHost(QHostAddress::LocalHost, *f.bridge->port());
            QVERIFY(client.waitForConnected(5000));
            client.write(request);
            QVERIFY(client.waitForBytesWritten(5000));
            QTRY_COMPARE(f.bridge->connectionCount(), 1);
            client.disconnectFromHost();
            QTRY_COMPARE(f.bridge->connectionCount(), 0);
            // The bridge noticed the close: nothing is left to send to.
            response = {};
        }
        if (response == "200") {
            QCOMPARE(received, MacUpdateDownloadBridge::okHeader(archive.size()) + archive);
            QTRY_VERIFY(!QDir(f.stagingFolder(archive.size())).exists());
        } else {
            QCOMPARE(received, response);
        }
        QTRY_COMPARE(f.bridge->connectionCount(), 0);
    }

    void aRouteServesOneRequestAndTwoRoutesAreBothServed()
    {
        Fixture f;
        const QByteArray archive = archiveBytes(1000);
        f.server.publish(releasePath, archive);
        f.bridge->start();
        const auto first = f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0"));
        const auto second = f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0"));
        QCOMPARE(exchange(*f.bridge->port(), f.get(*first)), MacUpdateDownloadBridge::okHeader(1000) + archive);
        QCOMPARE(exchange(*f.bridge->port(), f.get(*second)), MacUpdateDownloadBridge::okHeader(1000) + archive);
        QVERIFY(f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0"))); // keeps the listener accepting
        QCOMPARE(exchange(*f.bridge->port(), f.get(*first)), MacUpdateDownloadBridge::notFoundResponse);
    }

    void idleClientIsCutOffAfterFiveSeconds()
    {
        Fixture f;
        f.bridge->start();
        QVERIFY(f.bridge->route(f.archiveUrl(), 10, QStringLiteral("2.4.0")));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, *f.bridge->port());
        QVERIFY(client.waitForConnected(5000));
        QTRY_COMPARE(f.bridge->connectionCount(), 1);
        f.clock->advance(4.9);
        QTest::qWait(0);
        QCOMPARE(client.state(), QAbstractSocket::ConnectedState);
        f.clock->advance(0.1);
        QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(client.readAll(), QByteArray());
        QTRY_COMPARE(f.bridge->connectionCount(), 0);
    }

    void aThirdConnectionIsRefusedAtOnce()
    {
        Fixture f;
        f.bridge->start();
        QTcpSocket unrouted;
        unrouted.connectToHost(QHostAddress::LocalHost, *f.bridge->port());
        QTRY_COMPARE(unrouted.state(), QAbstractSocket::UnconnectedState);

        QVERIFY(f.bridge->route(f.archiveUrl(), 10, QStringLiteral("2.4.0")));
        QTcpSocket clients[3];
        for (int i = 0; i < 2; ++i)
            clients[i].connectToHost(QHostAddress::LocalHost, *f.bridge->port());
        QTRY_COMPARE(f.bridge->connectionCount(), 2);
        clients[2].connectToHost(QHostAddress::LocalHost, *f.bridge->port());
        QTRY_COMPARE(clients[2].state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(clients[0].state(), QAbstractSocket::ConnectedState);
        QCOMPARE(clients[1].state(), QAbstractSocket::ConnectedState);
        QCOMPARE(f.bridge->connectionCount(), 2);
    }

    // Another account on the machine cannot hold the two slots: its connection is closed at once,
    // while ours are still served.
    void aConnectionOfAnotherUserIsClosedAtOnce()
    {
        if (::getuid() != 0)
            QSKIP("needs root to connect as another user (setpriv --reuid=nobody)");
        Fixture f;
        f.bridge->start();
        QVERIFY(f.bridge->route(f.archiveUrl(), 10, QStringLiteral("2.4.0")));
        QProcess intruder;
        intruder.setStandardErrorFile(QProcess::nullDevice()); // cat reports the reset
        // Holds the connection open until the bridge closes it, then says so.
        intruder.start(QStringLiteral("setpriv"),
                       {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                        QStringLiteral("bash"), QStringLiteral("-c"),
                        QStringLiteral("exec 3<>/dev/tcp/127.0.0.1/%1 && echo connected && cat <&3; echo closed")
                            .arg(*f.bridge->port())});
        QSignalSpy ended(f.bridge, &MacUpdateDownloadBridge::connectionEnded);
        QTRY_COMPARE_WITH_TIMEOUT(intruder.state(), QProcess::NotRunning, 20000);
        QCOMPARE(intruder.readAllStandardOutput(), QByteArray("connected\nclosed\n"));
        QCOMPARE(f.bridge->connectionCount(), 0);
        QCOMPARE(ended.size(), 0); // refused before any handler ran
        QCOMPARE(f.bridge->routeCount(), 1);

        QTcpSocket own;
        own.connectToHost(QHostAddress::LocalHost, *f.bridge->port());
        QTRY_COMPARE(f.bridge->connectionCount(), 1);
    }

    void theKernelTableNamesTheClientsAccount()
    {
        QTemporaryDir folder;
        QFile table(folder.filePath(QStringLiteral("tcp")));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
                    "   0: 0100007F:A000 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 1\n"
                    "   1: 0100007F:A000 0100007F:D431 01 00000000:00000000 00:00000000 00000000     0        0 2\n"
                    "   2: 0100007F:D431 0100007F:A000 01 00000000:00000000 00:00000000 00000000 65534        0 3\n");
        table.close();
        QCOMPARE(MacUpdateDownloadBridge::connectionOwner(0xD431, 0xA000, table.fileName()), std::optional<uint>(65534));
        QCOMPARE(MacUpdateDownloadBridge::connectionOwner(0xD432, 0xA000, table.fileName()), std::optional<uint>());
    }

    void theAnswerWaitsForTheWholeArchiveAndAClientThatGivesUpStopsIt()
    {
        Fixture f;
        const QByteArray archive = archiveBytes(9 * 1024 * 1024);
        f.server.publish(releasePath, archive);
        f.server.hold = true;
        f.bridge->start();
        const auto route = f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0"));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, *f.bridge->port());
        QVERIFY(client.waitForConnected(5000));
        client.write(f.get(*route));
        QTRY_VERIFY(f.server.waiting() > 0);
        QTest::qWait(50);
        QCOMPARE(client.bytesAvailable(), 0);
        client.abort();
        QTRY_COMPARE(f.bridge->connectionCount(), 0);
        QVERIFY(QDir(f.stagingFolder(archive.size())).exists());
        f.server.release();
    }

    void aFailedDownloadStaysStagedAndTheNextRouteResumesIt()
    {
        Fixture f;
        const QByteArray archive = archiveBytes(9 * 1024 * 1024); // three chunks
        f.server.publish(releasePath, archive);
        f.server.failingRanges = {4 * 1024 * 1024};
        f.defaults->setInteger(QStringLiteral("tindrel.modelDownloads.connections"), 1);
        f.bridge->start();
        auto route = f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0"));
        QCOMPARE(exchange(*f.bridge->port(), f.get(*route)), MacUpdateDownloadBridge::unavailableResponse);
        QVERIFY(QDir(f.stagingFolder(archive.size())).exists());
        const qint64 servedBefore = f.server.bytesServed;
        QCOMPARE(servedBefore, 4 * 1024 * 1024);

        f.server.failingRanges.clear();
        route = f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0"));
        QCOMPARE(exchange(*f.bridge->port(), f.get(*route)), MacUpdateDownloadBridge::okHeader(archive.size()) + archive);
        QCOMPARE(f.server.bytesServed - servedBefore, archive.size() - 4 * 1024 * 1024);
        QVERIFY(!QDir(f.stagingFolder(archive.size())).exists());
    }

    void notEnoughFreeSpaceAnswers503()
    {
        Fixture f;
        const QByteArray archive = archiveBytes(1000);
        f.server.publish(releasePath, archive);
        f.available = UpdateArchiveStorage::requiredFreeSpace(1000, 0) - 1;
        f.bridge->start();
        auto route = f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0"));
        QCOMPARE(exchange(*f.bridge->port(), f.get(*route)), MacUpdateDownloadBridge::unavailableResponse);
        QCOMPARE(f.server.requests, 0);
        f.available = UpdateArchiveStorage::requiredFreeSpace(1000, 0);
        route = f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0"));
        QCOMPARE(exchange(*f.bridge->port(), f.get(*route)), MacUpdateDownloadBridge::okHeader(1000) + archive);
    }

    void cancellingDiscardsThePartialArchiveBeforeNewRoutes()
    {
        Fixture f;
        const QByteArray archive = archiveBytes(9 * 1024 * 1024);
        f.server.publish(releasePath, archive);
        f.bridge->start();
        f.bridge->cancelSession(); // nothing routed yet: nothing changes
        QVERIFY(!f.bridge->isDiscarding());

        f.defaults->setInteger(QStringLiteral("tindrel.modelDownloads.connections"), 1);
        const auto route = f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0"));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, *f.bridge->port());
        QVERIFY(client.waitForConnected(5000));
        client.write(f.get(*route));
        QTRY_VERIFY(f.server.requests >= 1);
        f.server.hold = true;
        QTRY_VERIFY(f.server.waiting() > 0); // the first chunk is saved, the next waits
        QVERIFY(QDir(f.stagingFolder(archive.size())).exists());

        QSignalSpy discarded(f.bridge, &MacUpdateDownloadBridge::discardFinished);
        f.bridge->cancelDownloadAndDiscard();
        QVERIFY(f.bridge->isDiscarding());
        QVERIFY(!f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0")));
        QTRY_COMPARE(discarded.size(), 1);
        QVERIFY(!QDir(f.stagingFolder(archive.size())).exists());
        QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
        QVERIFY(f.bridge->route(f.archiveUrl(), archive.size(), QStringLiteral("2.4.0")));
        f.server.release();
    }

    void stagingNamesAndFreeSpace()
    {
        const QUrl url(QStringLiteral("https://github.com") + releasePath);
        const QString name = UpdateArchiveStorage::stagingName(url, 100, QStringLiteral("2.4.0"));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(name).hasMatch());
        QCOMPARE(name, QString::fromLatin1(QCryptographicHash::hash("2.4.0\n100\n" + url.toEncoded(), QCryptographicHash::Sha256).toHex()));
        QCOMPARE(UpdateArchiveStorage::stagingName(url, 100, QStringLiteral("2.4.0")), name);
        QVERIFY(UpdateArchiveStorage::stagingName(url, 100, QStringLiteral("2.4.1")) != name);
        QVERIFY(UpdateArchiveStorage::stagingName(url, 101, QStringLiteral("2.4.0")) != name);
        constexpr qint64 mib = 1024 * 1024;
        QCOMPARE(UpdateArchiveStorage::requiredFreeSpace(100 * mib, 0), 332 * mib);
        QCOMPARE(UpdateArchiveStorage::requiredFreeSpace(100 * mib, 60 * mib), 212 * mib);
    }

    void onlyAStagedArchiveIsDiscarded()
    {
        QTemporaryDir folder;
        UpdateArchiveStorage storage(folder.path(), {});
        const QString good = storage.cacheFolder() + QLatin1Char('/') + QString(64, QLatin1Char('a'));
        const QString shortName = storage.cacheFolder() + QLatin1Char('/') + QString(63, QLatin1Char('a'));
        const QString elsewhere = folder.filePath(QString(64, QLatin1Char('a')));
        for (const QString &dir : {good, shortName, elsewhere})
            QVERIFY(QDir().mkpath(dir));
        QCOMPARE(storage.discardDeliveredUpdateArchive(shortName + QStringLiteral("/update.zip")).error(), UpdateArchiveError::unsafeStorage);
        QCOMPARE(storage.discardDeliveredUpdateArchive(good + QStringLiteral("/other.zip")).error(), UpdateArchiveError::unsafeStorage);
        QCOMPARE(storage.discardDeliveredUpdateArchive(elsewhere + QStringLiteral("/update.zip")).error(), UpdateArchiveError::unsafeStorage);
        QCOMPARE(storage.discardDeliveredUpdateArchive(storage.cacheFolder() + QStringLiteral("/../") + QString(64, QLatin1Char('a')) + QStringLiteral("/update.zip")).error(),
                 UpdateArchiveError::unsafeStorage);
        QVERIFY(QDir(shortName).exists() && QDir(elsewhere).exists());
        QVERIFY(storage.discardDeliveredUpdateArchive(good + QStringLiteral("/update.zip")));
        QVERIFY(!QDir(good).exists());
    }
};

TINDREL_TEST_MAIN(tst_updatebridge)
#include "tst_updatebridge.moc"
