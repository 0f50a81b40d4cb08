#pragma once

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QUrl>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>

#include "ThrowawayCertificate.h"

/**
 * A release host on the loopback: https with the test authority's certificate, GET with byte
 * ranges, and switches to hold answers or fail chosen ranges.
 */
class TestReleaseServer : public QObject
{
    Q_OBJECT

public:
    explicit TestReleaseServer(QObject *parent = nullptr) : QObject(parent)
    {
        const ThrowawayCertificate &identity = Identity::shared();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(identity.certificate);
        tls.setPrivateKey(identity.key);
        m_server.setSslConfiguration(tls);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (m_server.hasPendingConnections())
                serve(static_cast<QSslSocket *>(m_server.nextPendingConnection()));
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    static QList<QSslCertificate> authority() { return {Identity::shared().certificate}; }

    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    [[nodiscard]] QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(path));
    }

    void publish(const QString &path, const QByteArray &bytes) { m_files.insert(path, bytes); }

    /** While held, archive requests (paths ending ".zip") wait unanswered until release(). */
    bool hold = false;
    /** Range starts answered with a 404 instead of data. */
    QList<qint64> failingRanges;
    int requests = 0;
    int rangedRequests = 0;
    int archiveRequests = 0;
    qint64 bytesServed = 0;
    int waiting() const { return int(m_held.size()); }

    void release()
    {
        hold = false;
        const auto held = std::exchange(m_held, {});
        for (const auto &[socket, head] : held)
            if (socket)
                answer(socket, head);
    }

    /** Archive requests without a range get an endless body after the file, with no length given,
     *  until `endlessCap` bytes are sent in all. */
    bool endless = false;
    qint64 endlessCap = qint64(512) << 20;

private:
    /** The loopback's throwaway certificate, made once per test process. */
    struct Identity
    {
        static const ThrowawayCertificate &shared()
        {
            static const ThrowawayCertificate identity =
                ThrowawayCertificate::make(QStringLiteral("127.0.0.1"), QStringLiteral("IP:127.0.0.1"));
            return identity;
        }
    };

    void serve(QSslSocket *socket)
    {
        connect(socket, &QSslSocket::readyRead, this, [this, socket] {
            QByteArray &buffer = m_buffers[socket];
            buffer += socket->readAll();
            qsizetype end;
            while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = buffer.left(end);
                buffer.remove(0, end + 4);
                ++requests;
                if (hold && head.split(' ').value(1).endsWith(".zip"))
                    m_held.append({socket, head});
                else
                    answer(socket, head);
            }
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    }

    void answer(QSslSocket *socket, const QByteArray &head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QByteArray path = lines.value(0).split(' ').value(1);
        if (path.endsWith(".zip"))
            ++archiveRequests;
        const auto file = m_files.constFind(QString::fromLatin1(path));
        if (file == m_files.cend()) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        static const QRegularExpression range(QStringLiteral("^range: bytes=(\\d+)-(\\d+)"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        const auto match = range.match(QString::fromLatin1(head).remove(QLatin1Char('\r')));
        if (!match.hasMatch() && endless && path.endsWith(".zip")) {
            socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + *file);
            bytesServed += file->size();
            const QByteArray more(1 << 20, '\0');
            connect(socket, &QSslSocket::encryptedBytesWritten, socket, [this, socket, more] {
                if (socket->encryptedBytesToWrite() + socket->bytesToWrite() < more.size() && bytesServed < endlessCap) {
                    socket->write(more);
                    bytesServed += more.size();
                }
            });
            return;
        }
        if (!match.hasMatch()) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(file->size()) + "\r\n\r\n" + *file);
            bytesServed += file->size();
            return;
        }
        ++rangedRequests;
        const qint64 from = match.captured(1).toLongLong();
        const qint64 to = std::min<qint64>(match.captured(2).toLongLong(), file->size() - 1);
        if (failingRanges.contains(from)) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        const QByteArray body = file->mid(from, to - from + 1);
        socket->write("HTTP/1.1 206 Partial Content\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nContent-Range: bytes " + QByteArray::number(from) + '-' + QByteArray::number(to) + '/'
                      + QByteArray::number(file->size()) + "\r\n\r\n" + body);
        bytesServed += body.size();
    }

    QSslServer m_server;
    QHash<QString, QByteArray> m_files;
    QHash<QSslSocket *, QByteArray> m_buffers;
    QList<std::pair<QPointer<QSslSocket>, QByteArray>> m_held;
};
