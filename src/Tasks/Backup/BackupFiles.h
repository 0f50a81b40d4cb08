#pragma once

#include "Tasks/Backup/TaskBackupError.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

class NotificationCenter;

/** Where the backup side keeps its files, how it writes them, and how it announces a failure. */
namespace BackupFiles {

/** Creates the file's folder (0700, with parents) and replaces the file atomically (0600). */
[[nodiscard]] BackupResult<void> writeAtomically(const QString &path, const QByteArray &bytes);
/** The whole file, or the failure to read it. */
[[nodiscard]] BackupResult<QByteArray> readFile(const QString &path);
/** Removes the file; removing a file that is not there succeeds. */
[[nodiscard]] BackupResult<void> removeFile(const QString &path);

/**
 * Posts the save-failure notice (NotificationNames::taskPersistenceSaveFailed) with "message",
 * and "backup" true when it was a backup that failed; nothing without a centre.
 */
void postSaveFailed(NotificationCenter *notifications, const QString &message, bool backup);

} // namespace BackupFiles
