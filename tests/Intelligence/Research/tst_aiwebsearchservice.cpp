// The web search against every source on a loopback server: the keyed services one after
// another (keys from the keyring, the Google key in a header), the public sources all at once
// with the Chinese switch, the could-not-reach flag, and a query that cleans to nothing.
#include "EndlessService.h"
#include "EventLoopWait.h"
#include "FakeAIBackends.h"
#include "ProxyStandIn.h"
#include "RoutedWebServer.h"
#include "TestMain.h"
#include "Utf8Literal.h"

#include "Intelligence/Core/AIDownloadProxyChoice.h"
#include "Intelligence/Research/AIWebSearchService.h"
#include "Intelligence/Research/AIWebSearchSettings.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QScopeGuard>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>

#include <atomic>

namespace {

const QByteArray googleBody = "{\"items\":[{\"title\":\"G1\",\"link\":\"https://g.org/1\",\"snippet\":\"google result one\"},"
            "{\"title\":\"G2\",\"link\":\"https://g.org/1/\",\"snippet\":\"google result two\"},{\"title\":\"G3\",\"link\":\"https://g.org/3\",\"snippet\":\"google result three\"}]}";
const QByteArray wikipediaBody = "{\"query\":{\"pages\":{\"1\":{\"index\":1,\"title\":\"Osmosis\",\"extract\":\"Osmosis moves water across membranes.\","
            "\"fullurl\":\"https://en.wikipedia.org/wiki/Osmosis\"}}}}";
const QByteArray bingBody = "<rss><channel><item><title>Osmosis in cells</title><link>https://bing.example/o</link>"
                            "<description>Osmosis explained for students</description></item></channel></rss>";

struct Fixture
{
    AITestBackends backends;
    RoutedWebServer server;
    AIWebSearchEndpoints endpoints;
    std::unique_ptr<AIWebSearchService> service;

    Fixture()
    {
        backends.defaults->setText(QStringLiteral("tindrel.modelDownloads.proxyMode"), QStringLiteral("direct"));
        endpoints.google = server.base("/google");
        endpoints.tavily = server.base("/tavily");
        endpoints.brave = server.base("/brave");
        endpoints.wikipedia = server.base("/wiki-%1");
        endpoints.baiduBaike = server.base("/baike");
        endpoints.duckDuckGo = server.base("/ddg");
        endpoints.openAlex = server.base("/openalex");
        endpoints.bingChina = server.base("/bing-cn");
        endpoints.bingInternational = server.base("/bing");
        endpoints.googleNews = server.base("/news");
        service = std::make_unique<AIWebSearchService>(backends.defaults.get(), &backends.keychain, endpoints);
    }
    void key(const QString &name, const QString &value) { backends.memorySecrets.items.insert(name, value); }
    AIWebSearchOutcome search(const QString &query) { return aiWait(service->search(query)); }
    void allPublicSourcesDown()
    {
        for (const char *p : {"/bing-cn", "/bing", "/news", "/wiki-", "/baike", "/ddg", "/openalex"})
            server.route(p, {200, {}, true});
    }
};
} // namespace

