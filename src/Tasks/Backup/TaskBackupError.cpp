#include "Tasks/Backup/TaskBackupError.h"

#include <QtCore/QCoreApplication>

QString TaskBackupError::alertTitle() const
{
    switch (m_value) {
    case unreadableFile: return QCoreApplication::translate("TaskBackupError", "File Read Failed");
    case wrongBackupFile:
    case notBackupFile: return QCoreApplication::translate("TaskBackupError", "Wrong File");
    case invalidJSONFormat: return QCoreApplication::translate("TaskBackupError", "Format Error");
    case missingTaskData:
    case emptyBackup: return QCoreApplication::translate("TaskBackupError", "Backup Data Missing");
    case unsupportedVersion: return QCoreApplication::translate("TaskBackupError", "Unsupported Backup Version");
    }
    return {};
}

QString TaskBackupError::errorDescription() const
{
    switch (m_value) {
    case unreadableFile:
        return QCoreApplication::translate("TaskBackupError",
                                           "The file could not be read. Make sure it is still accessible in the file manager.");
    case wrongBackupFile:
        return QCoreApplication::translate(
            "TaskBackupError", "This JSON file is not a Tindrel task backup. Choose a .json backup exported by Tindrel.");
    case invalidJSONFormat:
        return QCoreApplication::translate("TaskBackupError",
                                           "This file is not valid JSON. Choose a .json backup exported by Tindrel.");
    case missingTaskData:
        return QCoreApplication::translate(
            "TaskBackupError", "The JSON file is readable, but its Tindrel task data is missing or incomplete.");
    case emptyBackup:
        return QCoreApplication::translate("TaskBackupError",
                                           "This backup contains no Tindrel data, so nothing was imported.");
    case unsupportedVersion:
        return QCoreApplication::translate("TaskBackupError", "Tindrel currently imports version 9 backups only.");
    case notBackupFile:
        return QCoreApplication::translate("TaskBackupError",
                                           "This file is not a Tindrel backup. Choose a .json backup exported by Tindrel.");
    }
    return {};
}

QString BackupFailure::importFailureTitle() const
{
    return m_backupError ? m_backupError->alertTitle() : QCoreApplication::translate("TaskBackupError", "Import Failed");
}
