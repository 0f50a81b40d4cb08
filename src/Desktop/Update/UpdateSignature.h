#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

/**
 * Ed25519 signatures of updates (libsodium). A release signs a small manifest that binds the
 * version to the archive's length and SHA-256, so a genuine archive cannot be offered as another version:
 *
 *     tindrel-update-manifest 1\n
 *     version <version>\n
 *     length <bytes, decimal>\n
 *     sha256 <64 lower-case hexadecimal digits>\n
 */
namespace UpdateSignature {

/** The exact bytes a release signs for `version` of an archive of `length` bytes with the given SHA-256 (raw, 32 bytes). */
[[nodiscard]] QByteArray manifest(const QString &version, qint64 length, const QByteArray &sha256);

/**
 * Whether `signature` (64 bytes) over the manifest of `version` and the file at `path`, as it is
 * on disk, verifies against `publicKey` (32 bytes).
 */
[[nodiscard]] bool verifyArchive(const QString &path, const QString &version, const QByteArray &signature,
                                 const QByteArray &publicKey);

} // namespace UpdateSignature
