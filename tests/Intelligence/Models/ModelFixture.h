#pragma once

#include "ByteSizes.h"
#include "RangeTestServer.h"

#include "Intelligence/Models/AIModelDownloadClient.h"
#include "Intelligence/Models/LocalAIModelManifest.h"

#include <QtCore/QCryptographicHash>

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
        return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    }

    QByteArray a = bytes(9 * MiB, 1);
    QByteArray b = bytes(8 * MiB, 2);
    QByteArray c = bytes(1000, 3);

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

    static AIModelTransport transport(const QString &fixtures)
    {
        return AIModelDownloadClient::live([] { return ResolvedDownloadProxy{QNetworkProxy(QNetworkProxy::NoProxy), QStringLiteral("direct")}; },
                                           QSslCertificate::fromPath(fixtures + QStringLiteral("/ca.pem")));
    }
};
