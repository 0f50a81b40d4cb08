// Throughput of one ranged download from a loopback range server (https, or plain http with
// "http"), through the model download engine and through aria2c, at 1, 4 and 16 connections, and
// the CPU time each spends per GiB; each pair runs in turn in the same rounds, and the ratios
// (engine ÷ aria2c) come from that one run. The server runs in a child process, so neither client
// shares its thread. Arguments: connection counts, "rounds=N", "mib=N", "http".
#include "Intelligence/Models/AIModelDownloadClient.h"
#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Platform/Clock.h"
#include "FixtureServerTls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

qint64 fileSize = qint64(512) * 1024 * 1024;
bool plainHttp = false;
const QString fixtures = QStringLiteral(TINDREL_MODEL_FIXTURES);

/**
 * Answers GET with 206 for "bytes=a-b" and open-ended "bytes=a-" ranges (aria2c asks for those),
 * 200 otherwise, keeping at most a few MiB queued per connection.
 */
class BenchRangeServer : public QObject
{
public:
    explicit BenchRangeServer(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        if (plainHttp) {
            m_server = new QTcpServer(this);
        } else {
            auto *server = new QSslServer(this);
            server->setSslConfiguration(fixtureServerTls(fixtures));
            m_server = server;
        }
        m_server->setMaxPendingConnections(256);
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (m_server->hasPendingConnections())
                serve(m_server->nextPendingConnection());
        });
        m_server->listen(QHostAddress::LocalHost, 0);
    }
    [[nodiscard]] quint16 port() const { return m_server->serverPort(); }

private:
    struct Connection
    {
        QByteArray buffer;
        qint64 next = 0;
        qint64 end = 0; // exclusive
    };

    static qint64 queuedBytes(QTcpSocket *socket)
    {
        auto *tls = qobject_cast<QSslSocket *>(socket);
        return socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
    }

    void serve(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            Connection &c = m_connections[socket];
            c.buffer += socket->readAll();
            qsizetype headEnd;
            while (c.next >= c.end && (headEnd = c.buffer.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = c.buffer.left(headEnd);
                c.buffer.remove(0, headEnd + 4);
                answer(socket, c, head);
            }
        });
        if (auto *tls = qobject_cast<QSslSocket *>(socket))
            connect(tls, &QSslSocket::encryptedBytesWritten, this, [this, socket] { pump(socket); });
        else
            connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { pump(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }

    void answer(QTcpSocket *socket, Connection &c, const QByteArray &head)
    {
        static const QRegularExpression range(QStringLiteral("^range: bytes=(\\d+)-(\\d*)\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        const auto match = range.match(QString::fromLatin1(head).remove(QLatin1Char('\r')));
        const qint64 size = m_bytes.size();
        if (match.hasMatch()) {
            c.next = match.captured(1).toLongLong();
            c.end = match.captured(2).isEmpty() ? size : std::min(match.captured(2).toLongLong() + 1, size);
            socket->write("HTTP/1.1 206 Partial Content\r\nContent-Length: " + QByteArray::number(c.end - c.next)
                          + "\r\nContent-Range: bytes " + QByteArray::number(c.next) + '-' + QByteArray::number(c.end - 1)
                          + '/' + QByteArray::number(size) + "\r\nAccept-Ranges: bytes\r\n\r\n");
        } else {
            c.next = 0;
            c.end = size;
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(size)
                          + "\r\nAccept-Ranges: bytes\r\n\r\n");
        }
        pump(socket);
    }

    void pump(QTcpSocket *socket)
    {
        auto found = m_connections.find(socket);
        if (found == m_connections.end())
            return;
        Connection &c = *found;
        constexpr qint64 queued = 4 * 1024 * 1024;
        while (c.next < c.end && queuedBytes(socket) < queued) {
            const qint64 n = std::min<qint64>(c.end - c.next, 256 * 1024);
            socket->write(QByteArray::fromRawData(m_bytes.constData() + c.next, n));
            c.next += n;
        }
        if (c.next >= c.end && c.buffer.contains("\r\n\r\n"))
            QMetaObject::invokeMethod(socket, [socket] { Q_EMIT socket->readyRead(); }, Qt::QueuedConnection);
    }

    QByteArray m_bytes;
    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, Connection> m_connections;
};

QByteArray payload()
{
    QByteArray data(fileSize, Qt::Uninitialized);
    quint32 state = 7;
    auto *words = reinterpret_cast<quint32 *>(data.data());
    for (qint64 i = 0; i < fileSize / 4; ++i)
        words[i] = state = state * 1664525u + 1013904223u;
    return data;
}

pid_t serverChild = 0;
quint16 serverPort = 0;

/** Forks the server before this process makes any Qt object; returns its port. */
void startServer(int argc, char **argv)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        std::abort();
    serverChild = ::fork();
    if (serverChild == 0) {
        ::close(pipeEnds[0]);
        QCoreApplication app(argc, argv);
        BenchRangeServer server(payload());
        const quint16 port = server.port();
        if (::write(pipeEnds[1], &port, sizeof port) != sizeof port)
            ::_exit(1);
        ::close(pipeEnds[1]);
        QCoreApplication::exec();
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    if (::read(pipeEnds[0], &serverPort, sizeof serverPort) != sizeof serverPort)
        std::abort();
    ::close(pipeEnds[0]);
}

double cpuSeconds(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QUrl fileURL()
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/model.safetensors")
                    .arg(plainHttp ? QStringLiteral("http") : QStringLiteral("https"))
                    .arg(serverPort));
}

