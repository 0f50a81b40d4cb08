#include "LoopbackChatServer.h"

#include <QtCore/QJsonDocument>

LoopbackChatServer::Reply LoopbackChatServer::Reply::events(const QList<QByteArray> &payloads, bool done)
{
    Reply reply;
    reply.contentType = "text/event-stream";
    for (const QByteArray &p : payloads)
        reply.chunks.append("data: " + p + "\n\n");
    if (done)
        reply.chunks.append("data: [DONE]\n\n");
    return reply;
}

QJsonObject LoopbackChatServer::Received::json() const { return QJsonDocument::fromJson(body).object(); }

LoopbackChatServer::LoopbackChatServer(QObject *parent) : QObject(parent)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                Received request;
                const QList<QByteArray> lines = buffer->left(end).split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                request.method = first.value(0);
                request.path = first.value(1);
                qsizetype length = 0;
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon < 0)
                        continue;
                    const QByteArray name = lines[i].left(colon).trimmed().toLower();
                    request.headers.insert(name, lines[i].mid(colon + 1).trimmed());
                    if (name == "content-length")
                        length = lines[i].mid(colon + 1).trimmed().toLongLong();
                }
                if (buffer->size() < end + 4 + length)
                    return;
                request.body = buffer->mid(end + 4, length);
                buffer->clear();
                m_received.append(request);
                serve(socket);
                emit requestReceived();
            });
        }
    });
}

QString LoopbackChatServer::baseURL(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port()) + path;
}

void LoopbackChatServer::serve(QTcpSocket *socket)
{
    Reply reply = m_replies.isEmpty() ? Reply::json("{}", 500) : m_replies.takeFirst();
    if (!reply.sendHeaders) {
        m_held = socket;
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\nContent-Type: " + reply.contentType
        + "\r\nConnection: close\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\nContent-Length: 0\r\n";
    socket->write(head + "\r\n");
    for (const QByteArray &chunk : reply.chunks)
        socket->write(chunk);
    socket->flush();
    if (reply.holdOpen)
        m_held = socket;
    else
        socket->disconnectFromHost();
}

void LoopbackChatServer::sendMore(const QByteArray &bytes)
{
    if (m_held) {
        m_held->write(bytes);
        m_held->flush();
    }
}

void LoopbackChatServer::finishHeld()
{
    if (m_held)
        m_held->disconnectFromHost();
}

#include "moc_LoopbackChatServer.cpp"