class tst_aiwebsearchservice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en")}); }

    void anEmptyQuerySendsNothing()
    {
        Fixture f;
        const AIWebSearchOutcome out = f.search(u("/web "));
        QVERIFY(out.query.isEmpty());
        QVERIFY(out.sources.isEmpty());
        QVERIFY(!out.unreachable);
        QVERIFY(f.server.received().isEmpty());
    }

    void googleAnswersFirstWithItsKeyInAHeader()
    {
        Fixture f;
        f.key(AIWebSearchSettings::googleAPIKey, u("  g-secret  "));
        f.key(AIWebSearchSettings::googleCX, u("engine"));
        f.server.route("/google", {200, googleBody});
        const AIWebSearchOutcome out = f.search(u("Please explain osmosis?"));
        QCOMPARE(out.query, u("osmosis"));
        QCOMPARE(out.sources.size(), 2); // two share an address
        QCOMPARE(out.sources[0].provider, u("Google"));
        QCOMPARE(f.server.received().size(), 1);
        const RoutedWebServer::Received &r = f.server.received().first();
        QCOMPARE(r.path, QByteArray("/google/customsearch/v1"));
        QCOMPARE(r.headers.value("x-goog-api-key"), QByteArray("g-secret"));
        QVERIFY(!r.query.hasQueryItem(u("key")));
        QCOMPARE(r.query.queryItemValue(u("cx"), QUrl::FullyDecoded), u("engine"));
        QCOMPARE(r.query.queryItemValue(u("num"), QUrl::FullyDecoded), u("4"));
        QVERIFY(r.headers.value("user-agent").startsWith("Tindrel/"));
        QVERIFY(r.headers.value("user-agent").endsWith("(Linux; Local Study Assistant)"));
    }

    // Google without an engine is skipped, Tavily fails, Brave yields only noise: the public sources answer.
    void unusableKeyedServicesFallThrough()
    {
        Fixture f;
        f.key(AIWebSearchSettings::googleAPIKey, u("g"));
        f.key(AIWebSearchSettings::googleCX, u("   "));
        f.key(AIWebSearchSettings::tavilyAPIKey, u("t-secret"));
        f.key(AIWebSearchSettings::braveAPIKey, u("b-secret"));
        f.server.route("/tavily", {401, "{}"});
        f.server.route("/brave", {200, "{\"web\":{\"results\":[{\"title\":\"Log in\",\"url\":\"https://x.org\",\"description\":\"please log in now\"}]}}"});
        f.server.route("/wiki-en", {200, wikipediaBody});
        f.server.route("/bing", {200, bingBody});
        const AIWebSearchOutcome out = f.search(u("osmosis"));
        QVERIFY(f.server.receivedAt("/google").isEmpty());
        const auto tavily = f.server.receivedAt("/tavily");
        QCOMPARE(tavily.size(), 1);
        QCOMPARE(tavily.first().method, QByteArray("POST"));
        const QJsonObject body = QJsonDocument::fromJson(tavily.first().body).object();
        QCOMPARE(body.value(u("api_key")).toString(), u("t-secret"));
        QCOMPARE(body.value(u("max_results")).toInt(), 4);
        QCOMPARE(f.server.receivedAt("/brave").first().headers.value("x-subscription-token"), QByteArray("b-secret"));
        QCOMPARE(out.sources.size(), 2);
        QCOMPARE(out.sources[0].title, u("Osmosis")); // Wikipedia's reference site outranks Bing
        QVERIFY(!out.unreachable);
        // Six public sources for a query without Chinese or Japanese characters.
        QCOMPARE(f.server.received().size(), 2 + 6);
        QVERIFY(f.server.receivedAt("/baike").isEmpty());
        QCOMPARE(f.server.receivedAt("/news").first().query.queryItemValue(u("hl"), QUrl::FullyDecoded), u("en-US"));
    }

    void chineseQueriesAskEightSources()
    {
        Fixture f;
        f.server.route("/baike", {200, "{\"title\":\"渗透\",\"abstract\":\"渗透是水分子穿过半透膜的现象\",\"url\":\"http://baike.baidu.com/item/a\"}"});
        const AIWebSearchOutcome out = f.search(u("渗透作用"));
        QCOMPARE(f.server.received().size(), 8);
        QCOMPARE(f.server.receivedAt("/wiki-zh").size(), 1);
        const auto news = f.server.receivedAt("/news").first().query;
        QCOMPARE(news.queryItemValue(u("ceid"), QUrl::FullyDecoded), u("CN:zh-Hans"));
        QCOMPARE(f.server.receivedAt("/baike").first().query.queryItemValue(u("bk_key"), QUrl::FullyDecoded), u("渗透作用"));
        QCOMPARE(out.sources.size(), 1);
        QCOMPARE(out.sources[0].url, u("https://baike.baidu.com/item/a"));
    }

    void unreachableOnlyWhenNoPublicSourceAnswers()
    {
        Fixture f;
        f.allPublicSourcesDown();
        AIWebSearchOutcome out = f.search(u("osmosis"));
        QVERIFY(out.sources.isEmpty());
        QVERIFY(out.unreachable);
        // One source answering with nothing usable still counts as reached.
        f.server.route("/ddg", {200, "{}"});
        out = f.search(u("osmosis"));
        QVERIFY(out.sources.isEmpty());
        QVERIFY(!out.unreachable);
    }

    void oldDefaultsKeysMoveIntoTheKeyring()
    {
        Fixture f;
        f.backends.defaults->setText(AIWebSearchSettings::braveAPIKey, u("from-defaults"));
        QCOMPARE(aiWait(AIWebSearchSettings::trimmedKey(AIWebSearchSettings::braveAPIKey, f.backends.defaults.get(),
                                                       &f.backends.keychain)),
                 std::optional(u("from-defaults")));
        QCOMPARE(f.backends.memorySecrets.items.value(AIWebSearchSettings::braveAPIKey), u("from-defaults"));
        QVERIFY(!f.backends.defaults->contains(AIWebSearchSettings::braveAPIKey));
        // A keyring that refuses the key leaves it where it was.
        f.backends.memorySecrets.failWrites = true;
        f.backends.defaults->setText(AIWebSearchSettings::tavilyAPIKey, u("kept"));
        QCOMPARE(aiWait(AIWebSearchSettings::trimmedKey(AIWebSearchSettings::tavilyAPIKey, f.backends.defaults.get(),
                                                       &f.backends.keychain)),
                 std::optional(u("kept")));
        QVERIFY(f.backends.defaults->contains(AIWebSearchSettings::tavilyAPIKey));
    }

    void anEndlessSourceIsCutOff()
    {
        // One public source answers without end; the others are down.
        Fixture f;
        f.allPublicSourcesDown();
        const EndlessService endless("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"Abstract\":\"",
                                     QByteArray(64 * 1024, 'x'), qint64(256) << 20);
        f.endpoints.duckDuckGo = endless.baseURL(QStringLiteral("/ddg"));
        AIWebSearchService service(f.backends.defaults.get(), &f.backends.keychain, f.endpoints);
        const AIWebSearchOutcome out = aiWait(service.search(u("osmosis")));
        QVERIFY(out.sources.isEmpty());
        // The search stopped reading it long before its end (or the 11-second abort).
        LOOP_TRY_VERIFY2(endless.clientLeft(), QByteArray::number(endless.written()).constData());
    }

    void keyedSourcesNeverTakeTheProbedProxy_data()
    {
        QTest::addColumn<bool>("custom"); // false: automatic, the system's proxy from the environment
        QTest::newRow("custom proxy") << true;
        QTest::newRow("system proxy") << false;
    }
    void keyedSourcesNeverTakeTheProbedProxy()
    {
        QFETCH(bool, custom);
        const ProxyStandIn probed, chosen;
        Fixture f;
        f.allPublicSourcesDown();
        f.backends.defaults->setText(QStringLiteral("tindrel.modelDownloads.proxyMode"), custom ? u("custom") : u("automatic"));
        f.backends.defaults->setText(QStringLiteral("tindrel.modelDownloads.customProxyURL"), chosen.address());
        f.key(AIWebSearchSettings::tavilyAPIKey, u("tvly-secret"));
        // Hosts that only a proxy could reach: whichever proxy a request takes receives it.
        f.endpoints.tavily = u("https://keyed.tindrel-test.invalid");
        f.endpoints.duckDuckGo = u("https://public.tindrel-test.invalid");
        const AIDownloadProxyChoice choice(f.backends.defaults.get(), {QProcessEnvironment(), {{probed.port(), u("Clash / Stash")}}});
        AIWebSearchService service(f.backends.defaults.get(), &f.backends.keychain, f.endpoints, &choice);
        const QByteArray saved = qgetenv("https_proxy");
        if (!custom)
            qputenv("https_proxy", chosen.address().toUtf8());
        (void)aiWait(service.search(u("osmosis")));
        saved.isNull() ? qunsetenv("https_proxy") : qputenv("https_proxy", saved);
        QVERIFY(!chosen.relayed().isEmpty());
        QCOMPARE(chosen.relayed().first(), QByteArray("CONNECT keyed.tindrel-test.invalid:443 HTTP/1.1"));
        for (const QByteArray &line : probed.relayed())
            QVERIFY2(!line.contains("keyed"), line.constData());
        // Key-free public sources may take the proxy program the downloads found (automatic mode).
        if (!custom)
            QCOMPARE(probed.relayed(), QList<QByteArray>{"CONNECT public.tindrel-test.invalid:443 HTTP/1.1"});
    }

    // The download proxy decision may probe local ports for a while: the search waits for it on a
    // worker while this thread's event loop goes on. The probe here returns only when the test lets
    // it (no real port is probed); a cancel while it runs sends nothing.
    void theProxyDecisionNeverHoldsTheEventLoop_data()
    {
        QTest::addColumn<bool>("cancelWhileDeciding");
        QTest::newRow("decided") << false;
        QTest::newRow("cancelled while deciding") << true;
    }
    void theProxyDecisionNeverHoldsTheEventLoop()
    {
        QFETCH(bool, cancelWhileDeciding);
        const ProxyStandIn probed;
        Fixture f;
        f.allPublicSourcesDown();
        f.backends.defaults->setText(QStringLiteral("tindrel.modelDownloads.proxyMode"), u("automatic"));
        f.endpoints.duckDuckGo = u("https://public.tindrel-test.invalid");
        // Shared with the worker, which may outlive this function when a check below fails.
        struct Gate
        {
            QSemaphore entered, released;
            std::atomic<bool> onMainThread = false;
        };
        const auto gate = std::make_shared<Gate>();
        const auto letGo = qScopeGuard([gate] { gate->released.release(); });
        DownloadProxyResolver::Surroundings around{QProcessEnvironment(), {{probed.port(), u("Clash / Stash")}}, {}};
        around.probe = [gate, mainThread = QThread::currentThread(), chosen = probed.port()](quint16 port) {
            gate->onMainThread = QThread::currentThread() == mainThread;
            gate->entered.release();
            // Bounded, so a probe wrongly run on this thread fails the test instead of hanging it.
            (void)gate->released.tryAcquire(1, 5000);
            return port == chosen;
        };
        const AIDownloadProxyChoice choice(f.backends.defaults.get(), around);
        AIWebSearchService service(f.backends.defaults.get(), &f.backends.keychain, f.endpoints, &choice);
        const auto cancellation = std::make_shared<AICancellation>();
        std::optional<AIWebSearchOutcome> outcome;
        QCoro::Task<void> running = [](AIWebSearchService &s, AICancellationToken c, std::optional<AIWebSearchOutcome> &out)
            -> QCoro::Task<void> { out = co_await s.search(u("osmosis"), c); }(service, cancellation, outcome);

        bool timerFired = false;
        QTimer::singleShot(0, [&] { timerFired = true; });
        QVERIFY(EventLoopWait::until([&] { return timerFired && gate->entered.available() > 0; }));
        QVERIFY(!gate->onMainThread);
        QVERIFY(!outcome);
        if (cancelWhileDeciding)
            cancellation->cancel();
        gate->released.release();
        LOOP_TRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 15000);
        QVERIFY(outcome->sources.isEmpty());
        if (cancelWhileDeciding) {
            QVERIFY(f.server.received().isEmpty());
            QVERIFY(probed.relayed().isEmpty());
        } else {
            // The decision taken on the worker is the one the key-free sources went through.
            QCOMPARE(probed.relayed(), QList<QByteArray>{"CONNECT public.tindrel-test.invalid:443 HTTP/1.1"});
        }
    }
};

TINDREL_TEST_MAIN(tst_aiwebsearchservice)
#include "tst_aiwebsearchservice.moc"
