#include "Intelligence/Models/AIModelDownloadClient.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/RangeDownloadSession.h"

#include <QtNetwork/QSslConfiguration>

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

RangeDownloadSession *AIModelDownloadClient::nextConnection()
{
    std::erase_if(m_retired, [](const auto &lane) { return lane->isIdle(); });
    const ResolvedDownloadProxy decision = m_proxy ? m_proxy() : ResolvedDownloadProxy{std::nullopt, QStringLiteral("system")};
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
    return m_lanes[m_nextLane++ % m_lanes.size()].get();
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
    RangeDownloadSession *lane = nextConnection();
    const RangeDownloadSession::Range range{location->lower, location->upper, location->total};
    auto pending = lane->download(request, range, chunkFolder, meter, cancellation);
    auto reply = co_await pending;
    if (!reply)
        co_return Failure{reply.error()};
    co_return AIModelDownloadChunk{reply->file, reply->length};
}

AIModelTransport AIModelDownloadClient::live(ProxyDecision proxy, QList<QSslCertificate> extraAuthorities)
{
    auto client = std::make_shared<AIModelDownloadClient>(std::move(proxy), std::move(extraAuthorities));
    AIModelTransport transport;
    transport.download = [client](LocalAIModelFile file, qint64 lower, qint64 upper, QString folder,
                                  std::shared_ptr<CancellationToken> cancel) {
        return client->download(std::move(file), lower, upper, std::move(folder), nullptr, std::move(cancel));
    };
    transport.reportingDownload = [client](LocalAIModelFile file, qint64 lower, qint64 upper, QString folder,
                                           std::shared_ptr<DownloadMeter> meter, std::shared_ptr<CancellationToken> cancel) {
        return client->download(std::move(file), lower, upper, std::move(folder), std::move(meter), std::move(cancel));
    };
    transport.resetConnections = [client] { client->reset(); };
    return transport;
}
