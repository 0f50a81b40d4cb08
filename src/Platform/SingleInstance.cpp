#include "Platform/SingleInstance.h"

#include "Platform/AppPaths.h"
#include "Platform/Log.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringDecoder>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr int serverReadTimeoutMs = 5000;
const QByteArray activateLine = QByteArrayLiteral("activate");
const QByteArray openPrefix = QByteArrayLiteral("open ");
const QByteArray acceptedReply = QByteArrayLiteral("ok\n");
const QByteArray refusedReply = QByteArrayLiteral("refused\n");

bool peerIsSameUser(qintptr descriptor)
{
    struct ucred credentials = {};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == geteuid();
}

/** Why a connection is not served, or nothing when its peer is this user's and still there. */
std::optional<QString> refusalOf(const QLocalSocket &socket)
{
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0 || socket.state() != QLocalSocket::ConnectedState)
        return QStringLiteral("the peer closed the connection before it was served");
    struct ucred credentials = {};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return QStringLiteral("the peer's user could not be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (credentials.uid != geteuid())
        return QStringLiteral("the peer is another user");
    return std::nullopt;
}

// A folder is private when it is a real folder (not a link) of ours that nobody else can enter.
Result<void> makePrivate(const QString &folder)
{
    struct stat info = {};
    const QByteArray path = QFile::encodeName(folder);
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Failure{QStringLiteral("“%1” is not a folder").arg(folder)};
    if (info.st_uid != geteuid())
        return Failure{QStringLiteral("“%1” belongs to another user").arg(folder)};
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return Failure{QStringLiteral("“%1” could not be made private").arg(folder)};
    return {};
}

bool isSendablePath(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

} // namespace

SingleInstanceRequest SingleInstanceRequest::fromArguments(const QStringList &positionalArguments,
                                                           const QString &workingDirectory)
{
    if (positionalArguments.isEmpty() || positionalArguments.first().isEmpty())
        return {};
    const QString argument = positionalArguments.first();
    QString path = argument;
    if (argument.startsWith(QLatin1String("file:"))) {
        path = QUrl(argument).toLocalFile();
        if (path.isEmpty())
            return {};
    }
    return {Kind::OpenFile, QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(path))};
}

std::optional<QByteArray> SingleInstanceRequest::encoded() const
{
    if (kind == Kind::Activate)
        return activateLine + '\n';
    if (!isSendablePath(path))
        return std::nullopt;
    QByteArray line = openPrefix + path.toUtf8() + '\n';
    if (line.size() > SingleInstance::maxRequestBytes)
        return std::nullopt;
    return line;
}

std::optional<SingleInstanceRequest> SingleInstanceRequest::parse(const QByteArray &line)
{
    if (line == activateLine)
        return SingleInstanceRequest{};
    if (!line.startsWith(openPrefix))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = decoder.decode(line.mid(openPrefix.size()));
    if (decoder.hasError() || !isSendablePath(path))
        return std::nullopt;
    return SingleInstanceRequest{Kind::OpenFile, QDir::cleanPath(path)};
}

SingleInstance::SingleInstance(const QString &applicationIdentifier, QObject *parent)
    : QObject(parent), m_identifier(applicationIdentifier)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

Result<QString> SingleInstance::privateFolder()
{
    // Qt checks the runtime folder's owner and mode itself; without XDG_RUNTIME_DIR it would pick a
    // folder under /tmp, where another user may have planted the name first.
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty() && makePrivate(runtime))
            return runtime;
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return Failure{QStringLiteral("there is no cache folder")};
    const QString folder = cache + QLatin1Char('/') + AppPaths::productFolderName;
    if (auto created = AppPaths::ensureFolder(folder); !created)
        return Failure{created.error()};
    if (auto made = makePrivate(folder); !made)
        return Failure{made.error()};
    return folder;
}

