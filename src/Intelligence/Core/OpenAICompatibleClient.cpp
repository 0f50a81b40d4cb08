#include "Intelligence/Core/OpenAICompatibleClient.h"

#include "Intelligence/Core/AIAPIKeychain.h"
#include "Intelligence/Core/AIAsync.h"
#include "Intelligence/Core/MLXLiveTelemetry.h"
#include "Intelligence/Core/StreamingHttpReply.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Platform/Clock.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkCookie>
#include <QtNetwork/QNetworkCookieJar>
#include <QtNetwork/QNetworkProxyFactory>
#include <QtNetwork/QNetworkReply>


#include <algorithm>
#include <cmath>

namespace {

/** Keeps no cookie: a remote call never carries state into the next one. */
class NoCookies final : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
};

/**
 * One transfer with its watchdogs: the reply is aborted when nothing arrives for the idle time,
 * when the total time runs out, or when the caller cancels; the waker tells the waiting coroutine.
 */
struct Transfer
{
    // The waker and the network objects outlive the coroutine's frame until the event loop deletes
    // them: the frame ends while one of them is still emitting the signal that resumed it.
    Clock *clock;
    AIWaker *waker = new AIWaker;
    QNetworkReply *reply = nullptr;
    AICancellationToken cancellation;
    Clock::TimerId idleTimer = 0;
    Clock::TimerId totalTimer = 0;
    bool timedOut = false;
    bool cancelled = false;
    double totalSeconds = OpenAICompatibleClient::totalSeconds;

    explicit Transfer(Clock *c) : clock(c) {}
    Transfer(const Transfer &) = delete;
    Transfer &operator=(const Transfer &) = delete;

    void armIdle()
    {
        if (idleTimer)
            clock->cancel(idleTimer);
        idleTimer = clock->callAfter(OpenAICompatibleClient::idleSeconds, waker, [this] { expire(); });
    }
    void expire()
    {
        idleTimer = 0;
        timedOut = true;
        if (reply)
            reply->abort();
    }
    void start(QNetworkReply *r, double total, const AICancellationToken &token)
    {
        reply = r;
        cancellation = token;
        QObject::connect(r, &QNetworkReply::readyRead, waker, [this] {
            armIdle();
            waker->wake();
        });
        QObject::connect(r, &QNetworkReply::metaDataChanged, waker, [this] { waker->wake(); });
        QObject::connect(r, &QNetworkReply::finished, waker, [this] { waker->wake(); });
        armIdle();
        totalTimer = clock->callAfter(total, waker, [this] {
            totalTimer = 0;
            expire();
        });
        if (token)
            QObject::connect(token.get(), &AICancellation::cancelled, waker, [this] {
                cancelled = true;
                if (reply)
                    reply->abort();
            });
    }
    ~Transfer()
    {
        if (idleTimer)
            clock->cancel(idleTimer);
        if (totalTimer)
            clock->cancel(totalTimer);
        if (reply)
            QObject::disconnect(reply, nullptr, waker, nullptr);
        if (cancellation)
            QObject::disconnect(cancellation.get(), nullptr, waker, nullptr);
        waker->deleteLater();
    }
    /** Waits for news unless some is already there. */
    QCoro::Task<void> news()
    {
        if (reply->isFinished() || reply->bytesAvailable() > 0)
            co_return;
        co_await waker->next();
    }
    [[nodiscard]] std::optional<int> status() const
    {
        const QVariant v = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return v.isValid() ? std::optional(v.toInt()) : std::nullopt;
    }
    /** The error of a transfer that ended without an HTTP answer. */
    [[nodiscard]] AIError failure() const
    {
        if (cancelled)
            return AIError::cancellation();
        if (timedOut)
            return AIError::of(AIErrorCode::timedOut);
        if (reply->error() == QNetworkReply::InsecureRedirectError || reply->error() == QNetworkReply::TooManyRedirectsError)
            return AIError::of(AIErrorCode::transport, QStringLiteral("the service redirected to another address"));
        if (reply->error() != QNetworkReply::NoError)
            return AIError::of(AIErrorCode::transport, reply->errorString());
        return AIError::of(AIErrorCode::invalidResponse);
    }
};

