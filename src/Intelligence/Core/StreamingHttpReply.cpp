#include "Intelligence/Core/StreamingHttpReply.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpSocket>

#include <cstring>

namespace {

QNetworkReply::NetworkError replyError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInvalidUserDataError:
    case QAbstractSocket::SslInternalError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case QAbstractSocket::ProxyConnectionRefusedError:
        return QNetworkReply::ProxyConnectionRefusedError;
    case QAbstractSocket::ProxyConnectionClosedError:
        return QNetworkReply::ProxyConnectionClosedError;
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return QNetworkReply::ProxyTimeoutError;
    case QAbstractSocket::ProxyNotFoundError:
        return QNetworkReply::ProxyNotFoundError;
    case QAbstractSocket::ProxyProtocolError:
        return QNetworkReply::UnknownProxyError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

QString closedEarly() { return QStringLiteral("the service closed the connection before its answer was complete"); }

} // namespace

StreamingHttpReply::StreamingHttpReply(const QUrl &url, const Headers &headers, const QByteArray &body,
                                       const QNetworkProxy &proxy, QObject *parent)
    : QNetworkReply(parent)
{
    setUrl(url);
    setOperation(QNetworkAccessManager::PostOperation);
    setRequest(QNetworkRequest(url));
    // The reply's own buffer is the decoded body below: a second one in QIODevice would read ahead.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);

    const bool tls = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const QString host = url.host(QUrl::EncodeUnicode);
    const quint16 port = quint16(url.port(tls ? 443 : 80));
    QByteArray authority = host.contains(QLatin1Char(':')) ? "[" + host.toLatin1() + "]" : host.toLatin1();
    if (url.port() != -1)
        authority += ':' + QByteArray::number(port);
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
        target = "/";
    m_request = "POST " + target + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    for (const auto &[name, value] : headers)
        m_request += name + ": " + value + "\r\n";
    m_request += "Accept: text/event-stream\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;

    if (tls) {
        auto *socket = new QSslSocket(this);
        // Certificate errors are never ignored: any of them fails the handshake, and so the reply.
        connect(socket, &QSslSocket::encrypted, this, &StreamingHttpReply::send);
        m_socket = socket;
    } else {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, &StreamingHttpReply::send);
    }
    // The one bound that holds the service back: past it the socket stops reading, the kernel's
    // buffers fill and the peer waits.
    m_socket->setReadBufferSize(m_backlog);
    m_socket->setProxy(proxy);
    connect(m_socket, &QTcpSocket::readyRead, this, &StreamingHttpReply::pump);
    connect(m_socket, &QTcpSocket::disconnected, this, &StreamingHttpReply::pump);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &StreamingHttpReply::socketFailed);

    // Started from the event loop, as a network manager's replies are: whoever made the reply has
    // connected to its signals by then.
    QMetaObject::invokeMethod(
        this,
        [this, tls, host, port] {
            if (isFinished())
                return;
            m_started = true;
            if (!tls) {
                m_socket->connectToHost(host, port);
                return;
            }
            if (!QSslSocket::supportsSsl()) {
                fail(SslHandshakeFailedError, QStringLiteral("TLS is not available on this computer"));
                announce(0);
                return;
            }
            static_cast<QSslSocket *>(m_socket)->connectToHostEncrypted(host, port);
        },
        Qt::QueuedConnection);
}

StreamingHttpReply::~StreamingHttpReply()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void StreamingHttpReply::send() { m_socket->write(m_request); }

void StreamingHttpReply::abort()
{
    if (isFinished())
        return;
    m_decoded.clear();
    fail(OperationCanceledError, QStringLiteral("Operation canceled"));
    announce(0);
}

void StreamingHttpReply::close()
{
    abort();
    QNetworkReply::close();
}

qint64 StreamingHttpReply::bytesAvailable() const { return m_decoded.size() + QNetworkReply::bytesAvailable(); }

void StreamingHttpReply::setReadBufferSize(qint64 size)
{
    m_backlog = size > 0 ? size : defaultBacklogBytes;
    QNetworkReply::setReadBufferSize(m_backlog);
    if (m_socket)
        m_socket->setReadBufferSize(m_backlog);
}

