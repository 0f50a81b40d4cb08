#include "Tasks/Scheduling/TindrelTaskPersistence.h"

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
    m_scheduler->reconcile(snapshots(tasks), reminderRequestLimit);
}

QList<TaskReminderTaskSnapshot> TindrelTaskPersistence::snapshots(const QList<TindrelTask *> &tasks) const
{
    QHash<QByteArray, QList<TaskReminder>> decoded;
    QList<TaskReminderTaskSnapshot> result;
    result.reserve(tasks.size());
    for (const TindrelTask *task : tasks) {
        TaskReminderTaskSnapshot snapshot;
        snapshot.id = task->id();
        snapshot.title = task->title();
        snapshot.subject = task->subject();
        snapshot.deadline = task->deadline();
        snapshot.hasDeadline = task->hasDeadline();
        snapshot.isCompleted = task->isCompleted() || task->isArchived() || task->isDeleted();
        if (const auto &data = task->reminderData(); data && !data->isEmpty()) {
            auto known = decoded.constFind(*data);
            if (known == decoded.cend()) {
                auto previous = m_decodedReminders.constFind(*data);
                known = decoded.insert(*data, previous != m_decodedReminders.cend() ? *previous : task->reminders());
            }
            snapshot.reminders = *known;
        }
        result.append(std::move(snapshot));
    }
    m_decodedReminders = std::move(decoded);
    return result;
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
