#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <atomic>
#include <optional>

/**
 * SHA-256 of a whole file through libcrypto's EVP digest, which uses the processor's SHA
 * extensions where it has them: the model's weights are hashed before every load, so the hash
 * has to keep up with the disk. Reads in large blocks and tells the kernel the read is sequential.
 */
class Sha256FileHasher
{
public:
    /** Large enough that the read and digest calls cost nothing beside the bytes themselves. */
    static constexpr qint64 block = 4'194'304;

    /**
     * The lower-case hexadecimal digest of `path`; nullopt once `stop` is set (checked per block),
     * an empty array when the file cannot be opened or read.
     */
    static std::optional<QByteArray> hexDigest(const QString &path, const std::atomic_bool &stop);
};
