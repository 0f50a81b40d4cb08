#include "Intelligence/Research/AIWebSearchService.h"

#include "Intelligence/Core/AIAsync.h"
#include "Intelligence/Core/AIWebSearchQueryBuilder.h"
#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Intelligence/Research/AIWebSearchSettings.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <vector>

namespace {

// Per request: 8 seconds without news ends it, and none takes longer than 11 seconds in all.
constexpr int requestTimeoutMs = 8000;
constexpr int resourceTimeoutMs = 11000;
// A source's answer is a few kilobytes; one that grows past this is cut off and gives no sources.
constexpr qint64 maxSourceBytes = qint64(2) << 20;

QUrl endpoint(const QString &base, const QString &path, const QList<std::pair<QString, QString>> &items)
{
    QUrl url(base + path, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    QUrlQuery query;
    for (const auto &[key, value] : items)
        query.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(key)), QString::fromUtf8(QUrl::toPercentEncoding(value)));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}


// The public sources' results as they come in, in order of completion.
struct PublicCollector
{
    QList<AIWebSource> merged;
    bool anyAnswered = false;
    int running = 0;
    AIWaker waker;
};

QCoro::Task<void> collectInto(QCoro::Task<AIWebSearchService::Sources> fetch, std::shared_ptr<PublicCollector> collector)
{
    const AIWebSearchService::Sources result = co_await std::move(fetch);
    if (result) {
        collector->merged.append(*result);
        collector->anyAnswered = true;
    }
    --collector->running;
    collector->waker.wake();
}

} // namespace

AIWebSearchService::AIWebSearchService(TypedDefaults *defaults, AIAPIKeychain *keychain, AIWebSearchEndpoints endpoints,
                                       const AIProxyChoice *proxyChoice, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_keychain(keychain), m_endpoints(std::move(endpoints)), m_proxyChoice(proxyChoice)
{
}

QString AIWebSearchService::userAgent()
{
    return QStringLiteral("Tindrel/%1 (Linux; Local Study Assistant)").arg(QStringLiteral(TINDREL_VERSION));
}

std::unique_ptr<QNetworkAccessManager> AIWebSearchService::makeSession(const std::optional<QNetworkProxy> &proxy)
{
    // A fresh manager per search: its cookies and connections end with the search.
    auto session = std::make_unique<QNetworkAccessManager>();
    session->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    DownloadProxyResolver::route(*session, proxy);
    return session;
}

QNetworkRequest AIWebSearchService::plainRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setRawHeader("Accept", "application/json, application/rss+xml, application/xml, */*");
    request.setTransferTimeout(requestTimeoutMs);
    return request;
}

std::optional<QNetworkRequest> AIWebSearchService::keyedRequest(const QUrl &url)
{
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && !DownloadProxyResolver::isLoopbackHost(url.host())))
        return std::nullopt;
    QNetworkRequest request = plainRequest(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

QCoro::Task<Result<QByteArray, QString>> AIWebSearchService::fetchCheckedData(QNetworkRequest request,
                                                                               QNetworkAccessManager *session,
                                                                               AICancellationToken cancellation,
                                                                               QByteArray body, QByteArray verb)
{
    if (isCancelled(cancellation))
        co_return Failure{QStringLiteral("cancelled")};
    QNetworkReply *reply = verb == "POST" ? session->post(request, body) : session->get(request);
    // The network layer stops reading past this, so the count below sees every byte before more come.
    reply->setReadBufferSize(2 * maxSourceBytes);
    AIWaker waker;
    QObject::connect(reply, &QNetworkReply::finished, &waker, &AIWaker::wake);
    // Counted as it arrives: an answer without end is stopped here, not gathered until the time-out.
    bool tooLarge = false;
    const auto measure = [reply, &tooLarge] {
        if (reply->bytesAvailable() > maxSourceBytes
            || reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxSourceBytes) {
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &waker, measure);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &waker, measure);
    if (cancellation)
        QObject::connect(cancellation.get(), &AICancellation::cancelled, reply, &QNetworkReply::abort);
    QTimer::singleShot(resourceTimeoutMs, reply, &QNetworkReply::abort);
    if (!reply->isFinished())
        co_await waker.next();
    reply->deleteLater();
    if (tooLarge)
        co_return Failure{QStringLiteral("answer too large")};
    // Errors carry no address: the address of a keyed request holds the student's query and may hold a key.
    if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied)
        co_return Failure{QStringLiteral("transport error %1").arg(int(reply->error()))};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        co_return Failure{QStringLiteral("bad server response")};
    co_return reply->readAll();
}