qint64 StreamingHttpReply::readData(char *data, qint64 maxSize)
{
    const qint64 n = std::min<qint64>(maxSize, m_decoded.size());
    if (n == 0)
        return isFinished() ? -1 : 0;
    std::memcpy(data, m_decoded.constData(), size_t(n));
    m_decoded.remove(0, n);
    schedulePump();
    return n;
}

void StreamingHttpReply::schedulePump()
{
    // Never from inside a read: the reader would get signals in the middle of its own call.
    if (m_pumpScheduled || isFinished())
        return;
    m_pumpScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pumpScheduled = false;
            pump();
        },
        Qt::QueuedConnection);
}

void StreamingHttpReply::pump()
{
    if (m_pumping || isFinished())
        return;
    m_pumping = true;
    const qsizetype before = m_decoded.size();
    while (parse() && m_decoded.size() < m_backlog) {
        if (m_rawPos > 0) {
            m_raw.remove(0, m_rawPos);
            m_rawPos = 0;
        }
        const qint64 room = m_backlog - m_raw.size();
        const QByteArray more = room > 0 ? m_socket->read(room) : QByteArray();
        if (more.isEmpty()) {
            if (m_started && m_socket->state() == QAbstractSocket::UnconnectedState && m_socket->bytesAvailable() == 0)
                endOfConnection();
            break;
        }
        m_raw += more;
    }
    m_pumping = false;
    announce(before);
}

void StreamingHttpReply::announce(qsizetype decodedBefore)
{
    if (!m_headAnnounced && m_stage != Stage::head && attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        m_headAnnounced = true;
        Q_EMIT metaDataChanged();
    }
    if (m_decoded.size() > decodedBefore)
        Q_EMIT readyRead();
    if (isFinished() && !m_finishAnnounced) {
        m_finishAnnounced = true;
        if (error() != NoError)
            Q_EMIT errorOccurred(error());
        Q_EMIT finished();
    }
}

std::optional<QByteArray> StreamingHttpReply::takeLine(qint64 limit, const char *what)
{
    const qsizetype end = m_raw.indexOf('\n', m_rawPos);
    if (end < 0) {
        if (m_raw.size() - m_rawPos > limit)
            fail(ProtocolFailure, QStringLiteral("the service sent %1 that is too long").arg(QLatin1String(what)));
        return std::nullopt;
    }
    qsizetype length = end - m_rawPos;
    if (length > 0 && m_raw[end - 1] == '\r')
        --length;
    if (length > limit) {
        fail(ProtocolFailure, QStringLiteral("the service sent %1 that is too long").arg(QLatin1String(what)));
        return std::nullopt;
    }
    QByteArray line = m_raw.mid(m_rawPos, length);
    m_headBytes += end + 1 - m_rawPos;
    m_rawPos = end + 1;
    return line;
}

