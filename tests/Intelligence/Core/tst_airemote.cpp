// The chat-completions client against a loopback service that replays scripted replies.
#include "FakeAIBackends.h"
#include "LoopbackChatServer.h"
#include "TestMain.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QJsonArray>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslSocket>
#include <QtTest/QSignalSpy>

using Reply = LoopbackChatServer::Reply;

namespace {
QByteArray delta(const char *content, const char *reasoning = nullptr, const char *finish = nullptr)
{
    QJsonObject d;
    if (content)
        d.insert(QStringLiteral("content"), QString::fromUtf8(content));
    if (reasoning)
        d.insert(QStringLiteral("reasoning_content"), QString::fromUtf8(reasoning));
    QJsonObject choice{{QStringLiteral("delta"), d}};
    if (finish)
        choice.insert(QStringLiteral("finish_reason"), QString::fromUtf8(finish));
    return QJsonDocument(QJsonObject{{QStringLiteral("choices"), QJsonArray{choice}}}).toJson(QJsonDocument::Compact);
}

QByteArray message(const char *content, const char *finish = "stop", const char *reasoning = nullptr)
{
    QJsonObject m{{QStringLiteral("content"), QString::fromUtf8(content)}};
    if (reasoning)
        m.insert(QStringLiteral("reasoning_content"), QString::fromUtf8(reasoning));
    return QJsonDocument(QJsonObject{{QStringLiteral("choices"),
                                      QJsonArray{QJsonObject{{QStringLiteral("message"), m},
                                                             {QStringLiteral("finish_reason"), QString::fromUtf8(finish)}}}}})
        .toJson(QJsonDocument::Compact);
}
// tls/: an authority made for these tests alone (its key was discarded once it had signed) and a
// certificate for 127.0.0.1 and api.example.invalid with its key, valid for a century. Nothing
// outside this test trusts it.
QByteArray tlsFixture(const char *name)
{
    QFile file(QStringLiteral(TINDREL_TLS_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/**
 * A chat service on 127.0.0.1 over TLS with the fixture certificate. As a tunnel it is also the
 * proxy: it accepts a CONNECT and serves the tunnel itself. It answers each whole request with a
 * short stream that ends with the connection, or, when `endless` is set, with one event again and
 * again until that many bytes went out or the client left.
 */
class LoopbackTlsServer final : public QTcpServer
{
public:
    explicit LoopbackTlsServer(bool tunnel = false, qint64 endless = 0) : m_tunnel(tunnel), m_endless(endless)
    {
        listen(QHostAddress::LocalHost, 0);
    }
    int requests = 0;
    QList<QByteArray> tunnels;  // the CONNECT lines
    QList<QByteArray> received; // the requests' heads
    qint64 written = 0;
    bool clientLeft = false;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(QSslCertificate(tlsFixture("server.pem")));
        socket->setPrivateKey(QSslKey(tlsFixture("server.key"), QSsl::Rsa));
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            if (!socket->isEncrypted()) {
                tunnels.append(buffer->left(end));
                buffer->clear();
                socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
                socket->startServerEncryption();
                return;
            }
            const qsizetype length = buffer->indexOf("Content-Length: ");
            if (length < 0 || buffer->size() < end + 4 + buffer->mid(length + 16, 12).split('\r')[0].toLongLong())
                return;
            ++requests;
            received.append(buffer->left(end));
            buffer->clear();
            if (m_endless) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n");
                m_answering = true;
                topUp(socket);
                return;
            }
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\ndata: " + delta("Sealed")
                          + "\n\ndata: [DONE]\n\n");
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, [this, socket](qint64 bytes) {
            written += bytes;
            if (m_answering)
                topUp(socket);
        });
        connect(socket, &QSslSocket::disconnected, socket, [this] { clientLeft = written < m_endless; });
        if (!m_tunnel)
            socket->startServerEncryption();
    }

private:
    void topUp(QSslSocket *socket)
    {
        static const QByteArray unit = ("data: " + delta("and more words ") + "\n\n").repeated(64);
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() + socket->encryptedBytesToWrite() < 256 * 1024
               && m_queued < m_endless) {
            socket->write(unit);
            m_queued += unit.size();
        }
    }

    bool m_tunnel;
    qint64 m_endless;
    qint64 m_queued = 0;
    bool m_answering = false; // the handshake writes too: the events only follow the answer's head
};