QCoro::Task<AIWebSearchOutcome> AIWebSearchService::search(QString query, AICancellationToken cancellation)
{
    const QString cleaned = AIWebSearchQueryBuilder::cleanConversationalQuery(query);
    if (cleaned.isEmpty())
        co_return AIWebSearchOutcome{};
    {
        // A key goes only where the student or the system said: never to whatever listens on a probed port.
        const std::unique_ptr<QNetworkAccessManager> keyedSession
            = makeSession(m_proxyChoice ? m_proxyChoice->configuredProxy() : std::nullopt);
        if (std::optional<QList<AIWebSource>> keyed = co_await searchKeyed(cleaned, keyedSession.get(), cancellation))
            co_return AIWebSearchOutcome{cleaned, *keyed, false};
    }

    // The key-free sources may take the downloads' proxy, whose decision may probe local ports:
    // it is awaited, never waited for on this thread.
    std::optional<QNetworkProxy> publicProxy;
    if (m_proxyChoice) {
        QCoro::Task<std::optional<QNetworkProxy>> deciding = m_proxyChoice->downloadProxy();
        publicProxy = co_await std::move(deciding);
    }
    if (isCancelled(cancellation))
        co_return AIWebSearchOutcome{cleaned, {}, false};
    const std::unique_ptr<QNetworkAccessManager> proxied = makeSession(publicProxy);
    const std::unique_ptr<QNetworkAccessManager> direct = makeSession(QNetworkProxy(QNetworkProxy::NoProxy));

    const bool chinese = AIWebSearchQueryBuilder::containsCJK(cleaned);
    auto collector = std::make_shared<PublicCollector>();
    std::vector<QCoro::Task<void>> children;
    auto add = [&](QCoro::Task<Sources> fetch) {
        ++collector->running;
        children.push_back(collectInto(std::move(fetch), collector));
    };
    add(searchBingRSS(cleaned, m_endpoints.bingChina, QString::fromUtf8("必应"), direct.get(), cancellation));
    if (chinese) {
        add(searchBaiduBaike(cleaned, direct.get(), cancellation));
        add(searchWikipedia(cleaned, QStringLiteral("zh"), proxied.get(), cancellation));
    }
    add(searchGoogleNewsRSS(cleaned, chinese, proxied.get(), cancellation));
    add(searchBingRSS(cleaned, m_endpoints.bingInternational, QStringLiteral("Bing"), proxied.get(), cancellation));
    add(searchWikipedia(cleaned, QStringLiteral("en"), proxied.get(), cancellation));
    add(searchDuckDuckGo(cleaned, proxied.get(), cancellation));
    add(searchOpenAlex(cleaned, proxied.get(), cancellation));
    while (collector->running > 0)
        co_await collector->waker.next();

    const QList<AIWebSource> ranked = deduplicateAndRank(collector->merged, chinese, 4, cleaned);
    co_return AIWebSearchOutcome{cleaned, ranked, !collector->anyAnswered && ranked.isEmpty()};
}

QCoro::Task<std::optional<QList<AIWebSource>>> AIWebSearchService::searchKeyed(QString query, QNetworkAccessManager *session,
                                                                                AICancellationToken cancellation)
{
    using namespace AIWebSearchSettings;
    auto usable = [](const Sources &found) -> std::optional<QList<AIWebSource>> {
        if (!found)
            return std::nullopt;
        QList<AIWebSource> kept = deduplicateSources(*found, 4);
        return kept.isEmpty() ? std::nullopt : std::optional(kept);
    };
    const std::optional<QString> googleKey = co_await trimmedKey(googleAPIKey, m_defaults, m_keychain);
    const std::optional<QString> cx = co_await trimmedKey(googleCX, m_defaults, m_keychain);
    if (googleKey && cx)
        if (auto kept = usable(co_await searchGoogleCSE(query, *googleKey, *cx, session, cancellation)))
            co_return kept;
    if (const std::optional<QString> key = co_await trimmedKey(tavilyAPIKey, m_defaults, m_keychain))
        if (auto kept = usable(co_await searchTavily(query, *key, session, cancellation)))
            co_return kept;
    if (const std::optional<QString> key = co_await trimmedKey(braveAPIKey, m_defaults, m_keychain))
        if (auto kept = usable(co_await searchBrave(query, *key, session, cancellation)))
            co_return kept;
    co_return std::nullopt;
}

