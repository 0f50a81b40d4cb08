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
 * One lane of the download client: a network manager on a thread of its own that streams each
 * ranged reply into a temporary chunk file ("Tindrel-Range-<UUID>"), so the main thread sees
 * only finished chunks. Qt keeps at most six connections to a host per manager.
 */
class RangeDownloadSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int connectionsPerHost = 6;

    /** What a finished request left: the chunk file and the reply's HTTP facts. */
    struct Download
    {
        QString file;
        bool isHttp = false;
        int status = 0;
        QByteArray contentRange;
    };

    /** Starts the lane's thread; the manager is made there with the given proxy. */
    explicit RangeDownloadSession(std::optional<QNetworkProxy> proxy);
    /** Waits for the thread; running requests are aborted. */
    ~RangeDownloadSession() override;

    /** Completes once, on the calling (main) thread: with the chunk, a URL error, or cancellation. */
    QCoro::Task<Result<Download, AIModelError>> download(QNetworkRequest request, std::shared_ptr<DownloadMeter> meter,
                                                         std::shared_ptr<CancellationToken> cancellation);
    /** No request of this lane is running. */
    [[nodiscard]] bool isIdle() const { return m_active == 0; }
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
