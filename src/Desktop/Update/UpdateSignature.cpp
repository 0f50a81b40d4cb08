#include "Desktop/Update/UpdateSignature.h"

#include <QtCore/QFile>

#include <sodium.h>

bool UpdateSignature::verifyFile(const QString &path, const QByteArray &signature, const QByteArray &publicKey)
{
    if (sodium_init() < 0 || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // Mapped rather than read: archives reach hundreds of megabytes.
    const uchar *bytes = size > 0 ? file.map(0, size) : reinterpret_cast<const uchar *>("");
    if (!bytes)
        return false;
    const bool valid = crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()), bytes,
                                                   quint64(size), reinterpret_cast<const unsigned char *>(publicKey.constData()))
        == 0;
    if (size > 0)
        file.unmap(const_cast<uchar *>(bytes));
    return valid;
}