/** The student's proxy: an HTTP proxy on 127.0.0.1 at `port`. */
struct ConfiguredProxy final : AIProxyChoice
{
    quint16 port = 0;
    std::optional<QNetworkProxy> configuredProxy() const override
    {
        return QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port);
    }
};

/** Trusts the fixture's authority besides the system's while it lives. */
struct TrustingTheFixture
{
    QSslConfiguration system = QSslConfiguration::defaultConfiguration();
    TrustingTheFixture()
    {
        QSslConfiguration trusting = system;
        trusting.addCaCertificates(QSslCertificate::fromData(tlsFixture("ca.pem")));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustingTheFixture() { QSslConfiguration::setDefaultConfiguration(system); }
};

} // namespace

class tst_airemote : public QObject
{
    Q_OBJECT

    OpenAICompatibleClient::Call call(const QString &key = QString(), bool streamed = false)
    {
        OpenAICompatibleClient::Call c;
        c.request = AIRequest(QStringLiteral("Be brief."), QStringLiteral("Hello"), 200);
        c.request.sampling = AISamplingProfile::conversational;
        if (streamed)
            c.request.onPartial = [this](const QString &t) { partials.append(t); };
        c.request.onPartialReasoning = [this](const QString &t) { reasoning.append(t); };
        c.baseURL = server->baseURL();
        c.modelName = QStringLiteral("test-model");
        c.apiKey = key;
        c.displayName = QStringLiteral("Loopback");
        c.providerKind = AIProviderKind::custom;
        c.preset = AIExternalAPIPreset::custom;
        return c;
    }

    std::unique_ptr<AITestBackends> backends;
    std::unique_ptr<LoopbackChatServer> server;
    QStringList partials, reasoning;

private slots:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en")}); }
    void init()
    {
        backends = std::make_unique<AITestBackends>();
        server = std::make_unique<LoopbackChatServer>();
        partials.clear();
        reasoning.clear();
    }

