// SHA-256 of one 512 MiB file, as the model's weights are hashed before every load: through Qt's
// QCryptographicHash (the former path, 1 MiB reads) and through libcrypto (Sha256FileHasher), in
// the same run. The file has just been written, so it is in the page cache: the figures are the
// hash's own speed, the ceiling it puts on a load from any disk.
#include "Intelligence/Models/Sha256FileHasher.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>

namespace {

constexpr qint64 fileSize = qint64(512) * 1024 * 1024;

const QString &sampleFile()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("model.safetensors"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        QByteArray block(4 * 1024 * 1024, Qt::Uninitialized);
        quint32 state = 1;
        for (qint64 written = 0; written < fileSize; written += block.size()) {
            for (char &c : block) {
                state = state * 1664525u + 1013904223u;
                c = char(state >> 24);
            }
            out.write(block);
        }
        return file;
    }();
    return path;
}

QByteArray qtDigest(const QString &path)
{
    QFile input(path);
    input.open(QIODevice::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(1'048'576, Qt::Uninitialized);
    qint64 read;
    while ((read = input.read(block.data(), block.size())) > 0)
        hash.addData(QByteArrayView(block.constData(), read));
    return hash.result().toHex();
}

double qtMiBps = 0;
double libcryptoMiBps = 0;
QByteArray qtHex;
QByteArray libcryptoHex;

template<class Hash>
void measure(benchmark::State &state, Hash hash, double &rate, QByteArray &digest)
{
    const QString &path = sampleFile();
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        digest = hash(path);
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    rate = double(fileSize) * double(state.iterations()) / (1024.0 * 1024.0) / seconds;
    state.counters["MiB/s"] = rate;
}

void BM_QtSha256(benchmark::State &state)
{
    measure(state, qtDigest, qtMiBps, qtHex);
}

void BM_LibcryptoSha256(benchmark::State &state)
{
    const std::atomic_bool running{false};
    measure(state, [&](const QString &path) { return Sha256FileHasher::hexDigest(path, running).value_or(QByteArray()); },
            libcryptoMiBps, libcryptoHex);
}

BENCHMARK(BM_QtSha256)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibcryptoSha256)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (qtMiBps <= 0 || libcryptoMiBps <= 0)
        return 0;
    std::printf("QCryptographicHash %.0f MiB/s, libcrypto %.0f MiB/s, ratio %.2fx%s\n", qtMiBps, libcryptoMiBps,
                libcryptoMiBps / qtMiBps, qtHex == libcryptoHex ? "" : " (DIGESTS DIFFER)");
    return qtHex == libcryptoHex ? 0 : 1;
}
