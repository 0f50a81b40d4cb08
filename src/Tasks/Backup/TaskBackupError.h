#pragma once

#include "Platform/Result.h"

#include <QtCore/QString>

#include <optional>
#include <utility>

/** The ways a backup text or file is refused; each has an alert title and a message. */
class TaskBackupError
{
public:
    // `notBackupFile`: read whole, but its bytes are not text at all (a picture, an archive, a
    // damaged download), so it cannot be JSON, let alone a backup.
    enum Value { unreadableFile, wrongBackupFile, invalidJSONFormat, missingTaskData, emptyBackup, unsupportedVersion,
                 notBackupFile };

    constexpr TaskBackupError(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    /** Looked up in the string table (English text as key) in the current language. */
    [[nodiscard]] QString alertTitle() const;
    [[nodiscard]] QString errorDescription() const;

private:
    Value m_value;
};

/**
 * Any failure of a backup, import or recovery operation: one of the backup cases, or another
 * error (file system, store, encoding) carried as its localised description.
 */
class BackupFailure
{
public:
    BackupFailure() = default;
    BackupFailure(TaskBackupError error) : m_backupError(error) {}
    BackupFailure(TaskBackupError::Value error) : m_backupError(TaskBackupError(error)) {}
    [[nodiscard]] static BackupFailure other(QString description)
    {
        BackupFailure failure(TaskBackupError::missingTaskData);
        failure.m_backupError.reset();
        failure.m_description = std::move(description);
        return failure;
    }

    [[nodiscard]] std::optional<TaskBackupError> backupError() const { return m_backupError; }
    [[nodiscard]] QString localizedDescription() const
    {
        return m_backupError ? m_backupError->errorDescription() : m_description;
    }
    /** The alert title of a failed import: the backup case's title, else "Import Failed". */
    [[nodiscard]] QString importFailureTitle() const;

private:
    std::optional<TaskBackupError> m_backupError;
    QString m_description;
};

/** The alert title of any failed import (the name the import screens use). */
[[nodiscard]] inline QString importFailureTitle(const BackupFailure &failure)
{
    return failure.importFailureTitle();
}

/** A value, or the failure that stopped it (the project's Result with BackupFailure as the error). */
template <typename T>
using BackupResult = Result<T, BackupFailure>;
