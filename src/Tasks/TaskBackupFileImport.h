#pragma once

#include "State/SharedBackupImport.h"

#include <QtCore/QList>

#include <functional>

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

    /** `reconcile` may be empty until the reminder scheduler exists. */
    TaskBackupFileImport(ModelContext &context, ReminderReconciler reconcile);

    [[nodiscard]] Outcome importFile(const QString &localPath) override;

private:
    ModelContext &m_context;
    ReminderReconciler m_reconcile;
};