/** Deletes the call's network manager (and its replies) once the event loop is back in control. */
struct ManagerRelease
{
    QNetworkAccessManager *manager;
    ~ManagerRelease() { manager->deleteLater(); }
};

/**
 * Splits a byte stream into lines at CR, LF or CRLF, also when a CRLF pair straddles two reads.
 * Each byte is looked at once, and a line longer than `limit` bytes is refused, not gathered.
 */
struct LineSplitter
{
    QByteArray buffer;
    qsizetype start = 0;   // where the next line begins in `buffer`
    qsizetype scanned = 0; // how far past `start` no line end was found
    bool skipLineFeed = false;
    qint64 limit = OpenAICompatibleClient::maxLineBytes;

    void append(const QByteArray &bytes)
    {
        if (start > 0) {
            buffer.remove(0, start);
            start = 0;
        }
        buffer.append(bytes);
    }
    bool tooLong = false;

    /** After `next()` found no line: whether the line being gathered is longer than allowed. */
    [[nodiscard]] bool overflowed() const { return tooLong || buffer.size() - start > limit; }
    std::optional<QByteArray> next()
    {
        if (skipLineFeed && start < buffer.size()) {
            if (buffer[start] == '\n')
                ++start;
            skipLineFeed = false;
        }
        for (qsizetype i = start + scanned; i < buffer.size(); ++i) {
            const char c = buffer[i];
            if (c != '\n' && c != '\r')
                continue;
            if (i - start > limit) {
                tooLong = true;
                return std::nullopt;
            }
            QByteArray line = buffer.mid(start, i - start);
            qsizetype consumed = i + 1;
            if (c == '\r') {
                if (i + 1 < buffer.size()) {
                    if (buffer[i + 1] == '\n')
                        ++consumed;
                } else {
                    skipLineFeed = true;
                }
            }
            start = consumed;
            scanned = 0;
            return line;
        }
        scanned = buffer.size() - start;
        return std::nullopt;
    }
    std::optional<QByteArray> rest()
    {
        if (start >= buffer.size())
            return std::nullopt;
        QByteArray line = buffer.mid(start);
        buffer.clear();
        start = scanned = 0;
        return line;
    }
};

/**
 * The first route of `proxies` a plain socket can take: directly, a SOCKS5 proxy, or an HTTP
 * proxy that tunnels with CONNECT (a caching proxy only forwards whole requests).
 */
std::optional<QNetworkProxy> socketRoute(const QList<QNetworkProxy> &proxies)
{
    for (const QNetworkProxy &proxy : proxies) {
        switch (proxy.type()) {
        case QNetworkProxy::NoProxy:
        case QNetworkProxy::Socks5Proxy:
        case QNetworkProxy::HttpProxy:
            return proxy;
        default:
            break;
        }
    }
    return std::nullopt;
}

/** How often a growing text is handed to the screen: every few bytes at first, less often as it grows. */
qint64 emissionStep(qint64 size, qint64 minimum)
{
    return std::max(minimum, size / 64);
}

qint64 promptBytes(const AIRequest &request)
{
    qint64 size = request.systemPrompt.toUtf8().size() + request.input.toUtf8().size();
    for (const AIChatMessage &m : request.history)
        size += m.text.toUtf8().size();
    return size;
}

/** The reply text by the finish reason, or the error when the reply cannot be used. */
Result<QString, AIError> decideText(const AIRequest &request, const std::optional<QString> &finish, const QString &final)
{
    if (finish == QLatin1String("length")) {
        if (request.sampling == AISamplingProfile::conversational && !request.requiresJSONObject && !final.isEmpty()) {
            const QString notice = TindrelBilingualText::pick(QStringLiteral("Response cut short by the output limit."),
                                                              QString::fromUtf8("回复达到输出上限，以下内容不完整。"));
            return QStringLiteral("> ") + notice + QStringLiteral("\n\n") + final;
        }
        return Failure{AIError::of(AIErrorCode::incompleteReply)};
    }
    if (final.isEmpty())
        return Failure{AIError::of(AIErrorCode::emptyReply)};
    return final;
}

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

