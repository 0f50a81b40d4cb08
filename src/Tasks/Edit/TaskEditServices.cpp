#include "Tasks/Edit/TaskEditServices.h"

#include "Models/ModelContext.h"

TaskEditServices::TaskEditServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts)) {}

QObject *TaskEditServices::contextObject() const
{
    return m_context.data();
}

void TaskEditServices::setContext(ModelContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    Q_EMIT contextChanged();
}
