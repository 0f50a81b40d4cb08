#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

/**
 * A chat-completions service on 127.0.0.1 that replays scripted replies, one per request in order,
 * and keeps what it received. A reply may stay open so a test can stream more or let a watchdog fire.
 */
class LoopbackChatServer : public QObject
{
    Q_OBJECT

public:
    struct Reply
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QList<QByteArray> chunks;
        bool holdOpen = false;       // keep the connection open after the chunks
        bool sendHeaders = true;     // false: accept the request and answer nothing at all
        QByteArray location;         // a redirect target

        static Reply with(int status, const QByteArray &contentType, const QList<QByteArray> &chunks)
        {
            Reply r;
            r.status = status;
            r.contentType = contentType;
            r.chunks = chunks;
            return r;
        }
        static Reply json(const QByteArray &body, int status = 200) { return with(status, "application/json", {body}); }
        /** Server-sent events, one "data:" line per payload, then "[DONE]" unless `done` is false. */
        static Reply events(const QList<QByteArray> &payloads, bool done = true);
    };
    struct Received
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        [[nodiscard]] QJsonObject json() const;
    };

    explicit LoopbackChatServer(QObject *parent = nullptr);

    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    /** "http://127.0.0.1:<port>" followed by `path`. */
    [[nodiscard]] QString baseURL(const QString &path = QStringLiteral("/v1")) const;
    void enqueue(Reply reply) { m_replies.append(std::move(reply)); }
    [[nodiscard]] const QList<Received> &received() const { return m_received; }

    /** Writes to the connection held open by the last reply, or closes it. */
    void sendMore(const QByteArray &bytes);
    void finishHeld();

signals:
    void requestReceived();

private:
    void serve(QTcpSocket *socket);

    QTcpServer m_server;
    QList<Reply> m_replies;
    QList<Received> m_received;
    QPointer<QTcpSocket> m_held;
};