OpenAICompatibleClient::OpenAICompatibleClient(Clock *clock, MLXLiveTelemetry *telemetry, const AIProxyChoice *proxyChoice)
    : m_clock(clock), m_telemetry(telemetry), m_proxyChoice(proxyChoice)
{
}

QCoro::Task<Result<AIResponse, AIError>> OpenAICompatibleClient::generate(Call call) const
{
    const AIRequest &request = call.request;
    const auto url = endpointURL(call.baseURL);
    if (!url)
        co_return Failure{AIError::of(AIErrorCode::invalidEndpoint, call.baseURL)};
    const QString key = call.apiKey.value_or(QString()).trimmed();
    const bool loopback = isLoopbackHost(url->host());
    if (key.isEmpty() && !loopback)
        co_return Failure{AIError::of(AIErrorCode::missingAPIKey, call.displayName)};
    // A line break in the key would end the header line and start another.
    if (!AIAPIKeychain::isUsableKey(key))
        co_return Failure{AIError::of(AIErrorCode::invalidAPIKey, call.displayName)};
    // A key never travels in the clear beyond this computer.
    if (!key.isEmpty() && !loopback && url->scheme().toLower() == QLatin1String("http"))
        co_return Failure{AIError::of(AIErrorCode::insecureEndpoint, call.displayName)};
    const bool officialDeepSeek = call.providerKind == AIProviderKind::deepSeek
        && url->host().toLower() == AIExternalAPIPresets::officialDeepSeekHost();
    if (isCancelled(request.cancellation))
        co_return Failure{AIError::cancellation()};

    auto *manager = new QNetworkAccessManager;
    const ManagerRelease release{manager};
    manager->setCookieJar(new NoCookies(manager));
    manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    // Loopback hosts go directly whatever is chosen; the rest through the chosen or the system's proxy.
    std::optional<QNetworkProxy> proxy;
    if (shouldRouteThroughProxy(*url, call.usesProxy) && m_proxyChoice)
        proxy = m_proxyChoice->configuredProxy();
    DownloadProxyResolver::route(*manager, proxy);

    const QJsonObject body =
        requestBody(request, call.modelName, call.providerKind, call.preset, officialDeepSeek, call.thinking);
    QNetworkRequest http(*url);
    http.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!key.isEmpty())
        http.setRawHeader("Authorization", "Bearer " + key.toUtf8());
    http.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    http.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    const qint64 prompt = promptBytes(request);
    const Date start = m_clock->now();
    const bool streamed = bool(request.onPartial);
    const qint64 promptTokens = prompt < 3 ? 1 : prompt / 3;

    Transfer transfer(m_clock);
    if (streamed)
        m_telemetry->beginChatGeneration(promptTokens);
    auto fail = [&](AIError error) -> Result<AIResponse, AIError> {
        if (streamed)
            m_telemetry->cancelChatGeneration();
        if (transfer.reply && !transfer.reply->isFinished())
            transfer.reply->abort();
        return Failure{std::move(error)};
    };

    const QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    QNetworkReply *reply = nullptr;
    if (streamed) {
        // Qt 6.4's HTTP layer reads the connection on its own thread whatever the reply's read
        // buffer size, so a service sending without pause would fill memory before the reply is
        // read: a streamed reply comes over a socket of its own that stops reading instead. Its
        // route is the one the manager's rule gives.
        const auto route = socketRoute(manager->proxyFactory()->queryProxy(QNetworkProxyQuery(*url)));
        if (!route)
            co_return fail(AIError::of(AIErrorCode::transport, QStringLiteral("No suitable proxy found")));
        StreamingHttpReply::Headers headers{{"Content-Type", "application/json"}};
        if (!key.isEmpty())
            headers.append({"Authorization", "Bearer " + key.toUtf8()});
        reply = new StreamingHttpReply(*url, headers, payload, *route, manager);
    } else {
        reply = manager->post(http, payload);
    }
    // What may wait unread before the connection is no longer read: honoured by the streamed
    // reply; Qt 6.4's own replies read on regardless, which the single reply's cap bounds.
    reply->setReadBufferSize(readBufferBytes);
    transfer.totalSeconds = officialDeepSeek ? officialDeepSeekTotalSeconds : totalSeconds;
    transfer.start(reply, transfer.totalSeconds, request.cancellation);

    // Wait for the status line (or the end of a transfer that never got one).
    while (!transfer.status() && !reply->isFinished())
        co_await transfer.waker->next();
    const auto status = transfer.status();
    if (!status || transfer.cancelled || transfer.timedOut)
        co_return fail(transfer.failure());
    if (*status >= 300 && *status < 400)
        co_return fail(AIError::of(AIErrorCode::transport, QStringLiteral("the service redirected to another address")));
    if (*status < 200 || *status > 299) {
        // Enough of it that a service's error object decodes whole and shows its message.
        QByteArray errorBody;
        while (errorBody.size() < maxErrorBodyBytes) {
            if (reply->isOpen())
                errorBody += reply->read(maxErrorBodyBytes - errorBody.size());
            if (reply->isFinished() && reply->bytesAvailable() == 0)
                break;
            if (errorBody.size() < maxErrorBodyBytes)
                co_await transfer.news();
            if (transfer.cancelled || transfer.timedOut)
                break;
        }
        if (transfer.cancelled || transfer.timedOut)
            co_return fail(transfer.failure());
        co_return fail(AIError::http(*status, parseErrorMessage(errorBody)));
    }

    const auto tooLarge = [] { return AIError::of(AIErrorCode::replyTooLarge, QString::number(maxTextBytes >> 20)); };
    if (!streamed) {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBodyBytes)
            co_return fail(tooLarge());
        QByteArray whole;
        for (;;) {
            if (reply->isOpen())
                whole += reply->read(maxBodyBytes + 1 - whole.size());
            if (whole.size() > maxBodyBytes)
                co_return fail(tooLarge());
            if (reply->isFinished() && reply->bytesAvailable() == 0)
                break;
            co_await transfer.news();
        }
        if (reply->error() != QNetworkReply::NoError)
            co_return fail(transfer.failure());
        const auto choice = parseNonStreamChoice(whole);
        if (!choice)
            co_return fail(AIError::of(AIErrorCode::emptyReply));
        const QString raw = choice->content.value_or(QString());
        const QString final = stripReasoningTags(raw, false);
        std::optional<QString> reasoning = choice->reasoning ? nonEmpty(choice->reasoning->trimmed()) : std::nullopt;
        if (!reasoning)
            reasoning = extractInlineReasoning(raw);
        auto text = decideText(request, choice->finish, final);
        if (!text)
            co_return fail(text.error());
        co_return AIResponse{*text, call.providerKind, call.modelName, reasoning};
    }

    // Streamed: one server-sent event line at a time.
    QString content, reasoningText;
    qint64 chunks = 0, lastContentEmission = 0, lastReasoningEmission = 0;
    qint64 contentBytes = 0, reasoningBytes = 0, wireBytes = 0;
    int linesSinceYield = 0;
    QElapsedTimer sinceYield;
    sinceYield.start();
    bool lastVisibleEmpty = true;
    std::optional<Date> firstToken;
    std::optional<QString> finishReason;
    LineSplitter lines;
    bool done = false;
    while (!done) {
        std::optional<QByteArray> line = lines.next();
        if (!line && reply->isOpen() && reply->bytesAvailable() > 0) {
            const QByteArray bytes = reply->read(readBufferBytes);
            wireBytes += bytes.size();
            if (wireBytes > maxStreamBytes)
                co_return fail(AIError::of(AIErrorCode::replyTooLarge, QString::number(maxStreamBytes >> 20)));
            lines.append(bytes);
            line = lines.next();
        }
        if (!line && lines.overflowed())
            co_return fail(tooLarge());
        const bool ended = reply->isFinished() && reply->bytesAvailable() == 0;
        if (!line && ended)
            line = lines.rest();
        if (!line) {
            if (ended)
                break;
            co_await transfer.news();
            continue;
        }
        // A service may send lines faster than they are read: the event loop runs between them,
        // so the time limits, the cancellation and the screens keep their turn. By the time
        // spent, not the lines read: a turn of the loop may draw a frame, and yielding every few
        // lines would tie the reading to the frame rate.
        if (++linesSinceYield >= 64) {
            linesSinceYield = 0;
            if (sinceYield.elapsed() >= yieldMilliseconds) {
                co_await aiYield(transfer.waker);
                sinceYield.start();
            }
        }
        if (!transfer.timedOut && m_clock->now().secondsSince(start) > transfer.totalSeconds)
            transfer.expire();
        if (transfer.cancelled || transfer.timedOut || isCancelled(request.cancellation))
            co_return fail(transfer.cancelled || isCancelled(request.cancellation) ? AIError::cancellation() : transfer.failure());
        const auto parsed = parseSSELine(QString::fromUtf8(*line));
        if (!parsed)
            continue;
        switch (parsed->kind) {
        case SSELineResult::Kind::error:
            co_return fail(AIError::http(*status, parsed->message));
        case SSELineResult::Kind::done:
            done = true;
            continue;
        case SSELineResult::Kind::choice:
            break;
        }
        if (parsed->finish)
            finishReason = parsed->finish;
        if (parsed->reasoning && !parsed->reasoning->isEmpty()) {
            if (!firstToken)
                firstToken = m_clock->now();
            reasoningText += *parsed->reasoning;
            reasoningBytes += parsed->reasoning->toUtf8().size();
            if (reasoningBytes > maxTextBytes)
                co_return fail(tooLarge());
            const qint64 size = reasoningBytes;
            if (lastReasoningEmission == 0 || size - lastReasoningEmission >= emissionStep(size, 32)) {
                if (request.onPartialReasoning)
                    request.onPartialReasoning(reasoningText.trimmed());
                lastReasoningEmission = size;
            }
        }
        if (parsed->content && !parsed->content->isEmpty()) {
            const Date now = m_clock->now();
            if (!firstToken)
                firstToken = now;
            content += *parsed->content;
            ++chunks;
            contentBytes += parsed->content->toUtf8().size();
            if (contentBytes > maxTextBytes)
                co_return fail(tooLarge());
            const qint64 size = contentBytes;
            if (chunks == 1 || size - lastContentEmission >= emissionStep(size, 48)) {
                const QString visible = stripReasoningTags(content, true);
                if (!visible.isEmpty() || !lastVisibleEmpty)
                    request.onPartial(visible);
                if (reasoningText.isEmpty()) {
                    if (const auto inlineReasoning = extractInlineReasoning(content); inlineReasoning && request.onPartialReasoning)
                        request.onPartialReasoning(*inlineReasoning);
                }
                lastVisibleEmpty = visible.isEmpty();
                lastContentEmission = size;
            }
            if (chunks == 2 || chunks % 6 == 0) {
                const qint64 output = std::max<qint64>(chunks, size / 3);
                // Lines that arrived together are read within microseconds of each other: a rate
                // over such a span says nothing of the service, so none is given until the
                // reply has run for a while (zero leaves the speed unknown).
                const double span = now.secondsSince(*firstToken);
                m_telemetry->updateStreaming(output, span >= minimumSpeedSpan ? double(output) / span : 0.0,
                                             std::max(0.0, firstToken->secondsSince(start)));
            }
        }
    }
    if (!done && reply->error() != QNetworkReply::NoError)
        co_return fail(transfer.failure());

    const QString final = stripReasoningTags(content, false);
    std::optional<QString> reasoning = nonEmpty(reasoningText.trimmed());
    if (!reasoning)
        reasoning = extractInlineReasoning(content);
    const Date now = m_clock->now();
    const qint64 output = std::max<qint64>(chunks, final.toUtf8().size() / 3);
    double firstTokenSeconds = 0, rate = 0;
    if (!firstToken) {
        firstTokenSeconds = now.secondsSince(start);
        rate = double(output) / std::max(now.secondsSince(start), 0.05);
    } else {
        firstTokenSeconds = firstToken->secondsSince(start);
        rate = double(output) / std::max(now.secondsSince(*firstToken), 0.05);
    }
    AIInferenceDiagnostics diagnostics;
    diagnostics.modelID = call.modelName;
    diagnostics.inputTokens = promptTokens;
    diagnostics.outputTokens = output;
    diagnostics.tokensPerSecond = rate;
    diagnostics.firstTokenSeconds = std::max(0.0, firstTokenSeconds);
    m_telemetry->finishChatGeneration(diagnostics);
    auto text = decideText(request, finishReason, final);
    if (!text)
        co_return fail(text.error());
    if (!reply->isFinished())
        reply->abort(); // "[DONE]" ends the answer; whatever the service still sends is not read
    co_return AIResponse{*text, call.providerKind, call.modelName, reasoning};
}

