#include "Tasks/Backup/TaskBackupDocument.h"

#include "Tasks/Backup/BackupFiles.h"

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

namespace {

// A whole-text scan without an early exit, so that the compiler vectorises it.
bool isAscii(QByteArrayView bytes)
{
    uchar seen = 0;
    for (const char c : bytes)
        seen |= uchar(c);
    return seen < 0x80;
}

} // namespace

BackupResult<TaskBackupDocument> TaskBackupDocument::fromBytes(const QByteArray &bytes)
{
    // A backup is nearly always plain ASCII, always valid UTF-8, and the Latin-1 widening is many
    // times faster than the decoder over a file of many megabytes.
    if (isAscii(bytes))
        return TaskBackupDocument{QString::fromLatin1(bytes)};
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
