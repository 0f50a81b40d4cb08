#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

/**
 * A listener on 127.0.0.1 that runs on a thread of its own, so it answers while the test's main
 * thread is blocked (in a proxy probe, say) and writes as fast as a program outside would. A
 * subclass serves each new connection in `serve`, on that thread; it calls `start()` from its own
 * constructor, once its members exist.
 */
class ThreadedLoopbackServer
{
public:
    ThreadedLoopbackServer() = default;
    virtual ~ThreadedLoopbackServer() = default;
    ThreadedLoopbackServer(const ThreadedLoopbackServer &) = delete;
    ThreadedLoopbackServer &operator=(const ThreadedLoopbackServer &) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }

protected:
    virtual void serve(QTcpSocket *socket) = 0;

    void start()
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_server = new QTcpServer(&m_context);
                if (m_server->listen(QHostAddress::LocalHost, 0))
                    m_port = m_server->serverPort();
                QObject::connect(m_server, &QTcpServer::newConnection, &m_context, [this] {
                    while (QTcpSocket *socket = m_server->nextPendingConnection())
                        serve(socket);
                });
            },
            Qt::BlockingQueuedConnection);
    }
    /** Called by the subclass's destructor, while what `serve` uses still exists. */
    void stop()
    {
        if (!m_thread.isRunning())
            return;
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                delete m_server;
                m_server = nullptr;
                m_context.moveToThread(QCoreApplication::instance()->thread());
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    [[nodiscard]] QTcpServer *server() const { return m_server; }

private:
    QThread m_thread;
    QObject m_context;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
};
