#pragma once

#include <QtCore/QString>

#include <variant>

/**
 * Imports a backup file opened with the application: preview against the stored records, import
 * skipping duplicates (recovery snapshot and automatic backup first), then reconcile all
 * reminders. A failed automatic backup is reported through the save-failure notice, not here.
 */
class SharedBackupImport
{
public:
    struct Imported
    {
        qint64 imported = 0;
        qint64 skipped = 0;
    };
    struct Failed
    {
        QString title;
        QString description;
    };
    using Outcome = std::variant<Imported, Failed>;

    virtual ~SharedBackupImport() = default;
    /** `localPath` is an accepted local regular file. */
    [[nodiscard]] virtual Outcome importFile(const QString &localPath) = 0;
};
