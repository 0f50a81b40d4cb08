#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

/** Detached Ed25519 signatures of update archives (libsodium). */
namespace UpdateSignature {

/** Whether `signature` (64 bytes) over the whole file at `path` verifies against `publicKey` (32 bytes). */
[[nodiscard]] bool verifyFile(const QString &path, const QByteArray &signature, const QByteArray &publicKey);

} // namespace UpdateSignature
