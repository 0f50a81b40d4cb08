#include "Intelligence/Models/AIModelDownloadClient.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/RangeDownloadSession.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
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
                                                                std::shared_ptr<DownloadMeter> meter,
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
    auto pending = lane->download(request, meter, cancellation);
    auto reply = co_await pending;
    if (!reply)
        co_return Failure{reply.error()};
    const RangeDownloadSession::Download &answer = *reply;
    auto refuse = [&](AIModelError error) -> AIModelChunkResult {
        QFile::remove(answer.file);
        return Failure{error};
    };
    if (!answer.isHttp)
        co_return refuse(LocalAIError::Case::invalidResponse);
    if (answer.status == 408 || answer.status == 429 || (answer.status >= 500 && answer.status <= 599))
        co_return refuse(AIModelError::url(URLErrorCode::resourceUnavailable));
    const QByteArray expected = "bytes " + QByteArray::number(location->lower) + '-' + QByteArray::number(location->upper - 1)
        + '/' + QByteArray::number(location->total);
    const bool accepted = (answer.status == 206 && answer.contentRange == expected)
        || (answer.status == 200 && location->lower == 0 && location->upper == location->total);
    if (!accepted)
        co_return refuse(LocalAIError::Case::invalidResponse);
    const qint64 size = QFileInfo(answer.file).size();
    if (size != location->upper - location->lower)
        co_return refuse(LocalAIError::Case::invalidResponse);
    co_return AIModelDownloadChunk{answer.file, size};
}

AIModelTransport AIModelDownloadClient::live(ProxyDecision proxy, QList<QSslCertificate> extraAuthorities)
{
    auto client = std::make_shared<AIModelDownloadClient>(std::move(proxy), std::move(extraAuthorities));
    AIModelTransport transport;
    transport.download = [client](LocalAIModelFile file, qint64 lower, qint64 upper, std::shared_ptr<CancellationToken> cancel) {
        return client->download(std::move(file), lower, upper, nullptr, std::move(cancel));
    };
    transport.reportingDownload = [client](LocalAIModelFile file, qint64 lower, qint64 upper,
                                           std::shared_ptr<DownloadMeter> meter, std::shared_ptr<CancellationToken> cancel) {
        return client->download(std::move(file), lower, upper, std::move(meter), std::move(cancel));
    };
    transport.resetConnections = [client] { client->reset(); };
    return transport;
}
