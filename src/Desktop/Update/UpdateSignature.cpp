#include "Desktop/Update/UpdateSignature.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>

#include <sodium.h>

QByteArray UpdateSignature::manifest(const QString &version, qint64 length, const QByteArray &sha256)
{
    return QByteArrayLiteral("tindrel-update-manifest 1\nversion ") + version.toUtf8() + QByteArrayLiteral("\nlength ")
        + QByteArray::number(length) + QByteArrayLiteral("\nsha256 ") + sha256.toHex() + '\n';
}

bool UpdateSignature::verifyArchive(const QString &path, const QString &version, const QByteArray &signature,
                                    const QByteArray &publicKey)
{
    // A version with a line break could forge the manifest's later lines.
    if (sodium_init() < 0 || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES
        || version.isEmpty() || version.contains(QLatin1Char('\n')) || version.contains(QLatin1Char('\r')))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return false;
    const QByteArray signedBytes = manifest(version, file.size(), hash.result());
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(signedBytes.constData()),
                                       quint64(signedBytes.size()),
                                       reinterpret_cast<const unsigned char *>(publicKey.constData()))
        == 0;
}
