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
 * Turns one byte range of a model file into one ranged GET and checks the reply. Requests are
 * spread over lanes (a network manager and thread each), made as the connections need them: a
 * request takes an idle lane, else a new one, and only past the lane count do lanes share, up to
 * six connections each, enough for 64 to one host. So n connections run on min(n, lane count)
 * lanes, and a lane's next request finds the connection its last one left open. The lanes are
 * rebuilt whenever the proxy decision changes, taken afresh for every request on a worker thread
 * (it may probe local ports), so the decision must read nothing of the main thread's.
 */
class AIModelDownloadClient
{
public:
    using ProxyDecision = std::function<ResolvedDownloadProxy()>;

    static constexpr int connectionCeiling = 64;
    static constexpr int requestTimeoutMs = 60'000;

    /**
     * `extraAuthorities`: certificate authorities trusted besides the system's (tests); checks stay
     * strict. A request that receives nothing for `silenceLimitMs` fails as timed out.
     */
    explicit AIModelDownloadClient(ProxyDecision proxy, QList<QSslCertificate> extraAuthorities = {},
                                   int silenceLimitMs = requestTimeoutMs);
    ~AIModelDownloadClient();
    AIModelDownloadClient(const AIModelDownloadClient &) = delete;
    AIModelDownloadClient &operator=(const AIModelDownloadClient &) = delete;

    /** The most lanes there will be. */
    [[nodiscard]] static int laneCount();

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
    [[nodiscard]] static AIModelTransport live(ProxyDecision proxy, QList<QSslCertificate> extraAuthorities = {},
                                               int silenceLimitMs = requestTimeoutMs);

private:
    QCoro::Task<RangeDownloadSession *> nextConnection();

    ProxyDecision m_proxy;
    QList<QSslCertificate> m_extraAuthorities;
    int m_silenceLimitMs;
    std::vector<std::unique_ptr<RangeDownloadSession>> m_lanes;
    /** Lanes of an earlier proxy decision, kept until their running requests have finished. */
    std::vector<std::shared_ptr<RangeDownloadSession>> m_retired;
    std::optional<QString> m_activeProxySummary;
};