QCoro::Task<AIWebSearchService::Sources> AIWebSearchService::searchGoogleCSE(QString query, QString apiKey, QString cx,
                                                                             QNetworkAccessManager *session,
                                                                             AICancellationToken cancellation)
{
    // The key travels in a header, so it never stands in an address that a proxy or a log may keep.
    std::optional<QNetworkRequest> request = keyedRequest(
        endpoint(m_endpoints.google, QStringLiteral("/customsearch/v1"),
                 {{QStringLiteral("cx"), cx}, {QStringLiteral("q"), query}, {QStringLiteral("num"), QStringLiteral("4")}}));
    if (!request)
        co_return QList<AIWebSource>{};
    request->setRawHeader("X-goog-api-key", apiKey.toUtf8());
    const auto body = co_await fetchCheckedData(*request, session, cancellation);
    if (!body)
        co_return Failure{body.error()};
    co_return parseGoogleCSEResponse(*body);
}

QCoro::Task<AIWebSearchService::Sources> AIWebSearchService::searchTavily(QString query, QString apiKey,
                                                                          QNetworkAccessManager *session,
                                                                          AICancellationToken cancellation)
{
    std::optional<QNetworkRequest> request = keyedRequest(endpoint(m_endpoints.tavily, QStringLiteral("/search"), {}));
    if (!request)
        co_return QList<AIWebSource>{};
    request->setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QJsonObject body{{QStringLiteral("api_key"), apiKey},
                           {QStringLiteral("query"), query},
                           {QStringLiteral("search_depth"), QStringLiteral("basic")},
                           {QStringLiteral("max_results"), 4},
                           {QStringLiteral("include_answer"), false}};
    const auto reply = co_await fetchCheckedData(*request, session, cancellation,
                                                 QJsonDocument(body).toJson(QJsonDocument::Compact), "POST");
    if (!reply)
        co_return Failure{reply.error()};
    co_return parseTavilyResponse(*reply);
}

QCoro::Task<AIWebSearchService::Sources> AIWebSearchService::searchBrave(QString query, QString apiKey,
                                                                         QNetworkAccessManager *session,
                                                                         AICancellationToken cancellation)
{
    std::optional<QNetworkRequest> request = keyedRequest(endpoint(
        m_endpoints.brave, QStringLiteral("/res/v1/web/search"), {{QStringLiteral("q"), query}, {QStringLiteral("count"), QStringLiteral("4")}}));
    if (!request)
        co_return QList<AIWebSource>{};
    request->setRawHeader("X-Subscription-Token", apiKey.toUtf8());
    const auto body = co_await fetchCheckedData(*request, session, cancellation);
    if (!body)
        co_return Failure{body.error()};
    co_return parseBraveResponse(*body);
}

QCoro::Task<AIWebSearchService::Sources> AIWebSearchService::searchWikipedia(QString query, QString lang,
                                                                             QNetworkAccessManager *session,
                                                                             AICancellationToken cancellation)
{
    // The language code becomes part of a host name: only a plain code may.
    static const QRegularExpression code(QStringLiteral("^[a-z]{2,3}(-[a-z]+)?$"));
    if (!code.match(lang).hasMatch())
        co_return QList<AIWebSource>{};
    const QUrl url = endpoint(m_endpoints.wikipedia.arg(lang), QStringLiteral("/w/api.php"),
                              {{QStringLiteral("action"), QStringLiteral("query")},
                               {QStringLiteral("generator"), QStringLiteral("search")},
                               {QStringLiteral("gsrsearch"), query},
                               {QStringLiteral("gsrlimit"), QStringLiteral("3")},
                               {QStringLiteral("prop"), QStringLiteral("extracts|info")},
                               {QStringLiteral("exintro"), QStringLiteral("1")},
                               {QStringLiteral("explaintext"), QStringLiteral("1")},
                               {QStringLiteral("exchars"), QStringLiteral("420")},
                               {QStringLiteral("inprop"), QStringLiteral("url")},
                               {QStringLiteral("format"), QStringLiteral("json")},
                               {QStringLiteral("utf8"), QStringLiteral("1")}});
    if (url.isEmpty())
        co_return QList<AIWebSource>{};
    const auto body = co_await fetchCheckedData(plainRequest(url), session, cancellation);
    if (!body)
        co_return Failure{body.error()};
    co_return parseWikipediaResponse(*body, lang);
}

