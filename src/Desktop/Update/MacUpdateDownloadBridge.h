#pragma once

#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/DownloadMonitor.h"
#include "Intelligence/Models/LocalAIDownloadPolicy.h"
#include "Desktop/Update/UpdateArchiveError.h"
#include "Platform/Result.h"

#include <QCoro/QCoroTask>

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

class CancellationToken;
class Clock;
class QTcpServer;
class QTcpSocket;
class TypedDefaults;
class UpdateArchiveStorage;

/**
 * Hands an update archive to the update framework over the loopback: the framework's download
 * is pointed at "http://127.0.0.1:<port>/<UUID>/update.zip", and the request for that route
 * makes the bridge fetch the archive with the application's own resumable downloader into its
 * staging folder, then stream it back and delete the staging folder. Each route serves one request.
 */
class MacUpdateDownloadBridge : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxConnections = 2;
    static constexpr qsizetype maxRequestBytes = 4096;
    static constexpr double requestTimeoutSeconds = 5;
    static constexpr qint64 bodyChunkBytes = 262'144;

    MacUpdateDownloadBridge(std::unique_ptr<UpdateArchiveStorage> storage, std::shared_ptr<TypedDefaults> defaults,
                            std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~MacUpdateDownloadBridge() override;

    /**
     * Listens on 127.0.0.1 at a port the system picks; once, and by the first `route` at the
     * latest. A failure leaves the bridge without routes.
     */
    void start();
    /** The loopback address for the archive, or nothing (discarding, no port, or refused by the archive gate). */
    [[nodiscard]] std::optional<QUrl> route(const QUrl &url, quint64 length, const QString &version);
    /** Ends the current hand-over: the routed meter finished, routes and connections dropped; files stay. */
    void cancelSession();
    /** Ends the session and then deletes the partly downloaded archive of the routed update. */
    void cancelDownloadAndDiscard();

    [[nodiscard]] DownloadMonitor *monitor() const { return m_monitor; }
    [[nodiscard]] std::shared_ptr<DownloadMeter> routedMeter() const { return m_routedMeter; }
    [[nodiscard]] std::optional<quint16> port() const { return m_port; }
    [[nodiscard]] bool isDiscarding() const { return m_discarding; }
    [[nodiscard]] qsizetype connectionCount() const { return m_connections.size(); }
    [[nodiscard]] qsizetype routeCount() const { return m_routes.size(); }
    [[nodiscard]] UpdateArchiveStorage &storage() const { return *m_storage; }

    /** The request target of a complete request head, or why it is unusable; nothing while incomplete. */
    [[nodiscard]] static std::optional<Result<QByteArray, UpdateArchiveError>> parseRequest(const QByteArray &buffer);

    /** The account that opened the loopback connection from `clientPort` to `serverPort`, from the kernel's table. */
    [[nodiscard]] static std::optional<uint> connectionOwner(quint16 clientPort, quint16 serverPort,
                                                             const QString &table = QStringLiteral("/proc/net/tcp"));

    static const QByteArray notFoundResponse;
    static const QByteArray unavailableResponse;
    [[nodiscard]] static QByteArray okHeader(qint64 size);

Q_SIGNALS:
    void discardFinished();
    /** A connection's handler ended (tests). */
    void connectionEnded();

private:
    struct Archive
    {
        QUrl url;
        qint64 size = 0;
        QString version;
        LocalAIDownloadPolicy policy;
        std::shared_ptr<DownloadMeter> meter;
    };
    struct Connection
    {
        QPointer<QTcpSocket> socket;
        std::shared_ptr<CancellationToken> cancellation;
    };

    void accept(QTcpSocket *socket);
    QCoro::Task<> handle(QUuid id, QPointer<QTcpSocket> socket, std::shared_ptr<CancellationToken> cancellation);
    QCoro::Task<Result<QByteArray, UpdateArchiveError>> readRoute(QPointer<QTcpSocket> socket,
                                                                  std::shared_ptr<CancellationToken> cancellation);
    static QCoro::Task<bool> send(QByteArray bytes, QPointer<QTcpSocket> socket);
    /** Streams exactly `size` bytes of `file`; false once anything failed. `headerSent` tells whether the 200 went out. */
    static QCoro::Task<bool> serve(QString file, qint64 size, QPointer<QTcpSocket> socket, bool *headerSent);
    void handlerEnded(QUuid id, QPointer<QTcpSocket> socket);
    void finishDiscard();

    std::unique_ptr<UpdateArchiveStorage> m_storage;
    std::shared_ptr<TypedDefaults> m_defaults;
    std::shared_ptr<Clock> m_clock;
    DownloadMonitor *m_monitor;
    std::shared_ptr<DownloadMeter> m_routedMeter;
    QTcpServer *m_listener = nullptr;
    std::optional<quint16> m_port;
    QHash<QByteArray, Archive> m_routes;
    QHash<QUuid, Connection> m_connections;
    std::optional<Archive> m_activeArchive;
    bool m_discarding = false;
    std::optional<Archive> m_discardArchive;
    QSet<QUuid> m_discardWaitsFor;
    QSet<QUuid> m_running;
};
