#include "Desktop/Settings/MacBackupFileReader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

namespace MacBackupFileReader {

Result<QByteArray, QString> read(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Failure{QCoreApplication::translate("MacBackupFileReader", "The file no longer exists.")};
    if (!info.isFile())
        return Failure{QCoreApplication::translate("MacBackupFileReader", "The chosen item is not a file.")};
    const qint64 limit = TaskBackupDocument::maximumFileSize;
    const QString tooLarge = QCoreApplication::translate("MacBackupFileReader",
                                                         "The file is larger than %1, more than a Tindrel backup holds.")
                                 .arg(QLocale().formattedDataSize(limit, 0, QLocale::DataSizeTraditionalFormat));
    if (info.size() > limit)
        return Failure{tooLarge};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{QCoreApplication::translate("MacBackupFileReader", "The file could not be opened: %1").arg(file.errorString())};
    // The size was looked at before opening; a file that grew since is still read no further than the cap.
    // The room past the end lets the reader parse the bytes where they are.
    QByteArray bytes;
    bytes.reserve(info.size() + 1 + TaskBackupDocument::readerPadding);
    bytes.resize(info.size() + 1);
    const qint64 got = file.read(bytes.data(), info.size() + 1);
    if (got < 0 || file.error() != QFileDevice::NoError)
        return Failure{QCoreApplication::translate("MacBackupFileReader", "The file could not be read: %1").arg(file.errorString())};
    bytes.resize(got);
    if (got > info.size()) {
        const QByteArray rest = file.read(limit + 1 - got);
        if (file.error() != QFileDevice::NoError)
            return Failure{QCoreApplication::translate("MacBackupFileReader", "The file could not be read: %1").arg(file.errorString())};
        bytes += rest;
    }
    if (bytes.size() > limit)
        return Failure{tooLarge};
    // Bytes that are not text were still read: the backup reader names them as no backup.
    return bytes;
}

} // namespace MacBackupFileReader
