#include "Desktop/Update/MacUpdateDownloadBridge.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Desktop/Update/UpdateArchiveStorage.h"
#include "Desktop/Update/UpdateLog.h"
#include "Desktop/Update/Wakeup.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QFile>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <limits>
#include <unistd.h>

const QByteArray MacUpdateDownloadBridge::notFoundResponse =
    QByteArrayLiteral("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
const QByteArray MacUpdateDownloadBridge::unavailableResponse =
    QByteArrayLiteral("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");

QByteArray MacUpdateDownloadBridge::okHeader(qint64 size)
{
    return QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Length: ") + QByteArray::number(size)
        + QByteArrayLiteral("\r\nContent-Type: application/zip\r\nConnection: close\r\nCache-Control: no-store\r\n\r\n");
}

MacUpdateDownloadBridge::MacUpdateDownloadBridge(std::unique_ptr<UpdateArchiveStorage> storage,
                                                 std::shared_ptr<TypedDefaults> defaults, std::shared_ptr<Clock> clock,
                                                 QObject *parent)
    : QObject(parent)
    , m_storage(std::move(storage))
    , m_defaults(std::move(defaults))
    , m_clock(std::move(clock))
    , m_monitor(new DownloadMonitor(m_clock, this))
{
}

MacUpdateDownloadBridge::~MacUpdateDownloadBridge()
{
    for (const Connection &connection : std::as_const(m_connections)) {
        connection.cancellation->cancel();
        if (connection.socket)
            connection.socket->abort();
    }
}

void MacUpdateDownloadBridge::start()
{
    if (m_listener)
        return;
    m_listener = new QTcpServer(this);
    connect(m_listener, &QTcpServer::newConnection, this, [this] {
        while (m_listener->hasPendingConnections())
            accept(m_listener->nextPendingConnection());
    });
    connect(m_listener, &QTcpServer::acceptError, this, [this] { m_port.reset(); });
    if (m_listener->listen(QHostAddress::LocalHost, 0))
        m_port = m_listener->serverPort();
}

std::optional<QUrl> MacUpdateDownloadBridge::route(const QUrl &url, quint64 length, const QString &version)
{
    // The loopback port opens when the first update is to be fetched, not with the application.
    start();
    if (m_discarding || !m_port || length > quint64(std::numeric_limits<qint64>::max())
        || !m_storage->allowsUpdateArchive(url, qint64(length)))
        return std::nullopt;
    // QUuid::createUuid() reads the kernel's random source, so a route cannot be guessed.
    const QByteArray path = '/' + QUuid::createUuid().toByteArray(QUuid::WithoutBraces).toUpper() + "/update.zip";
    const LocalAIDownloadPolicy policy = LocalAIDownloadPolicy::configured(*m_defaults);
    auto meter = std::make_shared<DownloadMeter>();
    meter->setProgress(0, qint64(length));
    meter->setLimit(policy.connections);
    m_routedMeter = meter;
    m_monitor->start(meter);
    Archive archive{url, qint64(length), version, policy, meter};
    m_routes.insert(path, archive);
    m_activeArchive = archive;
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(*m_port).arg(QString::fromLatin1(path)));
}

void MacUpdateDownloadBridge::cancelSession()
{
    if (m_routedMeter)
        m_monitor->finish(m_routedMeter);
    m_routedMeter.reset();
    m_activeArchive.reset();
    m_routes.clear();
    const auto connections = std::exchange(m_connections, {});
    for (const Connection &connection : connections) {
        connection.cancellation->cancel();
        if (connection.socket)
            connection.socket->abort();
    }
}

void MacUpdateDownloadBridge::cancelDownloadAndDiscard()
{
    if (!m_activeArchive)
        return;
    m_discardArchive = m_activeArchive;
    m_discardWaitsFor.clear();
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        if (m_running.contains(it.key()))
            m_discardWaitsFor.insert(it.key());
    cancelSession();
    m_discarding = true;
    // The removal waits for the cancelled handlers, which may still be writing the archive.
    if (m_discardWaitsFor.isEmpty())
        QMetaObject::invokeMethod(this, &MacUpdateDownloadBridge::finishDiscard, Qt::QueuedConnection);
}

