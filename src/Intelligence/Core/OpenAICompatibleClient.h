#pragma once

#include "Intelligence/Core/AIExternalBackend.h"
#include "Intelligence/Core/AIProvider.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkProxy>

#include <optional>

class Clock;
class MLXLiveTelemetry;

/**
 * Which proxy a call that may use the application's proxy goes through. Only a proxy the system
 * names or one the student configured qualifies: a key is never handed to a proxy found by
 * probing local ports.
 */
class AIProxyChoice
{
public:
    virtual ~AIProxyChoice() = default;
    /** The student's configured proxy (NoProxy for "direct"), or nothing to use the system's. */
    [[nodiscard]] virtual std::optional<QNetworkProxy> configuredProxy() const = 0;
    /**
     * The proxy the model downloads take, which may be one found by probing local ports: only for
     * requests that carry nothing of the student's but the query. Nothing: the system's. A probe
     * runs off the main thread, so the event loop goes on while it is decided.
     */
    [[nodiscard]] virtual QCoro::Task<std::optional<QNetworkProxy>> downloadProxy() const { co_return configuredProxy(); }
};

/**
 * The remote chat-completions client: the endpoint and body rules, the transport with streamed
 * server-sent events, the reply readers and the connection test. Each call gets its own network
 * manager with no cookies and no cache, and keeps nothing afterwards.
 */
class OpenAICompatibleClient
{
public:
    /** One remote call's arguments, as the router or the connection test hands them over. */
    struct Call
    {
        AIRequest request;
        QString baseURL;
        QString modelName;
        std::optional<QString> apiKey;
        QString displayName;
        AIProviderKind providerKind = AIProviderKind::custom;
        std::optional<AIExternalAPIPreset> preset;
        bool usesProxy = false;
        AIExternalThinking thinking = AIExternalThinking::off;
    };

    /** `proxyChoice` may be null: the system's proxy settings apply then. */
    OpenAICompatibleClient(Clock *clock, MLXLiveTelemetry *telemetry, const AIProxyChoice *proxyChoice = nullptr);

    QCoro::Task<Result<AIResponse, AIError>> generate(Call call) const;
    /** Success carries the elapsed time as "<n> ms". */
    QCoro::Task<Result<QString, AIError>> testConnection(AIExternalAPIProfile profile, std::optional<QString> apiKey) const;

    // Time-outs of one call: without news for `idleSeconds` it fails, and so it does after the total.
    static constexpr double idleSeconds = 60;
    static constexpr double totalSeconds = 120;
    static constexpr double officialDeepSeekTotalSeconds = 180;

    // Bounds of one reply, so that a service sending without end fails with `replyTooLarge`
    // instead of filling memory: one server-sent event line, the answer's text and its reasoning
    // (each, in UTF-8 bytes), a whole single reply, and the part of an error answer that is read.
    static constexpr qint64 maxLineBytes = qint64(2) << 20;
    static constexpr qint64 maxTextBytes = qint64(4) << 20;
    static constexpr qint64 maxBodyBytes = qint64(8) << 20;
    static constexpr qint64 maxErrorBodyBytes = qint64(256) << 10;
    /**
     * All the bytes of one streamed reply as they come off the connection, events, comments and
     * empty deltas included: a generous multiple of the text cap, as each token travels in an
     * event of its own, yet a stream that never grows its text still ends.
     */
    static constexpr qint64 maxStreamBytes = qint64(64) << 20;
    /** Seconds of a streamed reply before its speed is shown: lines read in one burst would give any figure. */
    static constexpr double minimumSpeedSpan = 0.5;
    /**
     * What a streamed reply holds unread before it stops reading from the connection, so a service
     * that sends faster than the reply is read waits on the kernel's buffers.
     */
    static constexpr qint64 readBufferBytes = qint64(256) << 10;
    /** Milliseconds a streamed reply is read before the event loop gets a turn. */
    static constexpr qint64 yieldMilliseconds = 8;

    // Request rules
    [[nodiscard]] static std::optional<QUrl> endpointURL(const QString &baseURL);
    [[nodiscard]] static bool isOpenAIReasoningModel(const QString &model);
    [[nodiscard]] static QJsonObject requestBody(const AIRequest &request, const QString &modelName,
                                                 AIProviderKind providerKind, std::optional<AIExternalAPIPreset> preset,
                                                 bool officialDeepSeek, AIExternalThinking thinking);
    [[nodiscard]] static QSet<QString> domesticDirectHosts();
    [[nodiscard]] static bool shouldRouteThroughProxy(const QUrl &url, bool profileUsesProxy);
    [[nodiscard]] static bool isLoopbackHost(const QString &host);

    // Reply readers
    struct SSELineResult
    {
        enum class Kind { error, choice, done };
        Kind kind = Kind::done;
        QString message;
        std::optional<QString> content;
        std::optional<QString> reasoning;
        std::optional<QString> finish;
    };
    struct Choice
    {
        std::optional<QString> content;
        std::optional<QString> reasoning;
        std::optional<QString> finish;
    };
    [[nodiscard]] static std::optional<SSELineResult> parseSSELine(const QString &line);
    [[nodiscard]] static std::optional<Choice> parseNonStreamChoice(const QByteArray &body);
    [[nodiscard]] static QString parseErrorMessage(const QByteArray &body);
    [[nodiscard]] static QString stripReasoningTags(const QString &text, bool trimPartialPrefix);
    [[nodiscard]] static std::optional<QString> extractInlineReasoning(const QString &text);

private:
    Clock *m_clock;
    MLXLiveTelemetry *m_telemetry;
    const AIProxyChoice *m_proxyChoice;
};
