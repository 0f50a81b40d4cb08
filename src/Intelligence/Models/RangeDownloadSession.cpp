#include "Intelligence/Models/RangeDownloadSession.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Platform/SafeFileReader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <fcntl.h>
#include <unistd.h>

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
    // Only our own abort is a cancellation.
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

// Errors below the HTTP layer; anything else came with a status the headers are judged by.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && int(error) < 200;
}

// What the headers of a reply to `range` must say. Anything else is refused before a byte of the
// body is written: a server that ignores Range, names another range or claims another length.
std::optional<AIModelError> judgeHeaders(QNetworkReply *reply, const RangeDownloadSession::Range &range)
{
    const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusValue.isValid())
        return AIModelError(LocalAIError::Case::invalidResponse);
    const int status = statusValue.toInt();
    if (status == 408 || status == 429 || (status >= 500 && status <= 599))
        return AIModelError::url(URLErrorCode::resourceUnavailable);
    const QByteArray expected = "bytes " + QByteArray::number(range.lower) + '-' + QByteArray::number(range.upper - 1) + '/'
        + QByteArray::number(range.total);
    const bool accepted = (status == 206 && reply->rawHeader("Content-Range") == expected)
        || (status == 200 && range.lower == 0 && range.upper == range.total);
    if (!accepted)
        return AIModelError(LocalAIError::Case::invalidResponse);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != range.length())
        return AIModelError(LocalAIError::Case::invalidResponse);
    return std::nullopt;
}

bool isRedirect(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 300 && status <= 399;
}

AIModelError writeError(const QString &reason)
{
    return AIModelError::fileSystem(
        QCoreApplication::translate("AIModelError", "Could not save the downloaded data: %1").arg(reason));
}

} // namespace

/** Lives on the lane's thread with its manager; each reply streams into the output at its offset. */
class RangeDownloadSession::Worker : public QObject
{
public:
    struct Outcome
    {
        std::optional<Download> download;
        AIModelError error;
    };
    using Deliver = std::function<void(Outcome)>;

    /**
     * The output as one request writes it: at offsets only, never created or truncated (the
     * storage made it); the length check before each write keeps the request inside its range.
     */
    class OutputFile
    {
    public:
        // Only the regular file the storage made, under its one name: a FIFO put in its place
        // would hold the lane for ever, and a second name of another file would make the lanes
        // write into that file.
        explicit OutputFile(const QString &path)
        {
            auto opened = SafeFileReader::open(path, O_WRONLY, true);
            if (opened)
                m_fd = *opened;
            else
                m_refusal = opened.error().description;
        }
        ~OutputFile() { close(); }
        OutputFile(const OutputFile &) = delete;
        OutputFile &operator=(const OutputFile &) = delete;

        [[nodiscard]] bool isOpen() const { return m_fd >= 0; }
        [[nodiscard]] QString errorString() const { return m_refusal.isEmpty() ? qt_error_string(m_error) : m_refusal; }

        bool write(const QByteArray &data, qint64 at)
        {
            const char *from = data.constData();
            qsizetype left = data.size();
            while (left > 0) {
                const ssize_t written = ::pwrite(m_fd, from, std::size_t(left), off_t(at));
                if (written < 0 && errno == EINTR)
                    continue;
                if (written <= 0) {
                    m_error = written < 0 ? errno : ENOSPC;
                    return false;
                }
                from += written;
                left -= written;
                at += written;
            }
            return true;
        }

        void close()
        {
            if (m_fd >= 0)
                ::close(std::exchange(m_fd, -1));
        }

    private:
        int m_fd = -1;
        int m_error = 0;
        QString m_refusal;
    };

    Worker(std::optional<QNetworkProxy> proxy, int silenceLimitMs) : m_proxy(std::move(proxy)), m_silenceLimitMs(silenceLimitMs) {}

