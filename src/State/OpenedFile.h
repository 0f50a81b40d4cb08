#pragma once

#include <QtCore/QString>

#include <optional>

/** The gate for files handed to the application (command line or a second launch). */
namespace OpenedFile {

/** Larger files are refused before they are read: no backup comes near this size. */
inline constexpr qint64 maximumSize = 64 * 1024 * 1024;

/**
 * The absolute path of a local regular file no larger than `sizeLimit`, from a plain path or a
 * file: URL; nothing for other schemes, folders, devices, sockets, missing or oversized files.
 */
[[nodiscard]] std::optional<QString> acceptedPath(const QString &pathOrUrl, qint64 sizeLimit = maximumSize);

} // namespace OpenedFile