void MacUpdateDownloadBridge::finishDiscard()
{
    if (!m_discarding)
        return;
    if (m_discardArchive) {
        const auto removed = m_storage->removePartialUpdateArchive(m_discardArchive->url, m_discardArchive->size,
                                                                   m_discardArchive->version);
        if (!removed)
            logFailure(lcUpdate(), QStringLiteral("discard the canceled update"), describe(removed.error()));
    }
    m_discardArchive.reset();
    m_discarding = false;
    Q_EMIT discardFinished();
}

std::optional<uint> MacUpdateDownloadBridge::connectionOwner(quint16 clientPort, quint16 serverPort, const QString &table)
{
    // The client's end of the connection is the row whose local port is the client's and whose
    // remote port is ours; its uid column is the account that opened it.
    const auto hexPort = [](quint16 port) { return ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0'); };
    const QByteArray local = "0100007F" + hexPort(clientPort);
    const QByteArray remote = "0100007F" + hexPort(serverPort);
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    file.readLine(); // column titles
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        // sl local rem st queues timer retransmits uid …
        if (fields.size() < 8 || fields[1] != local || fields[2] != remote)
            continue;
        bool ok = false;
        const uint uid = fields[7].toUInt(&ok);
        return ok ? std::optional<uint>(uid) : std::nullopt;
    }
    return std::nullopt;
}

void MacUpdateDownloadBridge::accept(QTcpSocket *socket)
{
    // Any account on the machine can reach the loopback; one of another user would hold a
    // connection slot (or ask for a route) that is not its own.
    if (connectionOwner(socket->peerPort(), socket->localPort()) != ::getuid()) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (m_routes.isEmpty() || m_connections.size() >= maxConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->setParent(this);
    const QUuid id = QUuid::createUuid();
    auto cancellation = std::make_shared<CancellationToken>();
    m_connections.insert(id, {socket, cancellation});
    // A connection that fails or closes cancels its handler; the handler removes the entry.
    connect(socket, &QTcpSocket::disconnected, cancellation.get(), &CancellationToken::cancel);
    connect(socket, &QTcpSocket::errorOccurred, cancellation.get(), [cancellation](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            cancellation->cancel();
    });
    m_running.insert(id);
    handle(id, socket, cancellation);
}

std::optional<Result<QByteArray, UpdateArchiveError>> MacUpdateDownloadBridge::parseRequest(const QByteArray &buffer)
{
    if (!buffer.contains("\r\n\r\n"))
        return std::nullopt;
    for (char c : buffer)
        if (static_cast<unsigned char>(c) > 0x7f)
            return std::nullopt;
    // Pieces between CRLF pairs, empty ones dropped, so leading blank lines are skipped.
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from <= buffer.size()) {
        const qsizetype at = buffer.indexOf("\r\n", from);
        const QByteArray piece = buffer.mid(from, at < 0 ? -1 : at - from);
        if (!piece.isEmpty())
            lines.append(piece);
        if (at < 0)
            break;
        from = at + 2;
    }
    if (lines.isEmpty())
        return std::nullopt;
    QList<QByteArray> parts;
    for (const QByteArray &part : lines.first().split(' '))
        if (!part.isEmpty())
            parts.append(part);
    if (parts.size() != 3 || parts[0] != "GET" || !parts[2].startsWith("HTTP/1."))
        return Result<QByteArray, UpdateArchiveError>(Failure{UpdateArchiveError::invalidRequest});
    return Result<QByteArray, UpdateArchiveError>(parts[1]);
}

QCoro::Task<Result<QByteArray, UpdateArchiveError>> MacUpdateDownloadBridge::readRoute(
    QPointer<QTcpSocket> socket, std::shared_ptr<CancellationToken> cancellation)
{
    QByteArray buffer;
    // A client that has not sent its whole request in time is cut off.
    const Clock::TimerId timeout = m_clock->callAfter(requestTimeoutSeconds, socket, [socket] {
        if (socket)
            socket->abort();
    });
    const auto stopTimeout = qScopeGuard([clock = m_clock, timeout] { clock->cancel(timeout); });
    while (true) {
        if (!socket || cancellation->isCancelled())
            co_return Failure{UpdateArchiveError::invalidRequest};
        if (socket->bytesAvailable() == 0) {
            if (socket->state() != QAbstractSocket::ConnectedState)
                co_return Failure{UpdateArchiveError::invalidRequest};
            Wakeup wakeup;
            connect(socket, &QTcpSocket::readyRead, &wakeup, &Wakeup::wake);
            connect(socket, &QTcpSocket::disconnected, &wakeup, &Wakeup::wake);
            connect(socket, &QTcpSocket::errorOccurred, &wakeup, &Wakeup::wake);
            connect(socket, &QObject::destroyed, &wakeup, &Wakeup::wake);
            connect(cancellation.get(), &CancellationToken::cancelled, &wakeup, &Wakeup::wake);
            co_await wakeup.wait();
            continue;
        }
        const QByteArray data = socket->read(maxRequestBytes - buffer.size());
        if (data.isEmpty())
            co_return Failure{UpdateArchiveError::invalidRequest};
        buffer.append(data);
        if (auto parsed = parseRequest(buffer))
            co_return *parsed;
        if (buffer.size() >= maxRequestBytes)
            co_return Failure{UpdateArchiveError::invalidRequest};
    }
}

