#include "Tasks/Detail/TaskDetailServices.h"

#include "ManageBac/ManageBacConnectionSnapshot.h"
#include "Models/ModelContext.h"

TaskDetailServices::TaskDetailServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts)) {}

TaskDetailServices::~TaskDetailServices()
{
    if (instance == this)
        instance = nullptr;
}

void TaskDetailServices::setContext(ModelContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    Q_EMIT contextChanged();
}

std::optional<ManageBacConnectionSnapshot> TaskDetailServices::connection() const
{
    return m_parts.connection ? m_parts.connection() : std::nullopt;
}
