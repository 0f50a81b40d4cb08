#include "ScheduledTaskPersistence.h"

#include "Models/TindrelTask.h"
#include "Reminders/TaskReminderScheduler.h"
#include "Tasks/TindrelTaskOperations.h"
#include "Tasks/TindrelTaskPersistence.h"

ScheduledTaskPersistence::ScheduledTaskPersistence(NotificationCenter *center, const TindrelTaskPersistence *persistence,
                                                   const TindrelTaskOperations *operations)
    : MacTaskPersistence(center), m_persistence(persistence), m_operations(operations)
{
}

bool ScheduledTaskPersistence::save(ModelContext &context)
{
    return m_persistence->save(context);
}

void ScheduledTaskPersistence::synchronize(TindrelTask *task)
{
    if (task && m_persistence->scheduler())
        m_persistence->scheduler()->synchronize(TaskReminderTaskSnapshot::fromTask(*task));
}

void ScheduledTaskPersistence::reconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context)
{
    m_persistence->reconcile(fallbackTasks, context);
}

void ScheduledTaskPersistence::restoreRecurrenceRules(const QList<TindrelTask *> &tasks, ModelContext &context)
{
    m_operations->restoreRecurrenceRules(tasks, context);
}
