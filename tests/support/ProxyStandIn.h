#pragma once

#include "ThreadedLoopbackServer.h"

#include <QtCore/QMutex>

/**
 * A stand-in for a local proxy program on 127.0.0.1: it answers every request with "403" and
 * keeps each request's first line. It runs on a thread of its own, so it also answers while the
 * main thread is blocked in a proxy probe.
 */
class ProxyStandIn final : public ThreadedLoopbackServer
{
public:
    ProxyStandIn() { start(); }
    ~ProxyStandIn() override { stop(); }

    [[nodiscard]] QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }
    /** The first line of every request received, the probe's own included. */
    [[nodiscard]] QList<QByteArray> lines() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    /** The requests a proxy would pass on: a tunnel or an absolute address, not the probe's "HEAD /". */
    [[nodiscard]] QList<QByteArray> relayed() const
    {
        QList<QByteArray> found;
        for (const QByteArray &line : lines())
            if (line.startsWith("CONNECT ") || line.contains(" http://") || line.contains(" https://"))
                found.append(line);
        return found;
    }

private:
    void serve(QTcpSocket *socket) override
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            {
                const QMutexLocker lock(&m_mutex);
                m_lines.append(buffer->left(buffer->indexOf("\r\n")));
            }
            buffer->clear();
            socket->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    mutable QMutex m_mutex;
    QList<QByteArray> m_lines;
};
