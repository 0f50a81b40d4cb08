#pragma once

#include "Intelligence/Planning/AIFailure.h"
#include "Platform/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

/**
 * The files of the AI state folder: a folder or file reached through a symbolic link is refused
 * (another program could point it anywhere), the folder is made when missing, writes are atomic.
 */
namespace AIStateFiles {
/** The file's path in `root` after the link checks and, when `create`, after making the folder. */
[[nodiscard]] Result<QString, AIFailure> file(const QString &root, const QString &name, bool create);
/** The whole file, or none when it does not exist; larger than `limit` bytes is `tooLarge`. */
[[nodiscard]] Result<std::optional<QByteArray>, AIFailure> read(const QString &path, qint64 limit, AIOutputError tooLarge);
[[nodiscard]] Result<void, AIFailure> write(const QString &path, const QByteArray &bytes);
/** The path with every symbolic link of its existing part resolved. */
[[nodiscard]] QString resolved(const QString &path);
} // namespace AIStateFiles
