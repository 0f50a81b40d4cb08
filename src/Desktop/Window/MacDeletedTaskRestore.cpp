#include "Desktop/Window/MacDeletedTaskRestore.h"

#include "Desktop/Window/MacWindowLog.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/Log.h"
#include "State/TindrelStore.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Scheduling/TindrelTaskOperations.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QHash>

MacDeletedTaskRestore::MacDeletedTaskRestore(ModelContext *context, TindrelStore *store,
                                             const TaskServices *services, FetchTasks fetch)
    : m_context(context)
    , m_store(store)
    , m_services(services)
    , m_fetch(std::move(fetch))
{
    if (!m_fetch)
        m_fetch = [this]() -> Result<QList<TindrelTask *>> {
            auto fetched = m_context->fetch<TindrelTask>();
            if (!fetched)
                return Failure{fetched.error().description()};
            return fetched.value();
        };
}

MacDeletedTaskRestore::Outcome MacDeletedTaskRestore::restore(const DeletedTaskUndo &undo)
{
    auto decoded = TaskBackupCodec::tasks(undo.json, m_services->calendar());
    if (!decoded) {
        m_store->clearDeletionUndo();
        return Outcome::undecodable;
    }
    // Inserting while the stored tasks are unknown would write second records over ids in use.
    auto existing = m_fetch();
    if (!existing) {
        logFailure(lcMacWindow(), QStringLiteral("restore deleted tasks"), existing.error());
        return Outcome::fetchFailed;
    }
    QHash<QUuid, TindrelTask *> byId;
    for (TindrelTask *task : existing.value()) {
        if (!byId.contains(task->id()))
            byId.insert(task->id(), task);
    }
    QList<TindrelTask *> restored;
    for (BackupTask &backupTask : decoded.value()) {
        const QUuid id = backupTask.task->id();
        if (TindrelTask *stored = byId.value(id)) {
            stored->setDeletedDate(std::nullopt);
            restored.append(stored);
            continue;
        }
        backupTask.task->setDeletedDate(std::nullopt);
        TindrelTask *inserted = backupTask.insertInto(*m_context);
        byId.insert(id, inserted);
        restored.append(inserted);
    }
    if (const TindrelTaskOperations *operations = m_services->operations())
        operations->restoreRecurrenceRules(restored, *m_context);
    if (!m_services->persistence()->save(*m_context))
        return Outcome::saveFailed;
    m_store->clearDeletionUndo();
    m_services->persistence()->reconcile(existing.value() + restored, *m_context);
    return Outcome::restored;
}