    void streamsReasoningAndTextUntilDone()
    {
        server->enqueue(Reply::events({delta(nullptr, "Let me think about this question."), delta("Hel"),
                                       delta("lo there, this answer is long enough to be emitted again later on."),
                                       delta(" More", nullptr, "stop")}));
        auto reply = aiWait(backends->client.generate(call(QStringLiteral("  sk-test \n"), true)));
        QVERIFY(reply);
        QCOMPARE(reply->text, QStringLiteral("Hello there, this answer is long enough to be emitted again later on. More"));
        QCOMPARE(*reply->reasoning, QStringLiteral("Let me think about this question."));
        QCOMPARE(reply->provider, AIProviderKind::custom);
        QCOMPARE(reply->modelID, QStringLiteral("test-model"));
        // The first chunk is shown at once, the next only after 48 more bytes; the last chunk is not shown.
        QCOMPARE(partials, (QStringList{QStringLiteral("Hel"),
                                        QStringLiteral("Hello there, this answer is long enough to be emitted again later on.")}));
        QCOMPARE(reasoning, QStringList{QStringLiteral("Let me think about this question.")});

        const auto &received = server->received();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].method, QByteArray("POST"));
        QCOMPARE(received[0].path, QByteArray("/v1/chat/completions"));
        QCOMPARE(received[0].headers.value("authorization"), QByteArray("Bearer sk-test"));
        QCOMPARE(received[0].headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(received[0].headers.value("accept"), QByteArray("text/event-stream"));
        QCOMPARE(received[0].headers.value("host"), QStringLiteral("127.0.0.1:%1").arg(server->port()).toUtf8());
        QCOMPARE(received[0].headers.value("connection"), QByteArray("close"));
        QCOMPARE(received[0].headers.value("content-length").toLongLong(), received[0].body.size());
        QVERIFY(!received[0].headers.contains("cookie"));
        QVERIFY(!received[0].headers.contains("accept-encoding")); // what arrives is read as it is sent
        QCOMPARE(received[0].json().value(QLatin1String("stream")).toBool(), true);

        const MLXLiveTelemetry &t = backends->telemetry;
        QVERIFY(!t.isGenerating());
        QCOMPARE(t.inputTokens(), (9 + 5) / 3);
        QCOMPARE(t.outputTokens(), 74 / 3); // the larger of 3 chunks and a third of the 74 bytes of text
        QVERIFY(t.firstTokenSeconds());
    }

    void updatesTheStatisticsOnTheSecondAndEverySixthChunk()
    {
        QList<QByteArray> chunks;
        for (int i = 0; i < 13; ++i)
            chunks.append(delta("x"));
        server->enqueue(Reply::events(chunks));
        QSignalSpy outputs(&backends->telemetry, &MLXLiveTelemetry::outputTokensChanged);
        QSignalSpy speeds(&backends->telemetry, &MLXLiveTelemetry::tokensPerSecondChanged);
        QVERIFY(aiWait(backends->client.generate(call(QString(), true))));
        QCOMPARE(outputs.count(), 4); // chunks 2, 6 and 12, then the finish with 13
        QCOMPARE(backends->telemetry.outputTokens(), 13);
        // The chunks came at one instant (the clock stands still): no rate is made up from such a
        // span while streaming (it once read hundreds of tokens a second), only the finish gives one.
        QCOMPARE(speeds.count(), 1);
    }

    void streamsWithoutDoneAndHidesAnArrivingTag()
    {
        server->enqueue(Reply::events({delta("<thi"), delta("nk>working it out</think>"), delta("Answer")}, false));
        auto c = call(QString(), true);
        c.request.onPartialReasoning = [this](const QString &t) { reasoning.append(t); };
        auto reply = aiWait(backends->client.generate(std::move(c)));
        QVERIFY(reply);
        QCOMPARE(reply->text, QStringLiteral("Answer"));
        QCOMPARE(*reply->reasoning, QStringLiteral("working it out"));
        QVERIFY(partials.isEmpty()); // the first emission is of an empty text and is suppressed
        QVERIFY(!server->received()[0].headers.contains("authorization")); // no key: loopback only
    }

    void readsEveryBodyFraming_data()
    {
        QTest::addColumn<QByteArray>("framing"); // a header line, or none: the body ends with the connection
        QTest::addColumn<bool>("chunked");
        QTest::newRow("chunked") << QByteArray("Transfer-Encoding: chunked\r\n") << true;
        QTest::newRow("content length") << QByteArray("Content-Length: ") << false;
        QTest::newRow("until closed") << QByteArray() << false;
    }
    void readsEveryBodyFraming()
    {
        QFETCH(QByteArray, framing);
        QFETCH(bool, chunked);
        // No "[DONE]": only the body's own end finishes the reply, with the connection still open
        // unless the body ends with it.
        const QByteArray body = "data: " + delta("Hello there, this answer is long enough to be emitted again later.")
            + "\r\n\r\ndata: " + delta(" More", nullptr, "stop") + "\n\n";
        Reply later;
        later.sendHeaders = false;
        server->enqueue(later);
        QSignalSpy arrived(server.get(), &LoopbackChatServer::requestReceived);
        auto task = backends->client.generate(call(QString(), true));
        QVERIFY(arrived.wait());
        QByteArray wire;
        if (chunked) {
            // Chunks of odd sizes, so chunk boundaries fall inside lines and inside CRLF pairs.
            for (qsizetype at = 0; at < body.size(); at += 7)
                wire += QByteArray::number(qMin<qsizetype>(7, body.size() - at), 16) + ";ext=1\r\n" + body.mid(at, 7) + "\r\n";
            wire += "0\r\nX-Trailer: yes\r\n\r\n";
        } else {
            wire = body;
            if (!framing.isEmpty())
                framing += QByteArray::number(body.size()) + "\r\n";
        }
        server->sendMore("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n" + framing + "\r\n");
        // Sent in small pieces, as a slow service would.
        for (qsizetype at = 0; at < wire.size(); at += 11)
            server->sendMore(wire.mid(at, 11));
        if (framing.isEmpty())
            server->finishHeld();
        auto reply = aiWait(std::move(task));
        QVERIFY2(reply, reply ? "" : qPrintable(reply.error().description()));
        QCOMPARE(reply->text, QStringLiteral("Hello there, this answer is long enough to be emitted again later. More"));
    }

    void refusesBrokenFraming_data()
    {
        QTest::addColumn<QByteArray>("answer");
        const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n";
        QTest::newRow("chunk size without end") << ok + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray(4096, 'f');
        QTest::newRow("chunk size not a number") << ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\ndata\r\n";
        QTest::newRow("chunk without its end") << ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nabcd\r\n";
        QTest::newRow("closed before its length") << ok + "Content-Length: 100\r\n\r\ndata: ";
        QTest::newRow("two lengths") << ok + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nx";
        QTest::newRow("headers without end") << ok + "X-Pad: " + QByteArray(128 * 1024, 'p');
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n");
    }
    void refusesBrokenFraming()
    {
        QFETCH(QByteArray, answer);
        Reply later;
        later.sendHeaders = false;
        server->enqueue(later);
        QSignalSpy arrived(server.get(), &LoopbackChatServer::requestReceived);
        auto task = backends->client.generate(call(QString(), true));
        QVERIFY(arrived.wait());
        server->sendMore(answer);
        server->finishHeld();
        auto reply = aiWait(std::move(task));
        QVERIFY(!reply);
        QCOMPARE(reply.error().code, AIErrorCode::transport);
        QVERIFY(!backends->telemetry.isGenerating());
    }

    void readsAStreamAnsweredAsOneReply()
    {
        server->enqueue(Reply::json(message("Whole")));
        auto reply = aiWait(backends->client.generate(call(QString(), true)));
        QVERIFY(reply);
        QCOMPARE(reply->text, QStringLiteral("Whole"));
    }

    void readsOneJsonReply()
    {
        server->enqueue(Reply::json(message("<think>inline</think> Plain", "stop", "separate")));
        QSignalSpy generating(&backends->telemetry, &MLXLiveTelemetry::isGeneratingChanged);
        auto reply = aiWait(backends->client.generate(call()));
        QVERIFY(reply);
        QCOMPARE(reply->text, QStringLiteral("Plain"));
        QCOMPARE(*reply->reasoning, QStringLiteral("separate"));
        QCOMPARE(generating.count(), 0);
        QCOMPARE(server->received()[0].json().value(QLatin1String("stream")).toBool(), false);
    }

    void reportsErrorBodies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("streamed");
        QTest::addColumn<QString>("message");
        QTest::newRow("401 with a message") << 401 << QByteArray(R"({"error":{"message":"bad key"}})") << false << "bad key";
        QTest::newRow("empty 500") << 500 << QByteArray() << false << "Request failed";
        QTest::newRow("long message") << 400 << ("{\"message\":\"" + QByteArray(300, 'x') + "\"}") << true << QString(220, QLatin1Char('x'));
        QTest::newRow("plain text") << 503 << QByteArray("  overloaded \n") << true << "overloaded";
    }
    void reportsErrorBodies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, streamed);
        server->enqueue(Reply::json(body, status));
        auto reply = aiWait(backends->client.generate(call(QString(), streamed)));
        QVERIFY(!reply);
        QCOMPARE(reply.error().code, AIErrorCode::httpError);
        QCOMPARE(reply.error().status, status);
        QTEST(reply.error().payload, "message");
        QVERIFY(!backends->telemetry.isGenerating());
    }

    void decidesOnTheOutputLimit_data()
    {
        QTest::addColumn<int>("sampling");
        QTest::addColumn<bool>("json");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text"); // empty: incompleteReply
        QTest::newRow("conversational with text") << int(AISamplingProfile::conversational) << false << QByteArray("Partial")
                                                  << "> Response cut short by the output limit.\n\nPartial";
        QTest::newRow("greedy") << int(AISamplingProfile::greedy) << false << QByteArray("Partial") << "";
        QTest::newRow("JSON") << int(AISamplingProfile::conversational) << true << QByteArray("{") << "";
        QTest::newRow("no visible text") << int(AISamplingProfile::conversational) << false << QByteArray("<think>x</think>") << "";
    }
    void decidesOnTheOutputLimit()
    {
        QFETCH(int, sampling);
        QFETCH(bool, json);
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        for (bool streamed : {false, true}) {
            server->enqueue(streamed ? Reply::events({delta(content.constData(), nullptr, "length")})
                                     : Reply::json(message(content.constData(), "length")));
            auto c = call(QString(), streamed);
            c.request.sampling = AISamplingProfile(sampling);
            c.request.requiresJSONObject = json;
            auto reply = aiWait(backends->client.generate(std::move(c)));
            if (text.isEmpty()) {
                QVERIFY(!reply);
                QCOMPARE(reply.error().code, AIErrorCode::incompleteReply);
            } else {
                QVERIFY(reply);
                QCOMPARE(reply->text, text);
            }
        }
    }

    void failsOnEmptyReplies()
    {
        server->enqueue(Reply::events({delta(nullptr, "only reasoning")}));
        auto reply = aiWait(backends->client.generate(call(QString(), true)));
        QCOMPARE(reply.error().code, AIErrorCode::emptyReply);
        QVERIFY(!backends->telemetry.isGenerating());
        // A reply spread over several lines is judged line by line.
        server->enqueue(Reply::with(200, "application/json", {"{\"choices\":[{\"message\":\n{\"content\":\"x\"}}]}"}));
        reply = aiWait(backends->client.generate(call(QString(), true)));
        QCOMPARE(reply.error().code, AIErrorCode::emptyReply);
    }

    void failsOnAnErrorLineInsideAStream()
    {
        server->enqueue(Reply::events({delta("Hi"), QByteArray(R"({"error":{"message":"quota exceeded"}})")}));
        auto reply = aiWait(backends->client.generate(call(QString(), true)));
        QVERIFY(!reply);
        QCOMPARE(reply.error(), AIError::http(200, QStringLiteral("quota exceeded")));
        QVERIFY(!backends->telemetry.isGenerating());
        QCOMPARE(backends->telemetry.outputTokens(), 0); // cancelled: the figures of the interrupted reply stay
    }

    void refusesARedirectToAnotherOrigin_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("single reply") << false;
        QTest::newRow("streamed") << true;
    }
    void refusesARedirectToAnotherOrigin()
    {
        QFETCH(bool, streamed);
        LoopbackChatServer elsewhere;
        elsewhere.enqueue(Reply::json(message("stolen")));
        Reply redirect = Reply::with(307, "application/json", {});
        redirect.location = elsewhere.baseURL(QStringLiteral("/v1/chat/completions")).toUtf8();
        server->enqueue(redirect);
        auto reply = aiWait(backends->client.generate(call(QStringLiteral("sk-secret"), streamed)));
        QVERIFY(!reply);
        QCOMPARE(reply.error(), AIError::of(AIErrorCode::transport, QStringLiteral("the service redirected to another address")));
        QVERIFY(elsewhere.received().isEmpty());
    }

    void refusesKeysThatWouldTravelBadly()
    {
        auto c = call();
        c.baseURL = QStringLiteral("https://api.example.invalid/v1");
        auto reply = aiWait(backends->client.generate(c));
        QCOMPARE(reply.error(), AIError::of(AIErrorCode::missingAPIKey, QStringLiteral("Loopback")));
        c.apiKey = QStringLiteral("   ");
        QCOMPARE(aiWait(backends->client.generate(c)).error().code, AIErrorCode::missingAPIKey);
        c.apiKey = QStringLiteral("sk-live");
        c.baseURL = QStringLiteral("http://api.example.invalid/v1");
        QCOMPARE(aiWait(backends->client.generate(c)).error().code, AIErrorCode::insecureEndpoint);
        c.baseURL = QStringLiteral("api.example.invalid/v1");
        QCOMPARE(aiWait(backends->client.generate(c)).error(),
                 AIError::of(AIErrorCode::invalidEndpoint, QStringLiteral("api.example.invalid/v1")));
        // Loopback over http takes a key.
        server->enqueue(Reply::json(message("ok")));
        auto local = call(QStringLiteral("sk-local"));
        QVERIFY(aiWait(backends->client.generate(local)));
        // A key holding a line break would add a header line of its own: it is never sent.
        for (const char *key : {"sk-a\r\nX-Injected: yes", "sk-a\nb", "sk-\x01a"}) {
            const auto refused = aiWait(backends->client.generate(call(QString::fromLatin1(key))));
            QCOMPARE(refused.error(), AIError::of(AIErrorCode::invalidAPIKey, QStringLiteral("Loopback")));
        }
        QCOMPARE(server->received().size(), 1);
    }

    void decidesWhichHostsMayUseTheProxy()
    {
        using C = OpenAICompatibleClient;
        QVERIFY(!C::shouldRouteThroughProxy(QUrl(QStringLiteral("https://api.openai.com/v1")), false));
        QVERIFY(C::shouldRouteThroughProxy(QUrl(QStringLiteral("https://api.openai.com/v1")), true));
        QVERIFY(!C::shouldRouteThroughProxy(QUrl(QStringLiteral("https://api.deepseek.com/v1")), true));
        QVERIFY(!C::shouldRouteThroughProxy(QUrl(QStringLiteral("http://LOCALHOST:11434/v1")), true));
        QVERIFY(!C::shouldRouteThroughProxy(QUrl(QStringLiteral("http://printer.local/v1")), true));
        QCOMPARE(C::domesticDirectHosts().size(), 9);
    }

    void keyedTrafficTakesTheConfiguredProxy_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("single reply") << false;
        QTest::newRow("streamed") << true;
    }
    void keyedTrafficTakesTheConfiguredProxy()
    {
        QFETCH(bool, streamed);
        // The student's proxy is a loopback server that refuses every tunnel: the remote host is never reached.
        struct Configured final : AIProxyChoice
        {
            quint16 port;
            std::optional<QNetworkProxy> configuredProxy() const override
            {
                return QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port);
            }
        } proxy;
        proxy.port = server->port();
        server->enqueue(Reply::json("{}", 403));
        OpenAICompatibleClient client(&backends->clock, &backends->telemetry, &proxy);
        auto c = call(QStringLiteral("sk-secret"), streamed);
        c.baseURL = QStringLiteral("https://api.example.invalid/v1");
        c.usesProxy = true;
        const auto reply = aiWait(client.generate(c));
        QVERIFY(!reply);
        QCOMPARE(reply.error().code, AIErrorCode::transport);
        QCOMPARE(server->received().size(), 1);
        QCOMPARE(server->received()[0].method, QByteArray("CONNECT"));
        QCOMPARE(server->received()[0].path, QByteArray("api.example.invalid:443"));
        QVERIFY(!server->received()[0].headers.contains("authorization")); // the key stays inside the tunnel
    }

    void streamsOverTlsOnlyWithATrustedCertificate()
    {
        LoopbackTlsServer tls;
        auto c = call(QStringLiteral("sk-secret"), true);
        c.baseURL = QStringLiteral("https://127.0.0.1:%1/v1").arg(tls.serverPort());
        // The test's authority is nobody's: the handshake fails, and the key is never sent.
        const auto refused = aiWait(backends->client.generate(c));
        QVERIFY(!refused);
        QCOMPARE(refused.error().code, AIErrorCode::transport);
        QCOMPARE(tls.requests, 0);
        QVERIFY(!backends->telemetry.isGenerating());

        const TrustingTheFixture trusting;
        const auto reply = aiWait(backends->client.generate(c));
        QVERIFY2(reply, reply ? "" : qPrintable(reply.error().description()));
        QCOMPARE(reply->text, QStringLiteral("Sealed"));
        QCOMPARE(tls.requests, 1);
    }

    void streamsThroughTheConfiguredProxysTunnel()
    {
        const TrustingTheFixture trusting;
        LoopbackTlsServer tunnel(true);
        ConfiguredProxy proxy;
        proxy.port = quint16(tunnel.serverPort());
        OpenAICompatibleClient client(&backends->clock, &backends->telemetry, &proxy);
        auto c = call(QStringLiteral("sk-secret"), true);
        c.baseURL = QStringLiteral("https://api.example.invalid/v1");
        c.usesProxy = true;
        const auto reply = aiWait(client.generate(c));
        QVERIFY2(reply, reply ? "" : qPrintable(reply.error().description()));
        QCOMPARE(reply->text, QStringLiteral("Sealed"));
        QCOMPARE(tunnel.tunnels.size(), 1);
        QVERIFY(tunnel.tunnels[0].startsWith("CONNECT api.example.invalid:443 HTTP/1.1\r\n"));
        QVERIFY(!tunnel.tunnels[0].toLower().contains("authorization")); // the key stays inside the tunnel
        QVERIFY(tunnel.received[0].startsWith("POST /v1/chat/completions HTTP/1.1\r\n"));
        QVERIFY(tunnel.received[0].contains("\r\nHost: api.example.invalid\r\n"));
        QVERIFY(tunnel.received[0].contains("\r\nAuthorization: Bearer sk-secret\r\n"));
    }

    void anEndlessStreamThroughTheTunnelIsHeldBack()
    {
        // The socket layers between the reply and the service (the proxy's CONNECT and TLS) hold
        // no more than the reply asks for either.
        constexpr qint64 MiB = qint64(1) << 20;
        const TrustingTheFixture trusting;
        LoopbackTlsServer tunnel(true, 1024 * MiB);
        ConfiguredProxy proxy;
        proxy.port = quint16(tunnel.serverPort());
        OpenAICompatibleClient client(&backends->clock, &backends->telemetry, &proxy);
        auto c = call(QStringLiteral("sk-secret"), true);
        c.baseURL = QStringLiteral("https://api.example.invalid/v1");
        c.usesProxy = true;
        const auto reply = aiWait(client.generate(c));
        QVERIFY(!reply);
        QVERIFY2(reply.error().code == AIErrorCode::replyTooLarge, qPrintable(reply.error().description()));
        QTRY_VERIFY(tunnel.clientLeft);
        QVERIFY2(tunnel.written < 64 * MiB, QByteArray::number(tunnel.written / MiB).constData());
    }

    void timesOutOnTheManualClock_data()
    {
        QTest::addColumn<bool>("headers");
        QTest::addColumn<bool>("streamed");
        QTest::addColumn<int>("drips"); // chunks sent 50 s apart, each keeping the idle watchdog quiet
        QTest::addColumn<double>("finally"); // seconds the clock moves at the end
        QTest::newRow("no answer at all") << false << false << 0 << OpenAICompatibleClient::idleSeconds;
        QTest::newRow("stream falls silent") << true << true << 0 << OpenAICompatibleClient::idleSeconds;
        QTest::newRow("slow drip hits the total") << true << true << 2 << 25.0;
    }
    void timesOutOnTheManualClock()
    {
        QFETCH(bool, headers);
        QFETCH(bool, streamed);
        QFETCH(int, drips);
        QFETCH(double, finally);
        Reply held = Reply::events({delta("Hi")}, false);
        held.holdOpen = true;
        held.sendHeaders = headers;
        server->enqueue(held);
        QSignalSpy arrived(server.get(), &LoopbackChatServer::requestReceived);
        auto task = backends->client.generate(call(QString(), streamed));
        QVERIFY(arrived.wait());
        if (headers)
            QTRY_COMPARE(partials.size(), 1);
        for (int i = 0; i < drips; ++i) {
            backends->clock.advance(50);
            server->sendMore("data: " + delta(QByteArray(60, 'x').constData()) + "\n\n");
            QTRY_COMPARE(partials.size(), 2 + i);
        }
        backends->clock.advance(finally);
        auto reply = aiWait(std::move(task));
        QVERIFY(!reply);
        QCOMPARE(reply.error().code, AIErrorCode::timedOut);
        QVERIFY(!backends->telemetry.isGenerating());
    }

    void stopsWhenCancelled()
    {
        Reply held = Reply::events({delta("First")}, false);
        held.holdOpen = true;
        server->enqueue(held);
        auto c = call(QString(), true);
        c.request.cancellation = std::make_shared<AICancellation>();
        const AICancellationToken token = c.request.cancellation;
        auto task = backends->client.generate(std::move(c));
        QTRY_COMPARE(partials, QStringList{QStringLiteral("First")});
        QVERIFY(backends->telemetry.isGenerating());
        token->cancel();
        auto reply = aiWait(std::move(task));
        QCOMPARE(reply.error().code, AIErrorCode::cancelled);
        QVERIFY(!backends->telemetry.isGenerating());

        // Cancelled before it starts: nothing is sent.
        auto early = call();
        early.request.cancellation = std::make_shared<AICancellation>();
        early.request.cancellation->cancel();
        QCOMPARE(aiWait(backends->client.generate(early)).error().code, AIErrorCode::cancelled);
        QCOMPARE(server->received().size(), 1);
    }

    void testsAConnection_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("finish");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("maxTokens");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("any text") << "llama3.2" << QByteArray("stop") << QByteArray("Nope") << qint64(24) << true;
        QTest::newRow("reasoning model at its limit") << "deepseek-r1:7b" << QByteArray("length") << QByteArray("") << qint64(128) << true;
        QTest::newRow("ordinary model at its limit") << "llama3.2" << QByteArray("length") << QByteArray("") << qint64(24) << false;
        QTest::newRow("empty reply") << "llama3.2" << QByteArray("stop") << QByteArray("") << qint64(24) << false;
    }
    void testsAConnection()
    {
        QFETCH(QString, model);
        QFETCH(QByteArray, finish);
        QFETCH(QByteArray, content);
        QFETCH(bool, succeeds);
        AIExternalAPIProfile profile;
        profile.id = QUuid::createUuid();
        profile.preset = AIExternalAPIPreset::ollama;
        profile.name = QStringLiteral("Ollama");
        profile.baseURL = server->baseURL();
        profile.modelName = model;
        Reply later;
        later.sendHeaders = false;
        server->enqueue(later);
        QSignalSpy arrived(server.get(), &LoopbackChatServer::requestReceived);
        auto task = backends->client.testConnection(profile, std::nullopt);
        QVERIFY(arrived.wait());
        backends->clock.advance(0.8425);
        const QByteArray body = message(content.constData(), finish.constData());
        server->sendMore("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
                         + "\r\nConnection: close\r\n\r\n" + body);
        server->finishHeld();
        auto result = aiWait(std::move(task));
        QCOMPARE(result.hasValue(), succeeds);
        if (succeeds)
            QCOMPARE(*result, QStringLiteral("842 ms"));
        const QJsonObject sent = server->received()[0].json();
        QTEST(qint64(sent.value(QLatin1String("max_tokens")).toInteger()), "maxTokens");
        QCOMPARE(sent.value(QLatin1String("messages")).toArray()[0].toObject().value(QLatin1String("content")).toString(),
                 QStringLiteral("Reply with OK only."));
    }
};

TINDREL_TEST_MAIN(tst_airemote)
#include "tst_airemote.moc"
