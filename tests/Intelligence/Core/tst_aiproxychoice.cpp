// The proxy route of calls that carry a key: the student's direct or custom choice, else the
// system's settings, and never a listener found by probing local ports.
#include "FakeAIBackends.h"
#include "LoopbackChatServer.h"
#include "ProxyStandIn.h"
#include "TestMain.h"

#include "Intelligence/Core/AIDownloadProxyChoice.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>

using namespace Qt::StringLiterals;
using Reply = LoopbackChatServer::Reply;

class tst_aiproxychoice : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;

    std::unique_ptr<TypedDefaults> defaults(const QString &mode, const QString &custom = {})
    {
        auto d = std::make_unique<TypedDefaults>(m_dir.filePath(u"d%1.ini"_s.arg(++m_count)));
        if (!mode.isEmpty())
            d->setText(u"tindrel.modelDownloads.proxyMode"_s, mode);
        if (!custom.isEmpty())
            d->setText(u"tindrel.modelDownloads.customProxyURL"_s, custom);
        return d;
    }

    /** One keyed call to a remote host that may use the proxy; the host itself is never reached. */
    static OpenAICompatibleClient::Call keyedCall()
    {
        OpenAICompatibleClient::Call c;
        c.request = AIRequest(u"Be brief."_s, u"Hello"_s, 50);
        c.baseURL = u"https://api.example.invalid/v1"_s;
        c.modelName = u"test-model"_s;
        c.apiKey = u"sk-secret"_s;
        c.displayName = u"Remote"_s;
        c.usesProxy = true;
        return c;
    }

private Q_SLOTS:
    void decision_data()
    {
        QTest::addColumn<QString>("mode"); // empty: never set
        QTest::addColumn<QString>("custom");
        QTest::addColumn<int>("type"); // -1: the system's settings apply
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("never set") << QString() << QString() << -1 << QString() << 0;
        QTest::newRow("automatic") << u"automatic"_s << u"127.0.0.1:9000"_s << -1 << QString() << 0;
        QTest::newRow("unknown mode") << u"sideways"_s << QString() << -1 << QString() << 0;
        QTest::newRow("direct") << u"direct"_s << u"127.0.0.1:9000"_s << int(QNetworkProxy::NoProxy) << QString() << 0;
        QTest::newRow("custom http") << u"custom"_s << u"  proxy.school.example:3128\n"_s << int(QNetworkProxy::HttpProxy)
                                     << u"proxy.school.example"_s << 3128;
        QTest::newRow("custom socks, default port") << u"custom"_s << u"socks5://10.0.0.2"_s
                                                    << int(QNetworkProxy::Socks5Proxy) << u"10.0.0.2"_s << 1080;
        QTest::newRow("custom unusable") << u"custom"_s << u"http://"_s << -1 << QString() << 0;
        QTest::newRow("custom with a password") << u"custom"_s << u"http://me:pw@proxy.example:8080"_s << -1 << QString() << 0;
    }
    void decision()
    {
        QFETCH(QString, mode);
        QFETCH(QString, custom);
        QFETCH(int, type);
        QFETCH(QString, host);
        QFETCH(int, port);
        const auto d = defaults(mode, custom);
        const auto proxy = AIDownloadProxyChoice(d.get()).configuredProxy();
        QCOMPARE(proxy.has_value(), type >= 0);
        if (!proxy)
            return;
        QCOMPARE(int(proxy->type()), type);
        QCOMPARE(proxy->hostName(), host);
        QCOMPARE(int(proxy->port()), port);
    }

    void aProbedListenerNeverCarriesAKey()
    {
        // A proxy program of our own on the loopback: the downloads take it, keyed calls do not.
        const ProxyStandIn listener;
        const auto d = defaults(u"automatic"_s);
        const DownloadProxyResolver::Surroundings around{QProcessEnvironment(), {{listener.port(), u"Local HTTP Proxy"_s}}};
        const auto downloads = DownloadProxyResolver::resolve(*d, around);
        QVERIFY(downloads.proxy);
        QCOMPARE(downloads.proxy->port(), listener.port());
        const AIDownloadProxyChoice choice(d.get(), around);
        QCOMPARE(choice.configuredProxy(), std::nullopt);
        QCOMPARE(aiWait(choice.downloadProxy())->port(), listener.port());
    }

    void keyedCallsGoThroughTheChosenProxy_data()
    {
        QTest::addColumn<bool>("custom"); // false: automatic, with the system's proxy in the environment
        QTest::newRow("custom") << true;
        QTest::newRow("system") << false;
    }
    void keyedCallsGoThroughTheChosenProxy()
    {
        QFETCH(bool, custom);
        LoopbackChatServer proxy;
        proxy.enqueue(Reply::json("{}", 403)); // refuses the tunnel: the remote host is never reached
        const QString address = u"http://127.0.0.1:%1"_s.arg(proxy.port());
        const auto d = custom ? defaults(u"custom"_s, address) : defaults(u"automatic"_s);
        const QByteArray saved = qgetenv("https_proxy");
        if (!custom)
            qputenv("https_proxy", address.toUtf8());
        AIDownloadProxyChoice choice(d.get());
        AITestBackends backends;
        OpenAICompatibleClient client(&backends.clock, &backends.telemetry, &choice);
        const auto reply = aiWait(client.generate(keyedCall()));
        if (!custom)
            saved.isNull() ? qunsetenv("https_proxy") : qputenv("https_proxy", saved);
        QVERIFY(!reply);
        QCOMPARE(proxy.received().size(), 1);
        QCOMPARE(proxy.received()[0].method, QByteArray("CONNECT"));
        QCOMPARE(proxy.received()[0].path, QByteArray("api.example.invalid:443"));
        QVERIFY(!proxy.received()[0].headers.contains("authorization"));
    }
};

TINDREL_TEST_MAIN(tst_aiproxychoice)
#include "tst_aiproxychoice.moc"
