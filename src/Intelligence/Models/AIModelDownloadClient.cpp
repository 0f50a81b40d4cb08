#include "Intelligence/Models/AIModelDownloadClient.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/RangeDownloadSession.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtNetwork/QSslConfiguration>

#include <QCoro/QCoroFuture>

AIModelDownloadClient::AIModelDownloadClient(ProxyDecision proxy, QList<QSslCertificate> extraAuthorities)
    : m_proxy(std::move(proxy))
    , m_extraAuthorities(std::move(extraAuthorities))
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
    if (m_lanes.empty() || m_activeProxySummary != decision.summary) {
        // Requests running on the old lanes finish there; the lanes go once they are idle.
        for (auto &lane : m_lanes)
            m_retired.push_back(std::shared_ptr<RangeDownloadSession>(std::move(lane)));
        m_lanes.clear();
        m_activeProxySummary = decision.summary;
        for (int i = 0; i < laneCount(); ++i)
            m_lanes.push_back(std::make_unique<RangeDownloadSession>(decision.proxy));
        m_nextLane = 0;
    }
    co_return m_lanes[m_nextLane++ % m_lanes.size()].get();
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
    m_nextLane = 0;
}

QCoro::Task<AIModelChunkResult> AIModelDownloadClient::download(LocalAIModelFile file, qint64 lower, qint64 upper,
                                                                QString chunkFolder, std::shared_ptr<DownloadMeter> meter,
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
    request.setTransferTimeout(requestTimeoutMs);
    if (!m_extraAuthorities.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_extraAuthorities);
        request.setSslConfiguration(tls);
    }
    RangeDownloadSession *lane = co_await nextConnection();
    if (cancellation && cancellation->isCancelled())
        co_return Failure{AIModelError::cancelled()};
    const RangeDownloadSession::Range range{location->lower, location->upper, location->total};
    auto pending = lane->download(request, range, chunkFolder, meter, cancellation);
    auto reply = co_await pending;
    if (!reply)
        co_return Failure{reply.error()};
    co_return AIModelDownloadChunk{reply->file, reply->length};
}

namespace {

// A request holds its client: the transport that made it may go while it waits for its proxy decision.
QCoro::Task<AIModelChunkResult> held(std::shared_ptr<AIModelDownloadClient> client, LocalAIModelFile file, qint64 lower,
                                     qint64 upper, QString folder, std::shared_ptr<DownloadMeter> meter,
                                     std::shared_ptr<CancellationToken> cancel)
{
    co_return co_await client->download(std::move(file), lower, upper, std::move(folder), std::move(meter), std::move(cancel));
}

} // namespace

AIModelTransport AIModelDownloadClient::live(ProxyDecision proxy, QList<QSslCertificate> extraAuthorities)
{
    auto client = std::make_shared<AIModelDownloadClient>(std::move(proxy), std::move(extraAuthorities));
    AIModelTransport transport;
    transport.download = [client](LocalAIModelFile file, qint64 lower, qint64 upper, QString folder,
                                  std::shared_ptr<CancellationToken> cancel) {
        return held(client, std::move(file), lower, upper, std::move(folder), nullptr, std::move(cancel));
    };
    transport.reportingDownload = [client](LocalAIModelFile file, qint64 lower, qint64 upper, QString folder,
                                           std::shared_ptr<DownloadMeter> meter, std::shared_ptr<CancellationToken> cancel) {
        return held(client, std::move(file), lower, upper, std::move(folder), std::move(meter), std::move(cancel));
    };
    transport.resetConnections = [client] { client->reset(); };
    return transport;
}
