#pragma once

#include "Tasks/TaskBackupCodec.h"

#include <QtCore/QByteArray>

#include <optional>

class Calendar;

/**
 * The backup reader's fast path: parses the UTF-8 text with simdjson and reads each record straight
 * from the parsed text into its objects, with the checks and errors of the general reader
 * (TaskBackupCodec::content over QJsonDocument) in the same order.
 */
namespace BackupTextReader {

/** The spare capacity past the text's end that lets the parser read the text in place. */
inline constexpr qsizetype padding = 64;

/**
 * The content, or the first failing check's error; nothing when the text holds what only the
 * general reader decides (a number beyond 64 bits or the double range, nesting past simdjson's
 * limit, or any other text simdjson refuses for a reason other than a bad string), so the caller
 * reads it there. Lone surrogate escapes (`"\ud800"`) are refused as invalid JSON.
 */
[[nodiscard]] std::optional<BackupResult<TindrelBackupContent>> content(const QByteArray &utf8, bool allowEmpty,
                                                                        const Calendar &calendar);

} // namespace BackupTextReader
