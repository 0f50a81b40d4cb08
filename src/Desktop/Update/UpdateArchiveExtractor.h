#pragma once

#include "Platform/Result.h"

#include <QtCore/QString>

/**
 * Unpacks a verified update archive (zip) into an empty folder. Entries with absolute paths,
 * ".." components or backslashes, links that point outside the folder (also through other links
 * of the archive) or hold a NUL, entries that would be written through a link, entries that hold
 * more than they declare, and archives of too many entries or bytes are refused; the folder is then
 * left for the caller to delete.
 */
namespace UpdateArchiveExtractor {

/** Bytes written in all, counted as they are written (declared sizes may lie). */
inline constexpr qint64 largestExpansion = qint64(4) * 1024 * 1024 * 1024;
/** Entries of one archive; an application holds a few thousand files. */
inline constexpr qint64 largestEntryCount = 20'000;

[[nodiscard]] Result<void> extract(const QString &archive, const QString &folder);

/** Whether an entry name stays inside the folder (relative, no "." or ".." component, no backslash). */
[[nodiscard]] bool isSafeEntryName(const QString &name);
/** Whether a link at `entry` pointing at `target` resolves inside the folder. */
[[nodiscard]] bool isSafeLinkTarget(const QString &entry, const QString &target);

} // namespace UpdateArchiveExtractor
