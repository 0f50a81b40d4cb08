#include "Intelligence/Models/RangeDownloadSession.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/DownloadProxyResolver.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QUuid>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

namespace {

URLErrorCode urlCode(QNetworkReply::NetworkError error, bool cancelledByUs)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return URLErrorCode::cannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return URLErrorCode::networkConnectionLost;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return URLErrorCode::cannotFindHost;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return URLErrorCode::timedOut;
    // Qt reports its own transfer time-out as an abort: only our own abort is a cancellation.
    case QNetworkReply::OperationCanceledError:
        return cancelledByUs ? URLErrorCode::cancelled : URLErrorCode::timedOut;
    case QNetworkReply::SslHandshakeFailedError:
        return URLErrorCode::secureConnectionFailed;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return URLErrorCode::notConnectedToInternet;
    default:
        return URLErrorCode::unknown;
    }
}

// Errors below the HTTP layer; anything else came with a status the client judges itself.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && int(error) < 200;
}

} // namespace

/** Lives on the lane's thread with its manager; each reply streams into its chunk file. */
class RangeDownloadSession::Worker : public QObject
{
public:
    struct Outcome
    {
        std::optional<Download> download;
        AIModelError error;
    };
    using Deliver = std::function<void(Outcome)>;

    explicit Worker(std::optional<QNetworkProxy> proxy) : m_proxy(std::move(proxy)) {}

    void start(quint64 id, QNetworkRequest request, std::shared_ptr<DownloadMeter> meter, Deliver deliver)
    {
        if (!m_network) {
            m_network = new QNetworkAccessManager(this);
            DownloadProxyResolver::route(*m_network, m_proxy);
        }
        auto file = std::make_shared<QFile>(QDir::temp().filePath(
            QStringLiteral("Tindrel-Range-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()));
        if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            deliver({std::nullopt, AIModelError::fileSystem(file->errorString())});
            return;
        }
        QNetworkReply *reply = m_network->get(request);
        reply->setReadBufferSize(1 << 20);
        m_replies.insert(id, reply);
        auto failedWrite = std::make_shared<bool>(false);
        connect(reply, &QNetworkReply::readyRead, this, [reply, file, meter, failedWrite] {
            const QByteArray data = reply->readAll();
            if (file->write(data) != data.size())
                *failedWrite = true;
            if (meter)
                meter->receive(data.size());
        });
        connect(reply, &QNetworkReply::finished, this, [this, id, reply, file, failedWrite, deliver] {
            const QByteArray rest = reply->readAll();
            if (file->write(rest) != rest.size())
                *failedWrite = true;
            file->close();
            const bool cancelled = m_cancelled.remove(id);
            m_replies.remove(id);
            reply->deleteLater();
            Outcome outcome;
            if (isTransportError(reply->error())) {
                outcome.error = AIModelError::url(urlCode(reply->error(), cancelled));
            } else if (*failedWrite) {
                outcome.error = AIModelError::fileSystem(file->errorString());
            } else {
                const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                outcome.download = Download{file->fileName(), status.isValid(), status.toInt(), reply->rawHeader("Content-Range")};
            }
            if (!outcome.download)
                QFile::remove(file->fileName());
            deliver(std::move(outcome));
        });
    }

    void cancel(quint64 id)
    {
        if (QNetworkReply *reply = m_replies.value(id)) {
            m_cancelled.insert(id);
            reply->abort();
        }
    }

    void cancelAll()
    {
        for (quint64 id : m_replies.keys())
            cancel(id);
    }

private:
    std::optional<QNetworkProxy> m_proxy;
    QNetworkAccessManager *m_network = nullptr;
    QHash<quint64, QNetworkReply *> m_replies;
    QSet<quint64> m_cancelled;
};

RangeDownloadSession::RangeDownloadSession(std::optional<QNetworkProxy> proxy)
    : m_thread(new QThread)
    , m_worker(new Worker(std::move(proxy)))
{
    m_thread->setObjectName(QStringLiteral("Tindrel range lane"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

RangeDownloadSession::~RangeDownloadSession()
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] {
        worker->cancelAll();
        delete worker;
    });
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void RangeDownloadSession::cancelAll()
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->cancelAll(); });
}

QCoro::Task<Result<RangeDownloadSession::Download, AIModelError>> RangeDownloadSession::download(
    QNetworkRequest request, std::shared_ptr<DownloadMeter> meter, std::shared_ptr<CancellationToken> cancellation)
{
    if (cancellation && cancellation->isCancelled())
        co_return Failure{AIModelError::cancelled()};
    // The outcome crosses back to this thread through `done`, which this frame keeps until it
    // has arrived: every started request delivers exactly once, also when it is aborted.
    CompletionSignal done;
    std::optional<Worker::Outcome> outcome;
    CompletionSignal *receiver = &done;
    auto *outcomeSlot = &outcome;
    const quint64 id = m_nextId++;
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, id, request, meter, receiver, outcomeSlot] {
        worker->start(id, request, meter, [receiver, outcomeSlot](Worker::Outcome result) {
            QMetaObject::invokeMethod(receiver, [receiver, outcomeSlot, result] {
                *outcomeSlot = result;
                receiver->fire();
            });
        });
    });
    QMetaObject::Connection stop;
    if (cancellation)
        stop = QObject::connect(cancellation.get(), &CancellationToken::cancelled, &done,
                                [worker, id] { QMetaObject::invokeMethod(worker, [worker, id] { worker->cancel(id); }); });
    ++m_active;
    while (!outcome)
        co_await done.wait();
    --m_active;
    QObject::disconnect(stop);
    if (outcome->download)
        co_return *outcome->download;
    co_return Failure{outcome->error};
}

#include "moc_RangeDownloadSession.cpp"
