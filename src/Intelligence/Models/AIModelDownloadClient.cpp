#include "Intelligence/Models/AIModelDownloadClient.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/RangeDownloadSession.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtNetwork/QSslConfiguration>

#include <QCoro/QCoroFuture>

#include <algorithm>

AIModelDownloadClient::AIModelDownloadClient(ProxyDecision proxy, QList<QSslCertificate> extraAuthorities, int silenceLimitMs)
    : m_proxy(std::move(proxy))
    , m_extraAuthorities(std::move(extraAuthorities))
    , m_silenceLimitMs(silenceLimitMs)
{
}

AIModelDownloadClient::~AIModelDownloadClient() = default;

int AIModelDownloadClient::laneCount()
{
    return (connectionCeiling + RangeDownloadSession::connectionsPerHost - 1) / RangeDownloadSession::connectionsPerHost;
}

QCoro::Task<RangeDownloadSession *> AIModelDownloadClient::nextConnection()
{
    ResolvedDownloadProxy decision{std::nullopt, QStringLiteral("system")};
    if (m_proxy) {
        // The decision may probe local ports: on a worker, so the event loop goes on meanwhile.
        QFuture<ResolvedDownloadProxy> deciding = QtConcurrent::run(m_proxy);
        decision = co_await deciding;
    }
    std::erase_if(m_retired, [](const auto &lane) { return lane->isIdle(); });
    if (m_activeProxySummary != decision.summary) {
        // Requests running on the old lanes finish there; the lanes go once they are idle.
        for (auto &lane : m_lanes)
            m_retired.push_back(std::shared_ptr<RangeDownloadSession>(std::move(lane)));
        m_lanes.clear();
        m_activeProxySummary = decision.summary;
    }
    // An idle lane first: it keeps its last connection alive, so the request skips a handshake.
    // Lanes share only once there are as many as there may be; each lane is one network thread
    // decrypting its connections, so spreading them spreads that work over the cores.
    const auto idle = std::find_if(m_lanes.begin(), m_lanes.end(), [](const auto &lane) { return lane->isIdle(); });
    if (idle != m_lanes.end())
        co_return idle->get();
    if (int(m_lanes.size()) < laneCount()) {
        m_lanes.push_back(std::make_unique<RangeDownloadSession>(decision.proxy, m_silenceLimitMs));
        co_return m_lanes.back().get();
    }
    co_return std::min_element(m_lanes.begin(), m_lanes.end(), [](const auto &a, const auto &b) {
        return a->activeRequests() < b->activeRequests();
    })->get();
}

void AIModelDownloadClient::reset()
{
    for (auto &lane : m_lanes)
        lane->cancelAll();
    for (auto &lane : m_retired)
        lane->cancelAll();
    // The lanes' own destruction waits for their threads; running requests have been told to stop.
    for (auto &lane : m_lanes)
        m_retired.push_back(std::shared_ptr<RangeDownloadSession>(std::move(lane)));
    m_lanes.clear();
    m_activeProxySummary.reset();
}

QCoro::Task<AIModelChunkResult> AIModelDownloadClient::download(LocalAIModelFile file, qint64 lower, qint64 upper,
                                                                QString output, std::shared_ptr<DownloadMeter> meter,
                                                                std::shared_ptr<CancellationToken> cancellation)
{
    auto location = file.location(lower, upper);
    if (!location)
        co_return Failure{AIModelError(location.error())};
    QNetworkRequest request(location->url);
    request.setRawHeader("Range", "bytes=" + QByteArray::number(location->lower) + '-' + QByteArray::number(location->upper - 1));
    // Offsets count stored bytes, so nothing may be re-encoded on the way.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // No transfer timeout of Qt's: it re-arms its timer through the event queue for every block
    // received; the lane watches for silence itself.
    if (!m_extraAuthorities.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_extraAuthorities);
        request.setSslConfiguration(tls);
    }
    RangeDownloadSession *lane = co_await nextConnection();
    if (cancellation && cancellation->isCancelled())
        co_return Failure{AIModelError::cancelled()};
    const RangeDownloadSession::Range range{location->lower, location->upper, location->total};
    auto pending = lane->download(request, range, output, lower, meter, cancellation);
    auto reply = co_await pending;
    if (!reply)
        co_return Failure{reply.error()};
    co_return AIModelDownloadChunk{reply->length};
}

namespace {

// A request holds its client: the transport that made it may go while it waits for its proxy decision.
QCoro::Task<AIModelChunkResult> held(std::shared_ptr<AIModelDownloadClient> client, LocalAIModelFile file, qint64 lower,
                                     qint64 upper, QString output, std::shared_ptr<DownloadMeter> meter,
                                     std::shared_ptr<CancellationToken> cancel)
{
    co_return co_await client->download(std::move(file), lower, upper, std::move(output), std::move(meter), std::move(cancel));
}

} // namespace

AIModelTransport AIModelDownloadClient::live(ProxyDecision proxy, QList<QSslCertificate> extraAuthorities, int silenceLimitMs)
{
    auto client = std::make_shared<AIModelDownloadClient>(std::move(proxy), std::move(extraAuthorities), silenceLimitMs);
    AIModelTransport transport;
    transport.download = [client](LocalAIModelFile file, qint64 lower, qint64 upper, QString output,
                                  std::shared_ptr<CancellationToken> cancel) {
        return held(client, std::move(file), lower, upper, std::move(output), nullptr, std::move(cancel));
    };
    transport.reportingDownload = [client](LocalAIModelFile file, qint64 lower, qint64 upper, QString output,
                                           std::shared_ptr<DownloadMeter> meter, std::shared_ptr<CancellationToken> cancel) {
        return held(client, std::move(file), lower, upper, std::move(output), std::move(meter), std::move(cancel));
    };
    transport.resetConnections = [client] { client->reset(); };
    return transport;
}