QCoro::Task<Result<QString, AIError>> OpenAICompatibleClient::testConnection(AIExternalAPIProfile profile,
                                                                             std::optional<QString> apiKey) const
{
    const Date start = m_clock->now();
    const QString model = profile.requestModelID().toLower();
    const bool reasoningModel = (profile.preset == AIExternalAPIPreset::openAI && isOpenAIReasoningModel(model))
        || model.contains(QLatin1String("reasoner")) || model.startsWith(QLatin1String("qwq"))
        || model.contains(QLatin1String("r1"));
    Call call;
    call.request = AIRequest(QStringLiteral("Reply with OK only."), QStringLiteral("Ping"), reasoningModel ? 128 : 24);
    call.baseURL = profile.baseURL;
    call.modelName = profile.requestModelID();
    call.apiKey = apiKey;
    call.displayName = profile.name;
    call.providerKind = AIExternalAPIPresets::providerKind(profile.preset);
    call.preset = profile.preset;
    call.usesProxy = profile.usesProxy;
    call.thinking = profile.effectiveThinking();
    const auto reply = co_await generate(std::move(call));
    const QString elapsed = QStringLiteral("%1 ms").arg(qint64(std::trunc(m_clock->now().secondsSince(start) * 1000)));
    if (reply || (reply.error().is(AIErrorCode::incompleteReply) && reasoningModel))
        co_return elapsed;
    co_return Failure{reply.error()};
}

QCoro::Task<bool> aiSleep(Clock *clock, double seconds, AICancellationToken cancellation)
{
    if (isCancelled(cancellation))
        co_return false;
    // Freed by the event loop: the wait ends inside the waker's own signal.
    auto *waker = new AIWaker;
    auto fired = std::make_shared<bool>(false);
    const Clock::TimerId timer = clock->callAfter(seconds, waker, [waker, fired] {
        *fired = true;
        waker->wake();
    });
    if (cancellation)
        QObject::connect(cancellation.get(), &AICancellation::cancelled, waker, &AIWaker::wake);
    // A cancelled wait resumes from the event loop, by which time its owner may have taken the
    // clock down with it.
    const QPointer<Clock> clockAlive(clock);
    co_await waker->next();
    if (!*fired && clockAlive)
        clock->cancel(timer);
    if (cancellation)
        QObject::disconnect(cancellation.get(), nullptr, waker, nullptr);
    waker->deleteLater();
    co_return *fired && !isCancelled(cancellation);
}