    void start(quint64 id, QNetworkRequest request, Range range, QString output, qint64 offset,
               std::shared_ptr<DownloadMeter> meter, Deliver deliver)
    {
        if (!m_network) {
            m_network = new QNetworkAccessManager(this);
            DownloadProxyResolver::route(*m_network, m_proxy);
        }
        auto target = std::make_shared<OutputFile>(output);
        if (!target->isOpen()) {
            deliver({std::nullopt, writeError(target->errorString())});
            return;
        }
        QNetworkReply *reply = m_network->get(request);
        reply->setReadBufferSize(std::min<qint64>(range.length(), 4 << 20));
        m_replies.insert(id, reply);
        struct Progress
        {
            bool judged = false;
            std::optional<AIModelError> refused;
            bool failedWrite = false;
            bool silent = false;
            qint64 written = 0;
            QElapsedTimer heard;
        };
        auto state = std::make_shared<Progress>();
        state->heard.start();
        // Armed once for the whole limit and, when it fires, again for what is left of it since
        // the reply was last heard from, so a steady stream costs no timer work per block.
        auto *silence = new QTimer(reply);
        silence->setSingleShot(true);
        connect(silence, &QTimer::timeout, reply, [this, reply, silence, state] {
            const qint64 quiet = state->heard.elapsed();
            if (quiet < m_silenceLimitMs) {
                silence->start(int(m_silenceLimitMs - quiet));
                return;
            }
            state->silent = true;
            reply->abort();
        });
        silence->start(m_silenceLimitMs);
        // Judged once, at the final headers (a followed redirect's own headers do not count).
        auto judge = [reply, range, state]() -> bool {
            if (!state->judged && !isRedirect(reply)) {
                state->judged = true;
                state->refused = judgeHeaders(reply, range);
            }
            return state->judged && !state->refused;
        };
        // The request ends from the event loop: Qt's reply must not be aborted from inside its
        // own header or data signals. Until then nothing more is written.
        auto stop = [reply] { QMetaObject::invokeMethod(reply, [reply] { reply->abort(); }, Qt::QueuedConnection); };
        auto refuse = [state, stop](AIModelError error) {
            state->refused = std::move(error);
            stop();
        };
        connect(reply, &QNetworkReply::metaDataChanged, this, [judge, stop, state] {
            state->heard.start();
            if (!judge() && state->refused)
                stop();
        });
        auto take = [reply, target, offset, meter, range, judge, refuse, stop, state] {
            state->heard.start();
            if (state->refused || state->failedWrite)
                return;
            if (!judge()) {
                if (state->refused)
                    stop();
                return;
            }
            const QByteArray data = reply->readAll();
            if (state->written + data.size() > range.length()) {
                refuse(AIModelError(LocalAIError::Case::invalidResponse));
                return;
            }
            if (!target->write(data, offset + state->written)) {
                state->failedWrite = true;
                stop();
                return;
            }
            state->written += data.size();
            if (meter)
                meter->receive(data.size());
        };
        connect(reply, &QNetworkReply::readyRead, this, take);
        connect(reply, &QNetworkReply::finished, this, [this, id, reply, silence, target, range, state, take, deliver] {
            silence->stop();
            if (!isTransportError(reply->error()))
                take();
            target->close();
            const bool cancelled = m_cancelled.remove(id);
            m_replies.remove(id);
            reply->deleteLater();
            Outcome outcome;
            if (state->refused) {
                outcome.error = *state->refused;
            } else if (state->failedWrite) {
                outcome.error = writeError(target->errorString());
            } else if (state->silent && !cancelled) {
                outcome.error = AIModelError::url(URLErrorCode::timedOut);
            } else if (isTransportError(reply->error())) {
                outcome.error = AIModelError::url(urlCode(reply->error(), cancelled));
            } else if (!state->judged || isRedirect(reply) || state->written != range.length()) {
                outcome.error = AIModelError(LocalAIError::Case::invalidResponse);
            } else {
                outcome.download = Download{state->written};
            }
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
    int m_silenceLimitMs;
    QNetworkAccessManager *m_network = nullptr;
    QHash<quint64, QNetworkReply *> m_replies;
    QSet<quint64> m_cancelled;
};

RangeDownloadSession::RangeDownloadSession(std::optional<QNetworkProxy> proxy, int silenceLimitMs)
    : m_thread(new QThread)
    , m_worker(new Worker(std::move(proxy), silenceLimitMs))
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
    QNetworkRequest request, Range range, QString output, qint64 offset, std::shared_ptr<DownloadMeter> meter,
    std::shared_ptr<CancellationToken> cancellation)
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
    QMetaObject::invokeMethod(worker, [worker, id, request, range, output, offset, meter, receiver, outcomeSlot] {
        worker->start(id, request, range, output, offset, meter, [receiver, outcomeSlot](Worker::Outcome result) {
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