QString SingleInstance::serverName(const QString &applicationIdentifier)
{
    const Result<QString> folder = privateFolder();
    if (!folder)
        return {};
    QString id;
    for (const QChar c : applicationIdentifier)
        id += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == QLatin1Char('.') || c == QLatin1Char('-') ? c : QLatin1Char('_');
    // Socket paths are limited to 107 bytes; a long identifier becomes its digest.
    if (id.size() > 48)
        id = QString::fromLatin1(QCryptographicHash::hash(applicationIdentifier.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
    return QStringLiteral("%1/tindrel-%2-%3.socket").arg(folder.value()).arg(geteuid()).arg(id);
}

bool SingleInstance::listen()
{
    if (m_server && m_server->isListening())
        return true;
    m_error.clear();
    m_heldElsewhere = false;
    const Result<QString> folder = privateFolder();
    if (!folder) {
        m_error = QStringLiteral("no private folder for the instance lock: %1").arg(folder.error());
        return false;
    }
    const QString name = serverName(m_identifier);
    m_lock = std::make_unique<QLockFile>(name + QStringLiteral(".lock"));
    // Only a dead holder makes the lock stale, never its age.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_heldElsewhere = m_lock->error() == QLockFile::LockFailedError;
        if (!m_heldElsewhere)
            m_error = QStringLiteral("the instance lock “%1.lock” could not be taken").arg(name);
        m_lock.reset();
        return false;
    }
    // Holding the lock, any socket left at the name belongs to an instance that is gone.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Qt accepts no more than this before nextPendingConnection(); later peers wait in the kernel.
    m_server->setMaxPendingConnections(maxHeldConnections);
    if (!m_server->listen(name)) {
        m_error = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        m_lock.reset();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::onNewConnection()
{
    while (m_held < maxHeldConnections) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        if (!socket)
            break;
        ++m_held;
        connect(socket, &QObject::destroyed, this, [this] {
            --m_held;
            // A freed place takes the next waiting peer.
            if (m_server)
                QMetaObject::invokeMethod(this, &SingleInstance::onNewConnection, Qt::QueuedConnection);
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (const std::optional<QString> refusal = refusalOf(*socket)) {
            logFailure(lcPlatform(), QStringLiteral("accept a request from another instance"), *refusal);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QTimer::singleShot(serverReadTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void SingleInstance::onReadyRead(QLocalSocket *socket)
{
    if (socket->property("answered").toBool())
        return;
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= maxRequestBytes) {
            socket->setProperty("answered", true);
            socket->write(refusedReply);
            socket->disconnectFromServer();
        }
        return;
    }
    QByteArray line = socket->readLine(maxRequestBytes + 1);
    socket->setProperty("answered", true);
    std::optional<SingleInstanceRequest> request;
    if (line.endsWith('\n')) {
        line.chop(1);
        request = SingleInstanceRequest::parse(line);
    }
    socket->write(request ? acceptedReply : refusedReply);
    socket->disconnectFromServer();
    if (!request)
        return;
    if (request->kind == SingleInstanceRequest::Kind::Activate)
        Q_EMIT activateRequested();
    else
        Q_EMIT openFileRequested(request->path);
}

Result<void> SingleInstance::send(const QString &applicationIdentifier, const SingleInstanceRequest &request,
                                  int timeoutMs)
{
    const std::optional<QByteArray> line = request.encoded();
    if (!line)
        return Failure{QStringLiteral("the request cannot be sent")};
    QLocalSocket socket;
    socket.connectToServer(serverName(applicationIdentifier));
    if (!socket.waitForConnected(timeoutMs))
        return Failure{QStringLiteral("no running instance answered: %1").arg(socket.errorString())};
    if (!peerIsSameUser(socket.socketDescriptor()))
        return Failure{QStringLiteral("the running instance belongs to another user")};
    socket.write(*line);
    if (!socket.waitForBytesWritten(timeoutMs))
        return Failure{QStringLiteral("the request could not be sent: %1").arg(socket.errorString())};
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return Failure{QStringLiteral("the running instance did not answer")};
    }
    if (socket.readLine(64) != acceptedReply)
        return Failure{QStringLiteral("the running instance refused the request")};
    return {};
}

#include "moc_SingleInstance.cpp"