bool StreamingHttpReply::parse()
{
    for (;;) {
        if (isFinished())
            return false;
        const qsizetype available = m_raw.size() - m_rawPos;
        switch (m_stage) {
        case Stage::head: {
            const auto line = takeLine(maxHeadBytes - m_headBytes, "a header");
            if (!line)
                return !isFinished();
            if (m_headBytes > maxHeadBytes) {
                fail(ProtocolFailure, QStringLiteral("the service sent a header that is too long"));
                return false;
            }
            if (!line->isEmpty()) {
                m_headLines.append(*line);
                continue;
            }
            if (m_headLines.isEmpty())
                continue; // stray line ends before the status line
            if (!takeHead())
                return false;
            continue;
        }
        case Stage::body:
        case Stage::chunkData: {
            if (available == 0)
                return true;
            qint64 n = available;
            if (m_stage == Stage::chunkData || m_framing == Framing::length)
                n = std::min<qint64>(n, m_remaining);
            m_decoded.append(m_raw.constData() + m_rawPos, n);
            m_rawPos += n;
            if (m_stage == Stage::body && m_framing == Framing::close)
                return true;
            m_remaining -= n;
            if (m_remaining > 0)
                return true;
            if (m_stage == Stage::body) {
                complete();
                return false;
            }
            m_stage = Stage::chunkEnd;
            continue;
        }
        case Stage::chunkSize: {
            const auto line = takeLine(maxChunkLineBytes, "a chunk size");
            if (!line)
                return !isFinished();
            const qsizetype extensions = line->indexOf(';');
            const QByteArray digits = (extensions < 0 ? *line : line->left(extensions)).trimmed();
            bool ok = false;
            const qint64 size = digits.toLongLong(&ok, 16);
            if (!ok || size < 0 || digits.startsWith('-') || digits.startsWith('+')) {
                fail(ProtocolFailure, QStringLiteral("the service sent a malformed chunk"));
                return false;
            }
            m_remaining = size;
            m_stage = size == 0 ? Stage::trailers : Stage::chunkData;
            m_headBytes = 0;
            continue;
        }
        case Stage::chunkEnd: {
            const auto line = takeLine(2, "a chunk end");
            if (!line)
                return !isFinished();
            if (!line->isEmpty()) {
                fail(ProtocolFailure, QStringLiteral("the service sent a malformed chunk"));
                return false;
            }
            m_stage = Stage::chunkSize;
            continue;
        }
        case Stage::trailers: {
            const auto line = takeLine(maxHeadBytes - m_headBytes, "a trailer");
            if (!line)
                return !isFinished();
            if (line->isEmpty()) {
                complete();
                return false;
            }
            if (m_headBytes > maxHeadBytes) {
                fail(ProtocolFailure, QStringLiteral("the service sent a trailer that is too long"));
                return false;
            }
            continue;
        }
        case Stage::done:
            return false;
        }
    }
}

bool StreamingHttpReply::takeHead()
{
    const QList<QByteArray> lines = std::exchange(m_headLines, {});
    const QByteArray &statusLine = lines.first();
    const QList<QByteArray> parts = statusLine.split(' ');
    bool ok = false;
    const int status = parts.value(1).toInt(&ok);
    if (!statusLine.startsWith("HTTP/1.") || !ok || parts.value(1).size() != 3 || status < 100) {
        fail(ProtocolFailure, QStringLiteral("the service did not answer in HTTP"));
        return false;
    }
    // An interim answer ("100 Continue") is followed by the real one.
    if (status < 200 && status != 101) {
        m_headBytes = 0;
        return true;
    }
    QList<QPair<QByteArray, QByteArray>> fields;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        fields.append({name.toLower(), value});
        const QByteArray earlier = rawHeader(name);
        setRawHeader(name, earlier.isEmpty() ? value : earlier + ", " + value);
    }
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QString::fromLatin1(parts.mid(2).join(' ')));

    std::optional<qint64> length;
    bool chunked = false;
    for (const auto &[name, value] : fields) {
        if (name == "transfer-encoding") {
            chunked = value.toLower().split(',').last().trimmed() == "chunked";
        } else if (name == "content-length") {
            const qint64 n = value.toLongLong(&ok);
            if (!ok || n < 0 || (length && *length != n)) {
                fail(ProtocolFailure, QStringLiteral("the service sent a malformed content length"));
                return false;
            }
            length = n;
        }
    }
    m_stage = Stage::body;
    if (chunked) {
        m_framing = Framing::chunked;
        m_stage = Stage::chunkSize;
        m_headBytes = 0;
    } else if (status == 204 || status == 304 || length) {
        m_framing = Framing::length;
        m_remaining = length.value_or(0);
        if (m_remaining == 0)
            complete();
    } else {
        m_framing = Framing::close;
    }
    return !isFinished();
}

void StreamingHttpReply::endOfConnection()
{
    if (m_stage == Stage::body && m_framing == Framing::close)
        complete();
    else
        fail(RemoteHostClosedError, closedEarly());
}

void StreamingHttpReply::socketFailed()
{
    if (isFinished())
        return;
    // A peer's close is how a close-delimited body ends: whatever it still holds is read first.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError) {
        pump();
        return;
    }
    fail(replyError(m_socket->error()), m_socket->errorString());
    announce(m_decoded.size());
}

void StreamingHttpReply::complete()
{
    m_stage = Stage::done;
    setFinished(true);
    m_socket->disconnect(this);
    m_socket->abort();
}

void StreamingHttpReply::fail(NetworkError code, const QString &text)
{
    setError(code, text);
    complete();
}
