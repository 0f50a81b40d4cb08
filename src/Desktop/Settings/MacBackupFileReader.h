#pragma once

#include "Platform/Result.h"
#include "Tasks/Backup/TaskBackupDocument.h"

#include <QtCore/QString>

/**
 * Reads a backup file the student picked, on any thread: its bytes, left undecoded for the backup
 * reader (which refuses bytes that are not UTF-8 text as no backup), or the reason the file cannot
 * be read (gone, not a file, larger than any backup, unreadable) as a sentence to show.
 */
namespace MacBackupFileReader {

[[nodiscard]] Result<QByteArray, QString> read(const QString &path);

} // namespace MacBackupFileReader