/** One download's wall time and CPU time, in seconds. */
struct Sample
{
    double seconds = 0;
    double cpu = 0;
    [[nodiscard]] double mibPerSecond() const { return double(fileSize) / (1024.0 * 1024.0) / seconds; }
    [[nodiscard]] double cpuPerGiB() const { return cpu / (double(fileSize) / (1024.0 * 1024.0 * 1024.0)); }
};

/** The engine as the model manager runs it: 4 MiB ranges over the given number of connections,
 *  each written into the staging file and journalled. */
class EngineClient
{
public:
    EngineClient()
        : m_storage(m_folder.filePath(QStringLiteral("AI")),
                    AIModelDownloadClient::live(
                        [] { return ResolvedDownloadProxy{QNetworkProxy(QNetworkProxy::NoProxy), QStringLiteral("direct")}; },
                        QSslCertificate::fromPath(fixtures + QStringLiteral("/ca.pem"))),
                    Clock::system(), [] { return AIModelResult<qint64>(qint64(1) << 40); })
    {
        m_ready = bool(m_storage.prepare());
    }

    std::optional<Sample> run(int connections)
    {
        if (!m_ready)
            return std::nullopt;
        const LocalAIModelFile file{QStringLiteral("model.safetensors"), fileURL(), fileSize, QString(64, QLatin1Char('0')),
                                    std::nullopt};
        const QString staging = m_folder.filePath(QStringLiteral("AI/Cache/staging"));
        QDir(staging).removeRecursively();
        QDir().mkpath(staging);
        const QString output = staging + QStringLiteral("/model.safetensors");
        auto saved = m_storage.prepareRanges(file, output, staging);
        if (!saved)
            return std::nullopt;
        const double cpu0 = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer timer;
        timer.start();
        bool ok = false;
        bool done = false;
        QEventLoop loop;
        auto running = whenDone(m_storage.transferRanges(file, output, staging, *saved, connections, 0,
                                                         std::make_shared<DownloadMeter>(), [](qint64) {}, {}),
                                [&](AIModelResult<int> result) {
                                    ok = bool(result);
                                    if (!result)
                                        std::fprintf(stderr, "engine: %s\n", qPrintable(result.error().userText()));
                                    done = true;
                                    loop.quit();
                                });
        if (!done)
            loop.exec();
        Sample sample{double(timer.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_SELF) - cpu0};
        if (!ok || QFileInfo(output).size() != fileSize)
            return std::nullopt;
        QFile::remove(output);
        return sample;
    }

private:
    QTemporaryDir m_folder;
    LocalAIStorage m_storage;
    bool m_ready = false;
};

