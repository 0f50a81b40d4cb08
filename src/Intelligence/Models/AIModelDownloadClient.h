#pragma once

#include "Intelligence/Models/AIModelTransport.h"
#include "Intelligence/Models/DownloadProxyResolver.h"

#include <QtCore/QList>
#include <QtNetwork/QSslCertificate>

#include <functional>
#include <memory>
#include <optional>

class RangeDownloadSession;

/**
 * Turns one byte range of a model file into one ranged GET and checks the reply. Requests fill
 * lanes (a network manager and thread each) six at a time, a new lane made only when every lane
 * has six, up to enough for 64 connections to one host, so n connections run on ceil(n / 6) lanes
 * and a request finds its predecessor's open connection. The lanes are rebuilt whenever the proxy
 * decision changes, taken afresh for every request on a worker thread (it may probe local ports),
 * so the decision must read nothing of the main thread's.
 */
class AIModelDownloadClient
{
public:
    using ProxyDecision = std::function<ResolvedDownloadProxy()>;

    static constexpr int connectionCeiling = 64;
    static constexpr int requestTimeoutMs = 60'000;

    /** `extraAuthorities`: certificate authorities trusted besides the system's (tests); checks stay strict. */
    explicit AIModelDownloadClient(ProxyDecision proxy, QList<QSslCertificate> extraAuthorities = {});
    ~AIModelDownloadClient();
    AIModelDownloadClient(const AIModelDownloadClient &) = delete;
    AIModelDownloadClient &operator=(const AIModelDownloadClient &) = delete;

    /** The most lanes there will be. */
    [[nodiscard]] static int laneCount();
    /** The lanes there are now. */
    [[nodiscard]] int lanes() const { return int(m_lanes.size()); }

    /**
     * The bytes [lower, upper), written into `output` at those offsets; 408, 429 and 5xx become
     * `resourceUnavailable`, a reply that is not exactly that range `invalidResponse`.
     */
    QCoro::Task<AIModelChunkResult> download(LocalAIModelFile file, qint64 lower, qint64 upper, QString output,
                                             std::shared_ptr<DownloadMeter> meter,
                                             std::shared_ptr<CancellationToken> cancellation);
    /** Drops the lanes, cancelling their requests at once. */
    void reset();
    [[nodiscard]] std::optional<QString> activeProxySummary() const { return m_activeProxySummary; }

    /** A transport over a new client of its own, which each request keeps alive until it ends. */
    [[nodiscard]] static AIModelTransport live(ProxyDecision proxy, QList<QSslCertificate> extraAuthorities = {});

private:
    QCoro::Task<RangeDownloadSession *> nextConnection();

    ProxyDecision m_proxy;
    QList<QSslCertificate> m_extraAuthorities;
    std::vector<std::unique_ptr<RangeDownloadSession>> m_lanes;
    /** Lanes of an earlier proxy decision, kept until their running requests have finished. */
    std::vector<std::shared_ptr<RangeDownloadSession>> m_retired;
    std::optional<QString> m_activeProxySummary;
};
