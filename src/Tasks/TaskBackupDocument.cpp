#include "Tasks/TaskBackupDocument.h"

#include "Tasks/BackupFiles.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

QString TaskBackupDocument::backupType()
{
    return QStringLiteral("application/json");
}

QString TaskBackupDocument::defaultFileName(const QDate &day)
{
    return QStringLiteral("Tindrel-Task-Backup-%1.json").arg(day.toString(QStringLiteral("yyyyMMdd")));
}

BackupResult<TaskBackupDocument> TaskBackupDocument::fromBytes(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    return TaskBackupDocument{std::move(text)};
}

BackupResult<TaskBackupDocument> TaskBackupDocument::read(const QString &path)
{
    const QFileInfo info(path);
    // A picked file can be anything: refuse what is not a regular file, or too large to be a backup,
    // before reading it into memory.
    if (!info.isFile() || info.size() > maximumFileSize)
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    const QByteArray bytes = file.read(maximumFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maximumFileSize)
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    return fromBytes(bytes);
}

BackupResult<void> TaskBackupDocument::write(const QString &path) const
{
    return BackupFiles::writeAtomically(path, fileContents());
}
