#include "Tasks/TindrelTaskPersistence.h"

#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Reminders/TaskReminderScheduler.h"

TindrelTaskPersistence::TindrelTaskPersistence(TaskReminderScheduler *scheduler, NotificationCenter *center)
    : m_scheduler(scheduler), m_center(center)
{
}

bool TindrelTaskPersistence::save(ModelContext &context) const
{
    return commit([&context] { return context.save(); }, [&context] { context.rollback(); });
}

bool TindrelTaskPersistence::commit(const std::function<StoreResult<void>()> &save,
                                    const std::function<void()> &rollback) const
{
    const auto saved = save();
    if (saved)
        return true;
    rollback();
    if (m_center)
        m_center->post(NotificationNames::taskPersistenceSaveFailed,
                       {{QStringLiteral("message"), saved.error().description()}});
    return false;
}

bool TindrelTaskPersistence::saveAndSynchronize(TindrelTask *task, ModelContext &context) const
{
    if (!save(context))
        return false;
    if (m_scheduler && task)
        m_scheduler->synchronize(TaskReminderTaskSnapshot::fromTask(*task));
    return true;
}

void TindrelTaskPersistence::reconcile(const QList<TindrelTask *> &tasks) const
{
    if (!m_scheduler)
        return;
    QList<TaskReminderTaskSnapshot> snapshots;
    snapshots.reserve(tasks.size());
    for (const TindrelTask *task : tasks)
        snapshots.append(TaskReminderTaskSnapshot::fromTask(*task));
    m_scheduler->reconcile(std::move(snapshots), reminderRequestLimit);
}

void TindrelTaskPersistence::reconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context) const
{
    // A store that cannot be read still reminds of the tasks the caller holds.
    auto stored = context.fetch<TindrelTask>();
    reconcile(stored ? *stored : fallbackTasks);
}

void TindrelTaskPersistence::saveAndReconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context) const
{
    if (save(context))
        reconcile(fallbackTasks, context);
}
