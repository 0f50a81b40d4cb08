#pragma once

#include "State/SharedBackupImport.h"

class ModelContainer;

/**
 * A backup file opened with the application, imported into the main context: read and decode it,
 * preview it against the stored tasks, import it skipping duplicates, then reconcile reminders.
 */
class BackupFileImport final : public SharedBackupImport
{
public:
    /** `container` is set once the data workspace has one; until then every import fails. */
    void setContainer(ModelContainer *container) { m_container = container; }

    [[nodiscard]] Outcome importFile(const QString &localPath) override;

private:
    ModelContainer *m_container = nullptr;
};
