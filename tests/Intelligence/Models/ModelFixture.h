#pragma once

#include "ByteSizes.h"
#include "RangeTestServer.h"

#include "Intelligence/Models/AIModelDownloadClient.h"
#include "Intelligence/Models/LocalAIModelManifest.h"

#include <QtCore/QCryptographicHash>

#include <map>
#include <mutex>
#include <utility>

/** A three-file model served by a RangeTestServer: one file whole, one in 4 MiB parts, one small. */
struct ModelFixture
{
    static constexpr qint64 MiB = ::MiB;

    static QByteArray bytes(qint64 size, quint32 seed)
    {
        QByteArray data(size, Qt::Uninitialized);
        quint32 state = seed;
        for (char &c : data) {
            state = state * 1664525u + 1013904223u;
            c = char(state >> 24);
        }
        return data;
    }

    static QString sha256(const QByteArray &data)
    {
        const std::lock_guard guard(madeLock());
        for (const auto &[key, made] : madeOnce())
            if (data.isSharedWith(made.data))
                return made.sha256;
        return digest(data);
    }

    /** `bytes(size, seed)`, made and digested once per process. */
    static QByteArray generated(qint64 size, quint32 seed)
    {
        const std::lock_guard guard(madeLock());
        auto &made = madeOnce();
        auto it = made.find({size, seed});
        if (it == made.end()) {
            QByteArray data = bytes(size, seed);
            QString sum = digest(data);
            it = made.emplace(std::pair{size, seed}, Made{std::move(data), std::move(sum)}).first;
        }
        return it->second.data;
    }

    // Made once per process and shared by every fixture; a copy that is changed detaches.
    QByteArray a = generated(9 * MiB, 1);
    QByteArray b = generated(8 * MiB, 2);
    QByteArray c = generated(1000, 3);

    /** Publishes the files on `server`; `served` replaces what the server hands out for a.bin. */
    void publish(RangeTestServer &server, const QByteArray &servedA = {}) const
    {
        server.publish(QStringLiteral("/dl/a.bin"), servedA.isNull() ? a : servedA);
        server.publish(QStringLiteral("/dl/b.bin.part-000"), b.left(4 * MiB));
        server.publish(QStringLiteral("/dl/b.bin.part-001"), b.mid(4 * MiB));
        server.publish(QStringLiteral("/dl/c.json"), c);
    }

    LocalAIModelManifest manifest(const QString &origin) const
    {
        LocalAIModelManifest m;
        m.id = QStringLiteral("test-model");
        m.displayName = QStringLiteral("Test Model");
        m.version = QStringLiteral("3.0-test");
        m.parameterCount = QStringLiteral("1B");
        m.quantization = QStringLiteral("6-bit");
        m.license = QStringLiteral("Apache-2.0");
        m.sourceURL = QUrl(QStringLiteral("https://hub.example/test"));
        m.files = {
            {QStringLiteral("a.bin"), QUrl(origin + QStringLiteral("/dl/a.bin")), a.size(), sha256(a), std::nullopt},
            {QStringLiteral("b.bin"), QUrl(origin + QStringLiteral("/dl/b.bin")), b.size(), sha256(b), 4 * MiB},
            {QStringLiteral("c.json"), QUrl(origin + QStringLiteral("/dl/c.json")), c.size(), sha256(c), std::nullopt},
        };
        return m;
    }

    static AIModelTransport transport(const QString &fixtures, int silenceLimitMs = AIModelDownloadClient::requestTimeoutMs)
    {
        return AIModelDownloadClient::live([] { return ResolvedDownloadProxy{QNetworkProxy(QNetworkProxy::NoProxy), QStringLiteral("direct")}; },
                                           QSslCertificate::fromPath(fixtures + QStringLiteral("/ca.pem")), silenceLimitMs);
    }

private:
    struct Made
    {
        QByteArray data;
        QString sha256;
    };
    static std::map<std::pair<qint64, quint32>, Made> &madeOnce()
    {
        static std::map<std::pair<qint64, quint32>, Made> made;
        return made;
    }
    static std::mutex &madeLock()
    {
        static std::mutex lock;
        return lock;
    }
    static QString digest(const QByteArray &data)
    {
        return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    }
};