QCoro::Task<bool> MacUpdateDownloadBridge::send(QByteArray bytes, QPointer<QTcpSocket> socket)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState || socket->write(bytes) != bytes.size())
        co_return false;
    // Each piece is acknowledged by the socket before the next is read, so one chunk at most is in flight.
    while (socket && socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() > 0) {
        Wakeup wakeup;
        connect(socket, &QTcpSocket::bytesWritten, &wakeup, &Wakeup::wake);
        connect(socket, &QTcpSocket::disconnected, &wakeup, &Wakeup::wake);
        connect(socket, &QTcpSocket::errorOccurred, &wakeup, &Wakeup::wake);
        connect(socket, &QObject::destroyed, &wakeup, &Wakeup::wake);
        co_await wakeup.wait();
    }
    co_return socket && socket->state() == QAbstractSocket::ConnectedState;
}

QCoro::Task<bool> MacUpdateDownloadBridge::serve(QString file, qint64 size, QPointer<QTcpSocket> socket, bool *headerSent)
{
    QFile archive(file);
    if (!archive.open(QIODevice::ReadOnly))
        co_return false;
    if (!co_await send(okHeader(size), socket))
        co_return false;
    *headerSent = true;
    // The announced size, not the file's: bytes beyond it are never sent.
    qint64 remaining = size;
    while (remaining > 0) {
        const QByteArray chunk = archive.read(std::min(remaining, bodyChunkBytes));
        if (chunk.isEmpty())
            co_return false;
        if (!co_await send(chunk, socket))
            co_return false;
        remaining -= chunk.size();
    }
    co_return true;
}

QCoro::Task<> MacUpdateDownloadBridge::handle(QUuid id, QPointer<QTcpSocket> socket,
                                              std::shared_ptr<CancellationToken> cancellation)
{
    QPointer<MacUpdateDownloadBridge> self(this);
    bool headerSent = false;
    bool failed = false;
    auto path = co_await readRoute(socket, cancellation);
    if (!self)
        co_return;
    if (!path) {
        failed = true;
    } else if (auto archive = m_routes.take(*path); archive.url.isEmpty()) {
        if (!co_await send(notFoundResponse, socket))
            failed = true;
    } else {
        // The whole archive is staged before the first response byte; the client waits meanwhile.
        auto file = co_await m_storage->fetchUpdateArchive(archive.url, archive.size, archive.version, archive.policy,
                                                           archive.meter, cancellation);
        if (!self)
            co_return;
        if (!file || cancellation->isCancelled()) {
            failed = true;
        } else if (!co_await serve(*file, archive.size, socket, &headerSent)) {
            failed = true;
        } else if (self) {
            (void)m_storage->discardDeliveredUpdateArchive(*file);
        }
    }
    if (!self)
        co_return;
    if (failed && !cancellation->isCancelled() && !headerSent)
        (void)co_await send(unavailableResponse, socket);
    if (self)
        handlerEnded(id, socket);
}

void MacUpdateDownloadBridge::handlerEnded(QUuid id, QPointer<QTcpSocket> socket)
{
    m_connections.remove(id);
    m_running.remove(id);
    if (socket) {
        // A graceful close, so the client reads every byte that was acknowledged.
        if (socket->state() == QAbstractSocket::ConnectedState) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromHost();
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }
    Q_EMIT connectionEnded();
    if (m_discarding && m_discardWaitsFor.remove(id) && m_discardWaitsFor.isEmpty())
        finishDiscard();
}

#include "moc_MacUpdateDownloadBridge.cpp"
