#include "Tasks/Backup/TaskBackupDocument.h"

#include "Tasks/Backup/BackupFiles.h"
#include "Tasks/Backup/TaskBackupParser.h"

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
        return Failure{BackupFailure(TaskBackupError::notBackupFile)};
    return TaskBackupDocument{std::move(text)};
}

BackupResult<QByteArray> TaskBackupDocument::readBytes(const QString &path)
{
    const QFileInfo info(path);
    // A picked file can be anything: refuse what is not a regular file, or too large to be a backup,
    // before reading it into memory.
    if (!info.isFile() || info.size() > maximumFileSize)
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    QByteArray bytes;
    bytes.reserve(info.size() + readerPadding);
    bytes.resize(info.size());
    const qint64 got = info.size() > 0 ? file.read(bytes.data(), info.size()) : 0;
    if (got < 0 || file.error() != QFileDevice::NoError)
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    bytes.resize(got);
    // A file that grew since it was looked at is still read no further than the cap.
    if (got == info.size()) {
        const QByteArray rest = file.read(maximumFileSize + 1 - got);
        if (file.error() != QFileDevice::NoError)
            return Failure{BackupFailure(TaskBackupError::unreadableFile)};
        if (!rest.isEmpty())
            bytes += rest;
    }
    if (bytes.size() > maximumFileSize)
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    return bytes;
}

bool TaskBackupDocument::isUtf8(QByteArrayView bytes)
{
    return isAscii(bytes) || TaskBackupParser::isUtf8(bytes);
}

BackupResult<TaskBackupDocument> TaskBackupDocument::read(const QString &path)
{
    auto bytes = readBytes(path);
    if (!bytes)
        return Failure{bytes.error()};
    return fromBytes(*bytes);
}

BackupResult<void> TaskBackupDocument::write(const QString &path) const
{
    return BackupFiles::writeAtomically(path, fileContents());
}
