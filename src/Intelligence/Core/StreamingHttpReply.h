#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>

#include <optional>

class QTcpSocket;

/**
 * One HTTP/1.1 POST over a socket of its own, read only as fast as it is consumed: the socket's
 * read buffer is bounded, so a service that sends faster than the reply is read fills the kernel's
 * buffers and is held back, and the process never holds more than a small backlog of it. It is a
 * QNetworkReply, so the code that reads a reply does not care which transport brought it; it
 * follows no redirect, keeps no cookie and asks for no compression.
 */
class StreamingHttpReply final : public QNetworkReply
{
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    /** Bytes the status line and the headers may take together. */
    static constexpr qint64 maxHeadBytes = qint64(64) << 10;
    /** Bytes one chunk-size line (with its extensions) may take. */
    static constexpr qint64 maxChunkLineBytes = 1024;
    /** What the reply holds unread, decoded or not, before it stops reading from the connection. */
    static constexpr qint64 defaultBacklogBytes = qint64(256) << 10;

    /**
     * Posts `body` to `url` (http or https) with `headers` besides the framing ones, through
     * `proxy` (NoProxy, an HTTP proxy reached with CONNECT, or SOCKS5). https uses Qt's default
     * TLS configuration, and a certificate that does not check out ends the reply.
     */
    StreamingHttpReply(const QUrl &url, const Headers &headers, const QByteArray &body, const QNetworkProxy &proxy,
                       QObject *parent = nullptr);
    ~StreamingHttpReply() override;

    void abort() override;
    void close() override;
    [[nodiscard]] qint64 bytesAvailable() const override;
    /** Bounds the unread backlog (0 is taken as the default: an unbounded one is never wanted). */
    void setReadBufferSize(qint64 size) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    enum class Stage { head, body, chunkSize, chunkData, chunkEnd, trailers, done };
    enum class Framing { length, chunked, close };

    void send();
    void pump();
    void schedulePump();
    /** Decodes what `m_raw` holds; false when the reply failed or is done. */
    bool parse();
    /** Takes the gathered status line and headers; false when the reply failed or is done. */
    bool takeHead();
    /** Emits what changed since the decoded body held `decodedBefore` bytes, in a reply's order. */
    void announce(qsizetype decodedBefore);
    /** The next line of `m_raw` without its CRLF, when whole; a line over `limit` fails the reply. */
    std::optional<QByteArray> takeLine(qint64 limit, const char *what);
    void endOfConnection();
    void socketFailed();
    void complete();
    void fail(NetworkError code, const QString &text);

    QTcpSocket *m_socket = nullptr;
    QByteArray m_request;
    QByteArray m_raw;     // taken off the socket, not yet decoded from `m_rawPos` on
    qsizetype m_rawPos = 0;
    QList<QByteArray> m_headLines;
    QByteArray m_decoded; // the body, decoded, not yet read
    qint64 m_backlog = defaultBacklogBytes;
    qint64 m_headBytes = 0;
    qint64 m_remaining = 0; // of the Content-Length body or of the current chunk
    Stage m_stage = Stage::head;
    Framing m_framing = Framing::close;
    bool m_pumpScheduled = false;
    bool m_pumping = false;
    bool m_started = false;
    bool m_headAnnounced = false;
    bool m_finishAnnounced = false;
};
