#pragma once

#include "Intelligence/Research/AIWebSearchEndpoints.h"
#include "Intelligence/Research/AIWebSearchOutcome.h"
#include "Platform/Result.h"

#include <QtCore/QJsonValue>
#include <QtCore/QObject>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkRequest>

#include <memory>

class AIAPIKeychain;
class AIProxyChoice;
class QNetworkAccessManager;
class TypedDefaults;

/**
 * Turns one query into at most four web sources: the keyed services the student configured, one
 * after another, else every key-free public source at once, merged and ranked. Each search makes
 * two network sessions of its own, one through the download proxy decision (taken off the main
 * thread, as it may probe local ports) and one always direct, and ends both before it returns. Failures never surface as errors: they show as no sources and
 * the could-not-reach flag. Lives on the main thread; it only waits for the network there.
 */
class AIWebSearchService : public QObject, public AIWebSearching
{
    Q_OBJECT

public:
    /** `proxyChoice` may be null: the system's proxy settings apply then. */
    AIWebSearchService(TypedDefaults *defaults, AIAPIKeychain *keychain, AIWebSearchEndpoints endpoints = {},
                       const AIProxyChoice *proxyChoice = nullptr, QObject *parent = nullptr);

    QCoro::Task<AIWebSearchOutcome> search(QString query, AICancellationToken cancellation = {}) override;

    /** "Tindrel/<version> (Linux; Local Study Assistant)", sent with every request. */
    [[nodiscard]] static QString userAgent();

    // Cleaning, ranking and the prompt's context block.
    /** Markup removed, white space folded, cut to `maxChars` characters with "…". */
    [[nodiscard]] static QString cleanSnippet(const QString &text, int maxChars);
    /** An http or https address with a host. */
    [[nodiscard]] static bool isSafePublicURL(const QString &text);
    [[nodiscard]] static bool isNoisyResult(const AIWebSource &source);
    /** Short, noisy and repeated results dropped, in input order, at most `limit`. */
    [[nodiscard]] static QList<AIWebSource> deduplicateSources(const QList<AIWebSource> &sources, int limit);
    /** The best `limit` sources for the query, best first. */
    [[nodiscard]] static QList<AIWebSource> deduplicateAndRank(const QList<AIWebSource> &sources, bool preferChinese,
                                                              int limit, const QString &query);
    /** Numbered blocks of title, provider and snippet within `maxBytes` UTF-8 bytes; plain text for the prompt. */
    [[nodiscard]] static QString formatContext(const QList<AIWebSource> &sources, qint64 maxBytes);

    // Readers of the services' replies; none fails: an unreadable body gives no sources.
    [[nodiscard]] static QList<AIWebSource> parseGoogleCSEResponse(const QByteArray &body);
    [[nodiscard]] static QList<AIWebSource> parseTavilyResponse(const QByteArray &body);
    [[nodiscard]] static QList<AIWebSource> parseBraveResponse(const QByteArray &body);
    [[nodiscard]] static QList<AIWebSource> parseWikipediaResponse(const QByteArray &body, const QString &lang);
    [[nodiscard]] static QList<AIWebSource> parseBaiduBaikeResponse(const QByteArray &body);
    [[nodiscard]] static QList<AIWebSource> parseDuckDuckGoResponse(const QByteArray &body);
    [[nodiscard]] static QList<AIWebSource> parseOpenAlexResponse(const QByteArray &body);
    [[nodiscard]] static QString reconstructOpenAlexAbstract(const QJsonValue &invertedIndex);
    [[nodiscard]] static QList<AIWebSource> parseRSSResponse(const QByteArray &body, const QString &provider, int limit);
    /** The lemma Baidu Baike is asked for: the query, or its first word when the query is long. */
    [[nodiscard]] static QString baiduLemmaTerm(const QString &query);

    using Sources = Result<QList<AIWebSource>, QString>;

private:
    [[nodiscard]] static std::unique_ptr<QNetworkAccessManager> makeSession(const std::optional<QNetworkProxy> &proxy);
    static QCoro::Task<Result<QByteArray, QString>> fetchCheckedData(QNetworkRequest request, QNetworkAccessManager *session,
                                                                     AICancellationToken cancellation,
                                                                     QByteArray body = {}, QByteArray verb = "GET");
    [[nodiscard]] static QNetworkRequest plainRequest(const QUrl &url);
    /** The keyed request: redirects only within its origin, and never to a plain-http host other than loopback. */
    [[nodiscard]] static std::optional<QNetworkRequest> keyedRequest(const QUrl &url);

    QCoro::Task<std::optional<QList<AIWebSource>>> searchKeyed(QString query, QNetworkAccessManager *session,
                                                               AICancellationToken cancellation);
    QCoro::Task<Sources> searchGoogleCSE(QString query, QString apiKey, QString cx, QNetworkAccessManager *session,
                                         AICancellationToken cancellation);
    QCoro::Task<Sources> searchTavily(QString query, QString apiKey, QNetworkAccessManager *session,
                                      AICancellationToken cancellation);
    QCoro::Task<Sources> searchBrave(QString query, QString apiKey, QNetworkAccessManager *session,
                                     AICancellationToken cancellation);
    QCoro::Task<Sources> searchWikipedia(QString query, QString lang, QNetworkAccessManager *session,
                                         AICancellationToken cancellation);
    QCoro::Task<Sources> searchBaiduBaike(QString query, QNetworkAccessManager *session, AICancellationToken cancellation);
    QCoro::Task<Sources> searchDuckDuckGo(QString query, QNetworkAccessManager *session, AICancellationToken cancellation);
    QCoro::Task<Sources> searchOpenAlex(QString query, QNetworkAccessManager *session, AICancellationToken cancellation);
    QCoro::Task<Sources> searchBingRSS(QString query, QString base, QString provider, QNetworkAccessManager *session,
                                       AICancellationToken cancellation);
    QCoro::Task<Sources> searchGoogleNewsRSS(QString query, bool isCJK, QNetworkAccessManager *session,
                                             AICancellationToken cancellation);

    TypedDefaults *m_defaults;
    AIAPIKeychain *m_keychain;
    AIWebSearchEndpoints m_endpoints;
    const AIProxyChoice *m_proxyChoice;
};
