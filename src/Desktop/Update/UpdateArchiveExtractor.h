#pragma once

#include "Platform/Result.h"

#include <QtCore/QString>

/**
 * Unpacks a verified update archive (zip) into an empty folder. Entries with absolute paths,
 * ".." components or backslashes, links that point outside the folder, and entries that would
 * be written through a link are refused; the folder is then left for the caller to delete.
 */
namespace UpdateArchiveExtractor {

inline constexpr qint64 largestExpansion = qint64(4) * 1024 * 1024 * 1024;

[[nodiscard]] Result<void> extract(const QString &archive, const QString &folder);

/** Whether an entry name stays inside the folder (relative, no "." or ".." component, no backslash). */
[[nodiscard]] bool isSafeEntryName(const QString &name);
/** Whether a link at `entry` pointing at `target` resolves inside the folder. */
[[nodiscard]] bool isSafeLinkTarget(const QString &entry, const QString &target);

} // namespace UpdateArchiveExtractor
