#include "Create/CreationStart.h"

#include "Create/CreateRecords.h"
#include "Tasks/Services/TaskServices.h"

TaskServices *CreationStart::begin(TaskServices *services)
{
    for (const QMetaObject::Connection &each : std::as_const(m_hooks))
        QObject::disconnect(each);
    m_hooks.clear();
    m_over = CreateRecords::canCreateTasks(services) ? services : nullptr;
    return m_over;
}

TaskServices *CreationStart::ready() const
{
    return CreateRecords::canCreateTasks(m_over) ? m_over.data() : nullptr;
}
