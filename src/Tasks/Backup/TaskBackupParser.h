#pragma once

#include "Tasks/Backup/TaskBackupError.h"

#include <QtCore/QByteArrayView>

#include <optional>

class Calendar;
struct TindrelBackupContent;

/**
 * The backup reader over the file's own UTF-8 bytes: simdjson parses them in place (no UTF-16 copy
 * of the file, no QJsonDocument) and each record is read straight from the parsed tree by the same
 * field rules as BackupJson::RecordReader. It decides the common case only: for what it cannot
 * parse (bad JSON, bad UTF-8, numbers beyond 64 bits, surrogate escapes, spaces outside ASCII
 * around the text) it gives nothing, and the caller asks the general reader, which names the
 * failure exactly as it always has.
 */
namespace TaskBackupParser {

/** Bytes the parser may read past the end of the text; a buffer with this much room is not copied. */
inline constexpr qsizetype padding = 64;

/** Whether the bytes are valid UTF-8 (a vectorised check). */
[[nodiscard]] bool isUtf8(QByteArrayView bytes);

/**
 * TaskBackupCodec::content of the text in `utf8` (already trimmed of ASCII spaces), or nothing
 * when the general reader has to decide. `readableAfter` is how many bytes after the text may be
 * read (see `padding`).
 */
[[nodiscard]] std::optional<BackupResult<TindrelBackupContent>> content(QByteArrayView utf8, qsizetype readableAfter,
                                                                        bool allowEmpty, const Calendar &calendar);

} // namespace TaskBackupParser
