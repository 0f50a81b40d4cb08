#pragma once

#include <QtCore/QString>

/** The small texts of the writing-process page that are the same in every language. */
namespace WritingProcessText {

/** "59s", "2m 5s", "1h 2m": seconds are dropped from an hour on. */
[[nodiscard]] QString compactDuration(qint64 seconds);
/** "#07", "#123". */
[[nodiscard]] QString sequenceBadge(qint64 number);
/**
 * The file-name stem of an export from a project title. Besides the characters no file system of
 * the school's machines accepts, it keeps the name a plain file name here: no path separator or
 * NUL, and no leading "-" or "." (an option to a tool the file is handed to, or a hidden file).
 */
[[nodiscard]] QString fileStem(const QString &title);

} // namespace WritingProcessText