/** aria2c on the same server and file: as many connections as it allows (16 at most), 4 MiB pieces. */
std::optional<Sample> runAria2c(const QString &aria2c, int connections)
{
    QTemporaryDir folder;
    const double cpu0 = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(aria2c, {QStringLiteral("--max-connection-per-server=%1").arg(std::min(connections, 16)),
                           QStringLiteral("--split=%1").arg(connections), QStringLiteral("--min-split-size=4M"),
                           QStringLiteral("--piece-length=4M"), QStringLiteral("--file-allocation=none"),
                           QStringLiteral("--ca-certificate=") + fixtures + QStringLiteral("/ca.pem"),
                           QStringLiteral("--no-conf"), QStringLiteral("--allow-overwrite=true"),
                           QStringLiteral("--auto-file-renaming=false"), QStringLiteral("--quiet=true"),
                           QStringLiteral("--dir=") + folder.path(), QStringLiteral("--out=model.safetensors"),
                           QStringLiteral("--no-netrc"), QStringLiteral("--all-proxy="), fileURL().toString()});
    const bool ok = process.waitForFinished(600'000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    Sample sample{double(timer.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_CHILDREN) - cpu0};
    if (!ok || QFileInfo(folder.filePath(QStringLiteral("model.safetensors"))).size() != fileSize)
        return std::nullopt;
    return sample;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<int> counts;
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("rounds="))
            rounds = std::max(1, arg.mid(7).toInt());
        else if (arg.startsWith("mib="))
            fileSize = qint64(std::max(16, arg.mid(4).toInt())) * 1024 * 1024;
        else if (arg == "http")
            plainHttp = true;
        else if (arg.toInt() > 0)
            counts.push_back(std::min(arg.toInt(), AIModelDownloadClient::connectionCeiling));
    }
    if (counts.empty())
        counts = {1, 4, 16};
    startServer(argc, argv);
    QCoreApplication app(argc, argv);
    const QString aria2c = QStandardPaths::findExecutable(QStringLiteral("aria2c"));
    std::printf("%s MiB over %s://127.0.0.1, %d rounds per count, each pair in turn\n",
                qPrintable(QString::number(fileSize >> 20)), plainHttp ? "http" : "https", rounds);
    if (aria2c.isEmpty())
        std::printf("aria2c is not installed (Debian package aria2): the yardstick is skipped\n");
    std::printf("%-11s %-22s %-22s %s\n", "connections", "engine MiB/s, CPU s/GiB", "aria2c MiB/s, CPU s/GiB",
                "throughput ratio, CPU/GiB ratio (engine / aria2c)");
    std::fflush(stdout);
    EngineClient engine;
    int status = 0;
    for (int connections : counts) {
        std::vector<double> ours, theirs, oursCpu, theirsCpu, ratios, cpuRatios;
        for (int round = 0; round < rounds; ++round) {
            // Alternate who goes first, so neither always meets a page cache or CPU the other warmed.
            std::optional<Sample> a, b;
            const bool engineFirst = round % 2 == 0;
            if (engineFirst)
                a = engine.run(connections);
            if (!aria2c.isEmpty())
                b = runAria2c(aria2c, connections);
            if (!engineFirst)
                a = engine.run(connections);
            if (!a) {
                std::fprintf(stderr, "the engine's download failed at %d connections\n", connections);
                status = 1;
                continue;
            }
            ours.push_back(a->mibPerSecond());
            oursCpu.push_back(a->cpuPerGiB());
            if (b) {
                theirs.push_back(b->mibPerSecond());
                theirsCpu.push_back(b->cpuPerGiB());
                ratios.push_back(a->mibPerSecond() / b->mibPerSecond());
                cpuRatios.push_back(a->cpuPerGiB() / b->cpuPerGiB());
            } else if (!aria2c.isEmpty()) {
                std::fprintf(stderr, "aria2c failed at %d connections\n", connections);
            }
        }
        if (ours.empty())
            continue;
        if (theirs.empty())
            std::printf("%-11d %7.0f, %5.2f\n", connections, median(ours), median(oursCpu));
        else
            std::printf("%-11d %7.0f, %5.2f         %7.0f, %5.2f         %.2f (%.2f-%.2f), %.2f (%.2f-%.2f)%s\n",
                        connections, median(ours), median(oursCpu), median(theirs), median(theirsCpu), median(ratios),
                        *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                        median(cpuRatios), *std::min_element(cpuRatios.begin(), cpuRatios.end()),
                        *std::max_element(cpuRatios.begin(), cpuRatios.end()), connections > 16 ? "  (aria2c: 16)" : "");
        std::fflush(stdout);
    }
    ::kill(serverChild, SIGTERM);
    ::waitpid(serverChild, nullptr, 0);
    return status;
}
