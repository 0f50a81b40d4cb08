#include "Tasks/Backup/BackupFiles.h"

#include "Platform/AppPaths.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/SafeFileReader.h"
#include "Tasks/Backup/TaskBackupDocument.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace BackupFiles {

BackupResult<void> writeAtomically(const QString &path, const QByteArray &bytes)
{
    const auto written = AppPaths::writeFileAtomically(path, bytes);
    if (!written)
        return Failure{BackupFailure::other(written.error())};
    return {};
}

BackupResult<QByteArray> readFile(const QString &path)
{
    // Never through a link, never waiting on a FIFO, and never more than a backup can hold.
    auto bytes = SafeFileReader::read(path, TaskBackupDocument::maximumFileSize);
    if (!bytes)
        return Failure{BackupFailure::other(bytes.error().description)};
    return std::move(*bytes);
}

BackupResult<void> removeFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file(path);
    if (!file.remove())
        return Failure{BackupFailure::other(
            QCoreApplication::translate("BackupFiles", "The file “%1” could not be removed: %2")
                .arg(info.fileName(), file.errorString()))};
    return {};
}

void postSaveFailed(NotificationCenter *notifications, const QString &message, bool backup)
{
    if (!notifications)
        return;
    QVariantMap info{{QStringLiteral("message"), message}};
    if (backup)
        info.insert(QStringLiteral("backup"), true);
    notifications->post(NotificationNames::taskPersistenceSaveFailed, info);
}

} // namespace BackupFiles
