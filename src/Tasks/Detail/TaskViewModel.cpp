#include "Tasks/Detail/TaskViewModel.h"

#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QUuid>

TaskViewModel::TaskViewModel(QObject *parent) : QObject(parent)
{
    watch();
}

void TaskViewModel::setTaskID(const QString &taskID)
{
    if (m_taskID == taskID)
        return;
    m_taskID = taskID;
    taskReplaced();
    Q_EMIT taskIDChanged();
    Q_EMIT changed();
}

void TaskViewModel::setServices(TaskServices *services)
{
    if (m_services == services)
        return;
    m_services = services;
    watch();
    taskReplaced();
    Q_EMIT setupChanged();
    Q_EMIT changed();
}

ModelContext *TaskViewModel::context() const
{
    TaskServices *s = services();
    return s ? s->context() : nullptr;
}

TindrelTask *TaskViewModel::task() const
{
    ModelContext *c = context();
    const QUuid id(m_taskID);
    return c && !id.isNull() ? c->record<TindrelTask>(id) : nullptr;
}

void TaskViewModel::watch()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    disconnect(m_instanceConnection);
    TaskServices *s = services();
    if (!s)
        return;
    m_instanceConnection = connect(s, &TaskServices::contextChanged, this, [this] {
        watch();
        taskReplaced();
        Q_EMIT changed();
    });
    ModelContext *c = s->context();
    m_watched = c;
    if (!c)
        return;
    // The screen shows one task and its children; telling it of every change costs one re-read.
    const auto tell = [this] { Q_EMIT changed(); };
    m_connections = {connect(c, &ModelContext::objectChanged, this, tell),
                     connect(c, &ModelContext::membershipChanged, this, tell),
                     connect(c, &ModelContext::objectsChanged, this, tell),
                     connect(c, &ModelContext::didRollback, this, tell)};
}

QDateTime TaskViewModel::now() const
{
    return m_services && m_services->clock() ? m_services->clock()->now().toDateTime() : QDateTime();
}

#include "moc_TaskViewModel.cpp"
