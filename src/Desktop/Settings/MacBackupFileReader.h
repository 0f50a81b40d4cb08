#pragma once

#include "Platform/Result.h"
#include "Tasks/Backup/TaskBackupDocument.h"

#include <QtCore/QString>

/**
 * Reads a backup file the student picked, on any thread: the text, or the reason it is refused
 * (gone, not a file, larger than any backup, unreadable, not UTF-8 text) as a sentence to show.
 */
namespace MacBackupFileReader {

[[nodiscard]] Result<TaskBackupDocument, QString> read(const QString &path);

} // namespace MacBackupFileReader
