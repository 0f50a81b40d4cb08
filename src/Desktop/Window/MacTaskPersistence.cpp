#include "Desktop/Window/MacTaskPersistence.h"

#include "Tasks/TindrelTaskOperations.h"
#include "Tasks/TindrelTaskPersistence.h"

MacTaskPersistence::MacTaskPersistence(const TindrelTaskPersistence *persistence,
                                       const TindrelTaskOperations *operations,
                                       std::function<Calendar()> calendar)
    : m_persistence(persistence)
    , m_operations(operations)
    , m_calendar(std::move(calendar))
{
}

bool MacTaskPersistence::save(ModelContext &context) const
{
    return m_persistence->save(context);
}

void MacTaskPersistence::saveAndSynchronize(TindrelTask *task, ModelContext &context) const
{
    m_persistence->saveAndSynchronize(task, context);
}

void MacTaskPersistence::reconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context) const
{
    m_persistence->reconcile(fallbackTasks, context);
}

void MacTaskPersistence::restoreRecurrenceRules(const QList<TindrelTask *> &tasks, ModelContext &context) const
{
    if (m_operations)
        m_operations->restoreRecurrenceRules(tasks, context);
}
