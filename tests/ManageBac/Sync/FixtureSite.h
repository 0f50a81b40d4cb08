#pragma once

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

/** The fixture site answers at once: the page readers wait a tenth of what a school's server may take. */
inline constexpr double fixturePatience = 0.1;

/**
 * A school site on the loopback: GET of fixture pages by path and query, with redirects, failing
 * answers and answers held back until the test lets them go. Every connection closes after one answer.
 */
class FixtureSite : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QByteArray location;
        bool held = false;
    };

    explicit FixtureSite(QObject *parent = nullptr) : QObject(parent)
    {
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (m_server.hasPendingConnections())
                serve(m_server.nextPendingConnection());
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    [[nodiscard]] QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    [[nodiscard]] QUrl url(const QString &pathAndQuery) const { return QUrl(origin() + pathAndQuery); }

    /** Serves the fixture file `file` (under the fixture folder) at `pathAndQuery`. */
    void page(const QString &pathAndQuery, const QString &file)
    {
        QFile source(QStringLiteral(TINDREL_FIXTURES "/") + file);
        if (!source.open(QIODevice::ReadOnly))
            qFatal("missing fixture %s", qPrintable(file));
        m_answers.insert(pathAndQuery, Answer{200, "text/html; charset=utf-8", source.readAll(), {}, false});
    }
    void answer(const QString &pathAndQuery, Answer answer) { m_answers.insert(pathAndQuery, std::move(answer)); }
    void redirect(const QString &pathAndQuery, const QString &to)
    {
        m_answers.insert(pathAndQuery, Answer{302, "text/html", {}, to.toUtf8(), false});
    }
    void hold(const QString &pathAndQuery) { m_answers[pathAndQuery].held = true; }
    /** Answers later requests again (one already held stays unanswered). */
    void release(const QString &pathAndQuery) { m_answers[pathAndQuery].held = false; }

    /** Paths requested so far, in order, with their query, whatever the method. */
    QStringList requests;
    /** The paths of those requests that were posts. */
    QStringList posts;

Q_SIGNALS:
    /** A request arrived, before it is answered. */
    void requested(const QString &pathAndQuery);

private:
    void serve(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray &buffer = m_buffers[socket];
            buffer += socket->readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
            m_buffers.remove(socket);
            const QString path = QString::fromUtf8(requestLine.value(1));
            requests.append(path);
            if (requestLine.value(0) == "POST")
                posts.append(path);
            Q_EMIT requested(path);
            const auto found = m_answers.constFind(path);
            if (found == m_answers.cend()) {
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                return;
            }
            if (found->held)
                return; // never answered; the page's own timer gives up
            QByteArray head = "HTTP/1.1 " + QByteArray::number(found->status) + " Fixture\r\nContent-Type: " + found->contentType
                + "\r\nContent-Length: " + QByteArray::number(found->body.size()) + "\r\nConnection: close\r\n";
            if (!found->location.isEmpty())
                head += "Location: " + found->location + "\r\n";
            socket->write(head + "\r\n" + found->body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
