#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTemporaryFile>

#include <sodium.h>
#include <sys/stat.h>
#include <zip.h>

/** Zip archives and Ed25519 signatures made in the test, with a key pair of its own. */
struct UpdateArchiveFixture
{
    struct Entry
    {
        QString name;
        QByteArray content;
        mode_t mode = S_IFREG | 0644;
    };

    QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, 0);
    QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, 0);

    UpdateArchiveFixture()
    {
        if (sodium_init() < 0)
            qFatal("libsodium cannot start");
        crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()), reinterpret_cast<unsigned char *>(secretKey.data()));
    }

    static QByteArray zip(const QList<Entry> &entries)
    {
        QTemporaryFile file;
        file.open();
        const QByteArray path = QFile::encodeName(file.fileName());
        file.close();
        int error = 0;
        zip_t *archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const Entry &entry : entries) {
            zip_int64_t index;
            if (entry.name.endsWith(QLatin1Char('/'))) {
                index = zip_dir_add(archive, entry.name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
            } else {
                auto *copy = static_cast<char *>(malloc(size_t(std::max<qsizetype>(entry.content.size(), 1))));
                memcpy(copy, entry.content.constData(), size_t(entry.content.size()));
                zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(entry.content.size()), 1);
                index = zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
            }
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(entry.mode) << 16);
        }
        zip_close(archive);
        QFile written(file.fileName());
        written.open(QIODevice::ReadOnly);
        return written.readAll();
    }

    [[nodiscard]] QByteArray sign(const QByteArray &bytes) const
    {
        QByteArray signature(crypto_sign_BYTES, 0);
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(bytes.constData()), quint64(bytes.size()),
                             reinterpret_cast<const unsigned char *>(secretKey.constData()));
        return signature;
    }

    static QByteArray feed(const QString &version, const QUrl &archive, qint64 length, const QByteArray &signature)
    {
        const QByteArray signatureAttribute =
            signature.isEmpty() ? QByteArray() : " tindrel:edSignature=\"" + signature.toBase64() + '"';
        return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" xmlns:tindrel=\"https://quelmarsh.com/xml/tindrel-update\">"
               "<channel><title>Tindrel</title>"
               "<item><title>Tindrel 2.2.0</title><tindrel:version>2.2.0</tindrel:version>"
               "<enclosure url=\"" + archive.toEncoded() + ".old.zip\" length=\"5\" type=\"application/zip\"/></item>"
               "<item><title>Tindrel " + version.toUtf8() + "</title><description>Faster sync &amp; a new planner.</description>"
               "<tindrel:version>" + version.toUtf8() + "</tindrel:version>"
               "<enclosure url=\"" + archive.toEncoded() + "\" length=\"" + QByteArray::number(length)
            + "\" type=\"application/zip\"" + signatureAttribute + "/></item></channel></rss>";
    }
};
