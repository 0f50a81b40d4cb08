#pragma once

#include "Intelligence/Models/AIModelError.h"
#include "Platform/Result.h"

#include <QCoro/QCoroTask>

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkRequest>

#include <memory>
#include <optional>

class CancellationToken;
class DownloadMeter;
class QNetworkAccessManager;
class QThread;

/**
 * One lane of the download client: a network manager on a thread of its own that writes each
 * ranged reply straight into the output file at the range's offset, so the main thread sees only
 * finished ranges. Qt keeps at most six connections to a host per manager.
 *
 * A reply is judged at its headers (status, Content-Range, Content-Length) and never allowed past
 * the length of its range, so no server can make a lane write outside the range asked for.
 */
class RangeDownloadSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int connectionsPerHost = 6;

    /** The bytes [lower, upper) of a resource of `total` bytes. */
    struct Range
    {
        qint64 lower = 0;
        qint64 upper = 0;
        qint64 total = 0;
        [[nodiscard]] qint64 length() const { return upper - lower; }
    };

    /** A finished request: exactly the range's bytes have been written. */
    struct Download
    {
        qint64 length = 0;
    };

    /**
     * Starts the lane's thread; the manager is made there with the given proxy. A request that
     * receives nothing (no headers, no bytes) for `silenceLimitMs` fails as timed out.
     */
    RangeDownloadSession(std::optional<QNetworkProxy> proxy, int silenceLimitMs);
    /** Waits for the thread; running requests are aborted. */
    ~RangeDownloadSession() override;

    /**
     * Writes the reply's body into the existing file `output` from `offset` on. Completes once, on
     * the calling (main) thread, after the lane's last write: with the length written, a URL
     * error (408, 429 and 5xx are `resourceUnavailable`, silence `timedOut`), `invalidResponse`
     * for a reply that is not exactly `range`, a file error, or cancellation.
     */
    QCoro::Task<Result<Download, AIModelError>> download(QNetworkRequest request, Range range, QString output,
                                                         qint64 offset, std::shared_ptr<DownloadMeter> meter,
                                                         std::shared_ptr<CancellationToken> cancellation);
    /** No request of this lane is running. */
    [[nodiscard]] bool isIdle() const { return m_active == 0; }
    /** Requests of this lane still running. */
    [[nodiscard]] int activeRequests() const { return m_active; }
    /** Aborts every running request at once. */
    void cancelAll();

private:
    class Worker;
    class Pending;

    QThread *m_thread;
    Worker *m_worker;
    quint64 m_nextId = 1;
    int m_active = 0;
};