QCoro::Task<AIWebSearchService::Sources> AIWebSearchService::searchBaiduBaike(QString query, QNetworkAccessManager *session,
                                                                              AICancellationToken cancellation)
{
    const QUrl url = endpoint(m_endpoints.baiduBaike, QStringLiteral("/api/openapi/BaikeLemmaCardApi"),
                              {{QStringLiteral("scope"), QStringLiteral("103")},
                               {QStringLiteral("format"), QStringLiteral("json")},
                               {QStringLiteral("appid"), QStringLiteral("514286")},
                               {QStringLiteral("bk_key"), baiduLemmaTerm(query)},
                               {QStringLiteral("bk_length"), QStringLiteral("360")}});
    if (url.isEmpty())
        co_return QList<AIWebSource>{};
    const auto body = co_await fetchCheckedData(plainRequest(url), session, cancellation);
    if (!body)
        co_return Failure{body.error()};
    co_return parseBaiduBaikeResponse(*body);
}

QCoro::Task<AIWebSearchService::Sources> AIWebSearchService::searchDuckDuckGo(QString query, QNetworkAccessManager *session,
                                                                              AICancellationToken cancellation)
{
    const QUrl url = endpoint(m_endpoints.duckDuckGo, QStringLiteral("/"),
                              {{QStringLiteral("q"), query},
                               {QStringLiteral("format"), QStringLiteral("json")},
                               {QStringLiteral("no_html"), QStringLiteral("1")},
                               {QStringLiteral("skip_disambig"), QStringLiteral("1")}});
    if (url.isEmpty())
        co_return QList<AIWebSource>{};
    const auto body = co_await fetchCheckedData(plainRequest(url), session, cancellation);
    if (!body)
        co_return Failure{body.error()};
    co_return parseDuckDuckGoResponse(*body);
}

QCoro::Task<AIWebSearchService::Sources> AIWebSearchService::searchOpenAlex(QString query, QNetworkAccessManager *session,
                                                                            AICancellationToken cancellation)
{
    const QUrl url = endpoint(m_endpoints.openAlex, QStringLiteral("/works"),
                              {{QStringLiteral("search"), query},
                               {QStringLiteral("per-page"), QStringLiteral("2")},
                               {QStringLiteral("select"),
                                QStringLiteral("display_name,doi,primary_location,publication_year,abstract_inverted_index")}});
    if (url.isEmpty())
        co_return QList<AIWebSource>{};
    const auto body = co_await fetchCheckedData(plainRequest(url), session, cancellation);
    if (!body)
        co_return Failure{body.error()};
    co_return parseOpenAlexResponse(*body);
}

QCoro::Task<AIWebSearchService::Sources> AIWebSearchService::searchBingRSS(QString query, QString base, QString provider,
                                                                           QNetworkAccessManager *session,
                                                                           AICancellationToken cancellation)
{
    const QUrl url = endpoint(base, QStringLiteral("/search"),
                              {{QStringLiteral("q"), query}, {QStringLiteral("format"), QStringLiteral("rss")}});
    if (url.isEmpty())
        co_return QList<AIWebSource>{};
    const auto body = co_await fetchCheckedData(plainRequest(url), session, cancellation);
    if (!body)
        co_return Failure{body.error()};
    co_return parseRSSResponse(*body, provider, 3);
}

QCoro::Task<AIWebSearchService::Sources> AIWebSearchService::searchGoogleNewsRSS(QString query, bool isCJK,
                                                                                 QNetworkAccessManager *session,
                                                                                 AICancellationToken cancellation)
{
    const QUrl url = endpoint(m_endpoints.googleNews, QStringLiteral("/rss/search"),
                              {{QStringLiteral("q"), query},
                               {QStringLiteral("hl"), isCJK ? QStringLiteral("zh-CN") : QStringLiteral("en-US")},
                               {QStringLiteral("gl"), isCJK ? QStringLiteral("CN") : QStringLiteral("US")},
                               {QStringLiteral("ceid"), isCJK ? QStringLiteral("CN:zh-Hans") : QStringLiteral("US:en")}});
    if (url.isEmpty())
        co_return QList<AIWebSource>{};
    const auto body = co_await fetchCheckedData(plainRequest(url), session, cancellation);
    if (!body)
        co_return Failure{body.error()};
    co_return parseRSSResponse(*body, QStringLiteral("Google"), 3);
}

#include "moc_AIWebSearchService.cpp"
