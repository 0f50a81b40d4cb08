#include "EventLoopWait.h"
#include "ProxyStandIn.h"
#include "TestMain.h"

#include "Intelligence/Models/DownloadMonitor.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Intelligence/Models/LocalAIDownloadPolicy.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QTcpServer>

#include <unistd.h>

using namespace Qt::StringLiterals;

class tst_downloadsettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    std::unique_ptr<TypedDefaults> defaults(const QString &mode = {}, const QString &custom = {})
    {
        static int n = 0;
        auto d = std::make_unique<TypedDefaults>(m_folder.filePath(u"defaults-%1.ini"_s.arg(++n)));
        if (!mode.isEmpty())
            d->setText(u"tindrel.modelDownloads.proxyMode"_s, mode);
        if (!custom.isNull())
            d->setText(u"tindrel.modelDownloads.customProxyURL"_s, custom);
        return d;
    }

private Q_SLOTS:
    void proxyDecisions_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<QString>("environment"); // https_proxy
        QTest::addColumn<QString>("summary");
        QTest::addColumn<int>("type"); // QNetworkProxy::ProxyType, -1 for none
        QTest::newRow("direct") << "direct" << "" << "http://10.0.0.1:3128" << "direct" << int(QNetworkProxy::NoProxy);
        QTest::newRow("custom host and port") << "custom" << "127.0.0.1:7890" << "" << "http://127.0.0.1:7890" << int(QNetworkProxy::HttpProxy);
        QTest::newRow("custom socks without port") << "custom" << " socks5://proxy.lan " << "" << "socks5://proxy.lan:1080" << int(QNetworkProxy::Socks5Proxy);
        QTest::newRow("custom https on 8443") << "custom" << "https://proxy.lan:8443" << "" << "http://proxy.lan:8443" << int(QNetworkProxy::HttpProxy);
        QTest::newRow("custom port 0") << "custom" << "http://proxy.lan:0" << "" << "system" << -1;
        QTest::newRow("custom port 70000") << "custom" << "http://proxy.lan:70000" << "" << "system" << -1;
        QTest::newRow("custom spaces") << "custom" << "   " << "" << "system" << -1;
        QTest::newRow("custom with credentials") << "custom" << "http://me:secret@proxy.lan:8080" << "" << "system" << -1;
        QTest::newRow("automatic from the environment") << "" << "" << "http://10.0.0.1:3128" << "http://10.0.0.1:3128 (env)" << int(QNetworkProxy::HttpProxy);
        QTest::newRow("unknown mode counts as automatic") << "sometimes" << "" << "http://10.0.0.1:3128" << "http://10.0.0.1:3128 (env)" << int(QNetworkProxy::HttpProxy);
        QTest::newRow("automatic with nothing") << "automatic" << "" << "" << "direct" << -1;
    }
    void proxyDecisions()
    {
        QFETCH(QString, mode);
        QFETCH(QString, custom);
        QFETCH(QString, environment);
        QFETCH(QString, summary);
        QFETCH(int, type);
        QProcessEnvironment env;
        if (!environment.isEmpty())
            env.insert(u"https_proxy"_s, environment);
        const auto decision = DownloadProxyResolver::resolve(*defaults(mode, custom), env, {});
        QCOMPARE(decision.summary, summary);
        QCOMPARE(decision.proxy ? int(decision.proxy->type()) : -1, type);
    }

    void aLocalProxyIsUsedOnlyWhenItIsOurOwn()
    {
        const ProxyStandIn proxy;
        const quint16 port = proxy.port();
        QCOMPARE(DownloadProxyResolver::listeningSocketOwner(port), std::optional<uint>(::getuid()));
        const auto ours = DownloadProxyResolver::resolve(*defaults(), {}, {{port, u"Surge"_s}});
        QCOMPARE(ours.summary, u"127.0.0.1:%1 (Surge)"_s.arg(port));
        QCOMPARE(ours.proxy->port(), port);

        // A program that only takes connections (here: one whose thread is blocked in the probe)
        // is no proxy a download could go through, and the route shown says so.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        const auto none = DownloadProxyResolver::resolve(*defaults(), {}, {{silent.serverPort(), u"Clash / Stash"_s}});
        QCOMPARE(none.summary, u"direct"_s);
        QCOMPARE(none.proxy, std::nullopt);

        // The same port as another account's listener, as the kernel's table would show it.
        QFile table(m_folder.filePath(u"tcp"_s));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n");
        table.write("   0: 0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0')
                    + " 00000000:0000 0A 00000000:00000000 00:00000000 00000000  4242        0 12345 1\n");
        table.close();
        QCOMPARE(DownloadProxyResolver::listeningSocketOwner(port, {table.fileName()}), std::optional<uint>(4242));
        QCOMPARE(DownloadProxyResolver::listeningSocketOwner(port + 1, {table.fileName()}), std::nullopt);
    }

    void loopbackHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        for (const char *host : {"127.0.0.1", "127.8.9.10", "::1", "[::1]", "localhost", "LOCALHOST", "api.localhost", "localhost."})
            QTest::newRow(host) << QString::fromLatin1(host) << true;
        for (const char *host : {"128.0.0.1", "10.0.0.1", "::2", "localhost.example", "mylocalhost", ""})
            QTest::newRow(*host ? host : "empty") << QString::fromLatin1(host) << false;
    }
    void loopbackHosts()
    {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(DownloadProxyResolver::isLoopbackHost(host), loopback);
    }

    void loopbackNeverGoesThroughAProxy_data()
    {
        QTest::addColumn<bool>("chosen"); // false: none chosen, the system's (the environment's) applies
        QTest::newRow("chosen proxy") << true;
        QTest::newRow("environment proxy") << false;
    }
    void loopbackNeverGoesThroughAProxy()
    {
        QFETCH(bool, chosen);
        const ProxyStandIn proxy;
        const ProxyStandIn server; // the loopback service; its 403 is its answer
        const QByteArray saved = qgetenv("http_proxy");
        qputenv("http_proxy", proxy.address().toUtf8());
        QNetworkAccessManager network;
        DownloadProxyResolver::route(network, chosen ? std::optional(QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, proxy.port()))
                                                     : std::nullopt);
        const auto fetch = [&network](const QString &url) {
            std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
            if (!EventLoopWait::until([&] { return reply->isFinished(); }, 5000))
                return -1;
            return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        };
        const int local = fetch(u"http://127.0.0.1:%1/page"_s.arg(server.port()));
        const int remote = fetch(u"http://tindrel-test.invalid/page"_s);
        saved.isNull() ? qunsetenv("http_proxy") : qputenv("http_proxy", saved);
        QCOMPARE(local, 403);
        QCOMPARE(server.lines(), QList<QByteArray>{"GET /page HTTP/1.1"});
        // Every other host takes the proxy.
        QCOMPARE(remote, 403);
        QCOMPARE(proxy.lines(), QList<QByteArray>{"GET http://tindrel-test.invalid/page HTTP/1.1"});
    }

    void policy_data()
    {
        QTest::addColumn<QVariant>("parallel");
        QTest::addColumn<QVariant>("connections");
        QTest::addColumn<int>("expected");
        QTest::newRow("nothing stored") << QVariant() << QVariant() << 64;
        QTest::newRow("parallel off") << QVariant(false) << QVariant(32) << 1;
        QTest::newRow("zero") << QVariant(true) << QVariant(0) << 1;
        QTest::newRow("above the ceiling") << QVariant() << QVariant(500) << 64;
        QTest::newRow("eight") << QVariant() << QVariant(8) << 8;
    }
    void policy()
    {
        QFETCH(QVariant, parallel);
        QFETCH(QVariant, connections);
        QFETCH(int, expected);
        auto d = defaults();
        if (parallel.isValid())
            d->setBoolean(u"tindrel.modelDownloads.parallel"_s, parallel.toBool());
        if (connections.isValid())
            d->setInteger(u"tindrel.modelDownloads.connections"_s, connections.toInt());
        const auto policy = LocalAIDownloadPolicy::configured(*d);
        QCOMPARE(policy.connections, expected);
        QCOMPARE(policy.retries, 4);
    }

    void monitorSpeedsAndEstimates()
    {
        auto clock = std::make_shared<ManualClock>(Date(1000));
        DownloadMonitor monitor(clock);
        auto meter = std::make_shared<DownloadMeter>();
        // A resumed download: 300 bytes were saved before any byte arrived.
        meter->setProgress(300, 10'300);
        monitor.start(meter);
        QVERIFY(monitor.running());
        meter->receive(1000);
        clock->advance(1);
        QCOMPARE(monitor.bytesPerSecond(), 1000);
        QCOMPARE(monitor.smoothedBytesPerSecond(), 1000.0);
        QCOMPARE(monitor.estimatedRemainingSeconds(), std::nullopt); // below 1,024 bytes a second
        meter->receive(2000);
        clock->advance(1);
        QCOMPARE(monitor.smoothedBytesPerSecond(), 1350.0);
        // done = 300 + 3000 of 10,300
        QCOMPARE(*monitor.estimatedRemainingSeconds(), 7000.0 / 1350.0);
        meter->setProgress(10'300, 10'300);
        clock->advance(1);
        QCOMPARE(*monitor.estimatedRemainingSeconds(), 0.0);
        QCOMPARE(monitor.samples().size(), 3);
        monitor.finish(meter);
        QVERIFY(!monitor.running());
        QCOMPARE(monitor.bytesPerSecond(), 0);
        QCOMPARE(monitor.estimatedRemainingSeconds(), std::nullopt);
        QCOMPARE(monitor.samples().size(), 3);
        clock->advance(5);
        QCOMPARE(monitor.samples().size(), 3); // no sampling after the finish
    }

    void meterCounts()
    {
        DownloadMeter meter;
        meter.receive(-5);
        meter.endRequest();
        meter.setLimit(0);
        meter.setProgress(100, 200);
        const auto reading = meter.read();
        QCOMPARE(reading, (DownloadMeter::Reading{0, 100, 200, 0, 0}));
        QCOMPARE(DownloadMeter::capped(~quint64(0)), std::numeric_limits<qint64>::max());
    }
};

TINDREL_TEST_MAIN(tst_downloadsettings)
#include "tst_downloadsettings.moc"
