#pragma once

#include "State/SharedBackupImport.h"

#include <QtCore/QList>

#include <functional>

class ImportRecovery;
class ModelContext;
class TindrelTask;

/**
 * The import of a backup file opened with the application: read, preview against everything
 * stored, import skipping duplicates (recovery snapshot and automatic backup first), then hand the
 * stored tasks to the reminder reconciliation.
 */
class TaskBackupFileImport final : public SharedBackupImport
{
public:
    using ReminderReconciler = std::function<void(const QList<TindrelTask *> &tasks)>;

    /** `reconcile` may be empty until the reminder scheduler exists; so may `context` until the store opens. */
    TaskBackupFileImport(ModelContext *context, const ImportRecovery &recovery, ReminderReconciler reconcile);

    /** Until a context is set every import fails as an unreadable file. */
    void setContext(ModelContext *context) { m_context = context; }

    [[nodiscard]] Outcome importFile(const QString &localPath) override;

private:
    ModelContext *m_context = nullptr;
    const ImportRecovery &m_recovery;
    ReminderReconciler m_reconcile;
};
