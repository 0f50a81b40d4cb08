// Throughput of one 512 MiB ranged download from a loopback https range server, through the
// model download engine and through aria2c, with 1, 4, 16 and 64 connections, and the CPU time
// each spends per GiB. The server runs in a child process, so neither client shares its thread.
#include "Intelligence/Models/AIModelDownloadClient.h"
#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Platform/Clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>

#include <benchmark/benchmark.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 fileSize = qint64(512) * 1024 * 1024;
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
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        QFile cert(fixtures + QStringLiteral("/server.pem"));
        QFile key(fixtures + QStringLiteral("/server.key"));
        cert.open(QIODevice::ReadOnly);
        key.open(QIODevice::ReadOnly);
        tls.setLocalCertificate(QSslCertificate(&cert));
        tls.setPrivateKey(QSslKey(&key, QSsl::Ec));
        m_server.setSslConfiguration(tls);
        m_server.setMaxPendingConnections(256);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (m_server.hasPendingConnections())
                serve(static_cast<QSslSocket *>(m_server.nextPendingConnection()));
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }

private:
    struct Connection
    {
        QByteArray buffer;
        qint64 next = 0;
        qint64 end = 0; // exclusive
    };

    void serve(QSslSocket *socket)
    {
        connect(socket, &QSslSocket::readyRead, this, [this, socket] {
            Connection &c = m_connections[socket];
            c.buffer += socket->readAll();
            qsizetype headEnd;
            while (c.next >= c.end && (headEnd = c.buffer.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = c.buffer.left(headEnd);
                c.buffer.remove(0, headEnd + 4);
                answer(socket, c, head);
            }
        });
        connect(socket, &QSslSocket::encryptedBytesWritten, this, [this, socket] { pump(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }

    void answer(QSslSocket *socket, Connection &c, const QByteArray &head)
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

    void pump(QSslSocket *socket)
    {
        auto found = m_connections.find(socket);
        if (found == m_connections.end())
            return;
        Connection &c = *found;
        constexpr qint64 queued = 4 * 1024 * 1024;
        while (c.next < c.end && socket->encryptedBytesToWrite() + socket->bytesToWrite() < queued) {
            const qint64 n = std::min<qint64>(c.end - c.next, 256 * 1024);
            socket->write(QByteArray::fromRawData(m_bytes.constData() + c.next, n));
            c.next += n;
        }
        if (c.next >= c.end && c.buffer.contains("\r\n\r\n"))
            QMetaObject::invokeMethod(socket, [socket] { Q_EMIT socket->readyRead(); }, Qt::QueuedConnection);
    }

    QByteArray m_bytes;
    QSslServer m_server;
    QHash<QSslSocket *, Connection> m_connections;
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
    return QUrl(QStringLiteral("https://127.0.0.1:%1/model.safetensors").arg(serverPort));
}

/** Throughput and CPU time per GiB over every iteration of `state`. */
void report(benchmark::State &state, double seconds, double cpu)
{
    const double bytes = double(fileSize) * double(state.iterations());
    state.counters["MiB/s"] = bytes / (1024.0 * 1024.0) / seconds;
    state.counters["cpu_s_per_GiB"] = cpu / (bytes / (1024.0 * 1024.0 * 1024.0));
}

// The engine as the model manager runs it: 4 MiB ranges over the given number of connections,
// each written into the staging file and journalled.
void BM_EngineDownload(benchmark::State &state)
{
    const int connections = int(state.range(0));
    auto clock = Clock::system();
    QTemporaryDir folder;
    LocalAIStorage storage(folder.filePath(QStringLiteral("AI")),
                           AIModelDownloadClient::live(
                               [] { return ResolvedDownloadProxy{QNetworkProxy(QNetworkProxy::NoProxy), QStringLiteral("direct")}; },
                               QSslCertificate::fromPath(fixtures + QStringLiteral("/ca.pem"))),
                           clock, [] { return AIModelResult<qint64>(qint64(1) << 40); });
    if (!storage.prepare()) {
        state.SkipWithError("storage");
        return;
    }
    const LocalAIModelFile file{QStringLiteral("model.safetensors"), fileURL(), fileSize, QString(64, QLatin1Char('0')),
                                std::nullopt};
    double seconds = 0;
    double cpu = 0;
    for (auto _ : state) {
        const QString staging = folder.filePath(QStringLiteral("AI/Cache/staging"));
        QDir(staging).removeRecursively();
        QDir().mkpath(staging);
        const QString output = staging + QStringLiteral("/model.safetensors");
        auto saved = storage.prepareRanges(file, output, staging);
        if (!saved) {
            state.SkipWithError("journal");
            return;
        }
        const double cpu0 = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer timer;
        timer.start();
        bool ok = false;
        bool done = false;
        QEventLoop loop;
        auto run = whenDone(storage.transferRanges(file, output, staging, *saved, connections, 0,
                                                   std::make_shared<DownloadMeter>(), [](qint64) {}, {}),
                            [&](AIModelResult<int> result) {
                                ok = bool(result);
                                done = true;
                                loop.quit();
                            });
        if (!done)
            loop.exec();
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        cpu += cpuSeconds(RUSAGE_SELF) - cpu0;
        seconds += elapsed;
        state.SetIterationTime(elapsed);
        if (!ok || QFileInfo(output).size() != fileSize) {
            state.SkipWithError("download failed");
            return;
        }
    }
    report(state, seconds, cpu);
}

// aria2c on the same server and file: as many connections as it allows (16 at most), 4 MiB pieces.
void BM_Aria2cDownload(benchmark::State &state)
{
    const QString aria2c = QStandardPaths::findExecutable(QStringLiteral("aria2c"));
    if (aria2c.isEmpty()) {
        state.SkipWithError("aria2c is not installed (Debian package aria2)");
        return;
    }
    const int connections = int(state.range(0));
    QTemporaryDir folder;
    double seconds = 0;
    double cpu = 0;
    for (auto _ : state) {
        QFile::remove(folder.filePath(QStringLiteral("model.safetensors")));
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
        const bool ok = process.waitForFinished(600'000) && process.exitCode() == 0;
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        cpu += cpuSeconds(RUSAGE_CHILDREN) - cpu0;
        seconds += elapsed;
        state.SetIterationTime(elapsed);
        if (!ok || QFileInfo(folder.filePath(QStringLiteral("model.safetensors"))).size() != fileSize) {
            state.SkipWithError("aria2c failed");
            return;
        }
    }
    report(state, seconds, cpu);
}

BENCHMARK(BM_EngineDownload)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Aria2cDownload)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    startServer(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ::kill(serverChild, SIGTERM);
    ::waitpid(serverChild, nullptr, 0);
    return 0;
}
