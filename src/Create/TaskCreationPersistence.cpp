#include "Create/TaskCreationPersistence.h"

#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Reminders/TaskReminderScheduler.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

bool SchedulingTaskPersistence::save(ModelContext &context)
{
    return m_persistence.save(context);
}

void SchedulingTaskPersistence::reportSaveFailure(const QString &message)
{
    if (NotificationCenter *center = m_persistence.notificationCenter())
        center->post(NotificationNames::taskPersistenceSaveFailed, {{QStringLiteral("message"), message}});
}

QList<TindrelTask *> SchedulingTaskPersistence::materializeSeries(TindrelTask &task, ModelContext &context)
{
    return m_series.materializeSeries(&task, context);
}

void SchedulingTaskPersistence::reconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context)
{
    m_persistence.reconcile(fallbackTasks, context);
}

void SchedulingTaskPersistence::synchronize(const TaskReminderTaskSnapshot &snapshot)
{
    // Queued on the reminder scheduler; the screen does not wait for it.
    if (TaskReminderScheduler *scheduler = m_persistence.scheduler())
        scheduler->synchronize(snapshot);
}
