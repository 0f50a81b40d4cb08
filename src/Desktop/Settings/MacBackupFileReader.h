#pragma once

#include "Platform/Result.h"
#include "Tasks/Backup/TaskBackupDocument.h"

#include <QtCore/QString>

/**
 * Reads a backup file the student picked, on any thread: its bytes, checked to be UTF-8 text and left
 * undecoded for the reader, or the reason it is refused
 * (gone, not a file, larger than any backup, unreadable, not UTF-8 text) as a sentence to show.
 */
namespace MacBackupFileReader {

[[nodiscard]] Result<QByteArray, QString> read(const QString &path);

} // namespace MacBackupFileReader
