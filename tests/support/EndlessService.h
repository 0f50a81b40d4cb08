#pragma once

#include "ThreadedLoopbackServer.h"

#include <atomic>

/**
 * A service on 127.0.0.1 that answers the first request with `head`, then `unit` again and again
 * until it has handed `limit` bytes to the connection (then it closes it) or the client goes. It
 * runs on a thread of its own and writes as fast as the connection takes it, as a program outside
 * would; `written()` counts what the connection took.
 */
class EndlessService final : public ThreadedLoopbackServer
{
public:
    EndlessService(QByteArray head, QByteArray unit, qint64 limit) : m_head(std::move(head)), m_unit(std::move(unit)), m_limit(limit)
    {
        start();
    }
    ~EndlessService() override { stop(); }

    /** "http://127.0.0.1:<port>" followed by `path`. */
    [[nodiscard]] QString baseURL(const QString &path = QStringLiteral("/v1")) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(port()) + path;
    }
    /** Bytes the connection took from the service. */
    [[nodiscard]] qint64 written() const { return m_written; }
    /** Whether the client closed the connection before the service was done. */
    [[nodiscard]] bool clientLeft() const { return m_left; }

private:
    void serve(QTcpSocket *socket) override
    {
        socket->setParent(server());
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
};

