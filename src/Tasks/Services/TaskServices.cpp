#include "Tasks/Services/TaskServices.h"

#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Platform/CalendarSource.h"
#include "State/DataWorkspace.h"
#include "State/TindrelStore.h"

TaskServices::TaskServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
    if (m_parts.calendar)
        connect(m_parts.calendar, &CalendarSource::timeZoneChanged, this, &TaskServices::calendarChanged);
    if (m_parts.workspace) {
        connect(m_parts.workspace, &DataWorkspace::statusChanged, this, &TaskServices::followWorkspace);
        followWorkspace();
    }
}

TaskServices::~TaskServices() = default;

void TaskServices::followWorkspace()
{
    ModelContainer *container = m_parts.workspace->container();
    setContext(container ? container->mainContext() : nullptr, m_parts.workspace->store());
}

ModelContext *TaskServices::context() const
{
    return m_context;
}

TindrelStore *TaskServices::store() const
{
    return m_store;
}

void TaskServices::setContext(ModelContext *context, TindrelStore *store)
{
    if (m_context == context && m_store == store)
        return;
    m_context = context;
    m_store = store;
    Q_EMIT contextChanged();
}

Calendar TaskServices::calendar() const
{
    return m_parts.calendar ? m_parts.calendar->calendar() : Calendar::current();
}

std::optional<TaskSchoolConnection> TaskServices::connection() const
{
    return m_parts.connection ? m_parts.connection() : std::nullopt;
}

#include "moc_TaskServices.cpp"
