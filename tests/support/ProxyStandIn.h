#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

/**
 * A stand-in for a local proxy program on 127.0.0.1: it answers every request with "403" and
 * keeps each request's first line. It runs on a thread of its own, so it also answers while the
 * main thread is blocked in a proxy probe.
 */
class ProxyStandIn
{
public:
    ProxyStandIn()
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_server = new QTcpServer(&m_context);
                if (m_server->listen(QHostAddress::LocalHost, 0))
                    m_port = m_server->serverPort();
                QObject::connect(m_server, &QTcpServer::newConnection, &m_context, [this] { accept(); });
            },
            Qt::BlockingQueuedConnection);
    }
    ~ProxyStandIn()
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
    ProxyStandIn(const ProxyStandIn &) = delete;
    ProxyStandIn &operator=(const ProxyStandIn &) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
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
    void accept()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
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
    }

    QThread m_thread;
    QObject m_context;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QList<QByteArray> m_lines;
};
