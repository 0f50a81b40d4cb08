#pragma once

#include "Tasks/Backup/TaskBackupError.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>

/** The backup text as the export and import dialogs move it to and from a file. */
struct TaskBackupDocument
{
    QString text;

    /** Files above this size are refused as unreadable before they are read into memory. */
    static constexpr qint64 maximumFileSize = qint64(256) * 1024 * 1024;

    /** Room a reader leaves past the end of the bytes it reads, so that the parser needs no copy of them. */
    static constexpr qsizetype readerPadding = 64;

    /** The JSON content type, "application/json". */
    [[nodiscard]] static QString backupType();
    /** The default export name, "Tindrel-Task-Backup-<yyyyMMdd>.json", for the given local day. */
    [[nodiscard]] static QString defaultFileName(const QDate &day);

    /** The file's bytes as UTF-8 text; a folder, an unreadable or oversized file is `unreadableFile`, bytes that are not UTF-8 `notBackupFile`. */
    [[nodiscard]] static BackupResult<TaskBackupDocument> read(const QString &path);
    /**
     * The file's bytes as `read` reads them, not decoded: TaskBackupCodec::content parses them where
     * they are (they keep room past their end for the parser) and refuses bad UTF-8 itself.
     */
    [[nodiscard]] static BackupResult<QByteArray> readBytes(const QString &path);
    /** Whether the bytes are UTF-8 text (what `fromBytes` checks). */
    [[nodiscard]] static bool isUtf8(QByteArrayView bytes);
    /** The same check for bytes already read. */
    [[nodiscard]] static BackupResult<TaskBackupDocument> fromBytes(const QByteArray &bytes);
    /** The UTF-8 bytes of the text. */
    [[nodiscard]] QByteArray fileContents() const { return text.toUtf8(); }
    /** Writes the UTF-8 bytes atomically to the chosen file. */
    [[nodiscard]] BackupResult<void> write(const QString &path) const;
};
