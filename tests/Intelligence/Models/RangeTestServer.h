#pragma once

#include "FixtureServerTls.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>

#include <functional>

/**
 * A release host on the loopback for the download engine: https with the test authority's
 * certificate, HTTP/1.1 keep-alive, 206 with an exact Content-Range for ranges and 200 for whole
 * resources, and a hook that makes chosen requests answer with a status, stall, drop the
 * connection, send the whole resource or name the wrong total — or act as a hostile server whose
 * body never ends: a 200 without a length, a 200 claiming 6 GiB, a 206 whose Content-Range has no
 * end, or a 206 naming the right range without a length. An endless body stops at `endlessCap`.
 */
class RangeTestServer : public QObject
{
    Q_OBJECT

public:
    enum class Fault { none, status, stall, drop, wholeBody, wrongTotal, endless200, endless200Claiming6GiB, endless206OpenEnd,
                       endless206 };
    struct Answer
    {
        Fault fault = Fault::none;
        int status = 0;
    };
    struct Request
    {
        QString path;
        qint64 from = -1; // -1: no Range header
        qint64 to = -1;
    };
    using Hook = std::function<Answer(const Request &request, int number)>;

    explicit RangeTestServer(const QString &fixtures, QObject *parent = nullptr) : QObject(parent)
    {
        m_server.setSslConfiguration(fixtureServerTls(fixtures));
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (m_server.hasPendingConnections())
                serve(static_cast<QSslSocket *>(m_server.nextPendingConnection()));
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    ~RangeTestServer() override
    {
        for (QSslSocket *socket : m_server.findChildren<QSslSocket *>())
            socket->disconnect(this);
    }

    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    [[nodiscard]] QString origin() const { return QStringLiteral("https://127.0.0.1:%1").arg(port()); }

    void publish(const QString &path, const QByteArray &bytes) { m_files.insert(path, bytes); }

    Hook hook;
    QList<Request> requests;
    /** Connections accepted so far, and those of them not closed yet. */
    int connections = 0;
    int openConnections = 0;
    qint64 bytesServed = 0;
    int answered = 0;
    /** Body bytes sent by endless answers, which stop sending past the cap. */
    qint64 endlessServed = 0;
    qint64 endlessCap = qint64(256) << 20;

    /** Drops every stalled connection. */
    void dropStalled()
    {
        for (const auto &socket : std::exchange(m_stalled, {}))
            if (socket)
                socket->abort();
    }

Q_SIGNALS:
    void answeredRange(const QString &path, qint64 from);

private:
    void serve(QSslSocket *socket)
    {
        ++connections;
        ++openConnections;
        connect(socket, &QSslSocket::readyRead, this, [this, socket] {
            QByteArray &buffer = m_buffers[socket];
            buffer += socket->readAll();
            qsizetype end;
            while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = buffer.left(end);
                buffer.remove(0, end + 4);
                answer(socket, head);
            }
        });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            --openConnections;
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }

    void answer(QSslSocket *socket, const QByteArray &head)
    {
        static const QRegularExpression range(QStringLiteral("^range: bytes=(\\d+)-(\\d+)\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        Request request;
        request.path = QString::fromLatin1(head.split('\n').value(0).split(' ').value(1));
        const auto match = range.match(QString::fromLatin1(head).remove(QLatin1Char('\r')));
        if (match.hasMatch()) {
            request.from = match.captured(1).toLongLong();
            request.to = match.captured(2).toLongLong();
        }
        requests.append(request);
        const Answer planned = hook ? hook(request, int(requests.size())) : Answer{};
        const auto file = m_files.constFind(request.path);
        if (file == m_files.cend()) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        switch (planned.fault) {
        case Fault::status:
            socket->write("HTTP/1.1 " + QByteArray::number(planned.status) + " Planned\r\nContent-Length: 0\r\n\r\n");
            return;
        case Fault::stall:
            m_stalled.append(socket);
            return;
        case Fault::wholeBody:
            writeWhole(socket, *file);
            return;
        case Fault::endless200:
            stream(socket, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            return;
        case Fault::endless200Claiming6GiB:
            stream(socket, "HTTP/1.1 200 OK\r\nContent-Length: 6442450944\r\n\r\n");
            return;
        case Fault::endless206OpenEnd:
            stream(socket, "HTTP/1.1 206 Partial Content\r\nConnection: close\r\nContent-Range: bytes "
                               + QByteArray::number(request.from) + "-/" + QByteArray::number(file->size()) + "\r\n\r\n");
            return;
        case Fault::endless206:
            stream(socket, "HTTP/1.1 206 Partial Content\r\nConnection: close\r\nContent-Range: bytes "
                               + QByteArray::number(request.from) + '-' + QByteArray::number(request.to) + '/'
                               + QByteArray::number(file->size()) + "\r\n\r\n");
            return;
        default:
            break;
        }
        if (request.from < 0) {
            writeWhole(socket, *file);
            return;
        }
        const qint64 to = std::min<qint64>(request.to, file->size() - 1);
        const QByteArray body = file->mid(request.from, to - request.from + 1);
        const qint64 total = planned.fault == Fault::wrongTotal ? file->size() + 1 : file->size();
        const QByteArray header = "HTTP/1.1 206 Partial Content\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nContent-Range: bytes " + QByteArray::number(request.from) + '-' + QByteArray::number(to) + '/'
            + QByteArray::number(total) + "\r\n\r\n";
        if (planned.fault == Fault::drop) {
            socket->write(header + body.left(body.size() / 2));
            socket->flush();
            socket->disconnectFromHost();
            return;
        }
        socket->write(header);
        socket->write(body);
        bytesServed += body.size();
        ++answered;
        Q_EMIT answeredRange(request.path, request.from);
    }

    // Keeps about 1 MiB queued until the client goes away or the cap is reached.
    void stream(QSslSocket *socket, const QByteArray &header)
    {
        socket->write(header);
        QPointer<QSslSocket> guarded(socket);
        auto more = [this, guarded] {
            static const QByteArray block(256 * 1024, 'x');
            while (guarded && guarded->state() == QAbstractSocket::ConnectedState && guarded->bytesToWrite() < (1 << 20)
                   && endlessServed < endlessCap) {
                guarded->write(block);
                endlessServed += block.size();
            }
        };
        // Queued: the TLS socket is not written to from inside its own signal.
        connect(socket, &QSslSocket::bytesWritten, socket, more, Qt::QueuedConnection);
        more();
    }

    void writeWhole(QSslSocket *socket, const QByteArray &bytes)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(bytes.size()) + "\r\n\r\n");
        socket->write(bytes);
        bytesServed += bytes.size();
        ++answered;
    }

    QSslServer m_server;
    QHash<QString, QByteArray> m_files;
    QHash<QSslSocket *, QByteArray> m_buffers;
    QList<QPointer<QSslSocket>> m_stalled;
};
