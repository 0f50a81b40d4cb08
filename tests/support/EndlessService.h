#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <atomic>

/**
 * A service on 127.0.0.1 that answers the first request with `head`, then `unit` again and again
 * until it has handed `limit` bytes to the connection (then it closes it) or the client goes. It
 * runs on a thread of its own and writes as fast as the connection takes it, as a program outside
 * would; `written()` counts what the connection took.
 */
class EndlessService
{
public:
    EndlessService(QByteArray head, QByteArray unit, qint64 limit) : m_head(std::move(head)), m_unit(std::move(unit)), m_limit(limit)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_server = new QTcpServer(&m_context);
                m_server->listen(QHostAddress::LocalHost, 0);
                m_port = m_server->serverPort();
                QObject::connect(m_server, &QTcpServer::newConnection, &m_context, [this] {
                    while (QTcpSocket *socket = m_server->nextPendingConnection())
                        serve(socket);
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~EndlessService()
    {
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                delete m_server;
                m_context.moveToThread(QCoreApplication::instance()->thread());
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    /** "http://127.0.0.1:<port>" followed by `path`. */
    [[nodiscard]] QString baseURL(const QString &path = QStringLiteral("/v1")) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + path;
    }
    /** Bytes the connection took from the service. */
    [[nodiscard]] qint64 written() const { return m_written; }
    /** Whether the client closed the connection before the service was done. */
    [[nodiscard]] bool clientLeft() const { return m_left; }

private:
    void serve(QTcpSocket *socket)
    {
        socket->setParent(m_server);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            if (std::exchange(m_started, true))
                return;
            socket->write(m_head);
            topUp(socket);
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket](qint64 bytes) {
            m_written += bytes;
            topUp(socket);
        });
        const auto left = [this] {
            if (m_queued < m_limit)
                m_left = true;
        };
        QObject::connect(socket, &QTcpSocket::disconnected, socket, left);
        QObject::connect(socket, &QTcpSocket::errorOccurred, socket, left);
    }
    void topUp(QTcpSocket *socket)
    {
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024 && m_queued < m_limit) {
            socket->write(m_unit);
            m_queued += m_unit.size();
        }
        if (m_queued >= m_limit && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    }

    QByteArray m_head, m_unit;
    qint64 m_limit;
    qint64 m_queued = 0;
    bool m_started = false;
    std::atomic<qint64> m_written = 0;
    std::atomic<bool> m_left = false;
    QThread m_thread;
    QObject m_context;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
};

