#include "Desktop/Workspaces/MacTaskWorkspace.h"

#include "Models/LiveQueryModel.h"
#include "Tasks/Services/TaskServicesFollowing.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "State/TindrelStore.h"
#include "Tasks/Bulk/BulkTaskActionsState.h"
#include "Tasks/Services/SmartPriorityMarking.h"


MacTaskWorkspace::MacTaskWorkspace(QObject *parent) : QObject(parent)
{
    m_selection.setTable(&m_table);
}


void MacTaskWorkspace::setStoreObject(QObject *store)
{
    if (store == m_store)
        return;
    m_store = store;
    if (auto *typed = qobject_cast<TindrelStore *>(store)) {
        m_table.setSortOrder(typed->taskDisplaySettings().sortOrder);
        connect(typed, &TindrelStore::taskDisplaySettingsChanged, this,
                [this, typed] { m_table.setSortOrder(typed->taskDisplaySettings().sortOrder); });
    }
    if (m_actions)
        m_actions->setStore(qobject_cast<TindrelStore *>(store));
    Q_EMIT contextChanged();
}

void MacTaskWorkspace::setServices(TaskServices *services)
{
    if (!TaskServicesFollowing::assign(m_services, services, this, &MacTaskWorkspace::followContext))
        return;
    Q_EMIT setupChanged();
    followContext();
}

void MacTaskWorkspace::followContext()
{
    ModelContext *context = m_services ? m_services->context() : nullptr;
    if (context == m_context)
        return;
    m_context = context;
    m_table.setSourceModel(nullptr);
    delete m_tasks;
    m_tasks = nullptr;
    delete m_actions;
    m_actions = nullptr;
    if (context) {
        const TaskServices *services = m_services;
        m_tasks = LiveQueryModel::create<TindrelTask>(
            context, {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); },
            this);
        m_table.setSourceModel(m_tasks);
        m_actions = new MacTaskActions(&m_table, &m_selection, context, services ? services->operations() : nullptr,
                                       services ? services->persistence() : nullptr, this);
        m_actions->setStore(qobject_cast<TindrelStore *>(m_store.data()));
        m_actions->setNotificationCenter(services ? services->notificationCenter() : nullptr);
    }
    Q_EMIT contextChanged();
}

BulkTaskActionsState *MacTaskWorkspace::makeBulkActions()
{
    const TaskServices *services = m_services;
    if (!m_context || !m_actions || !services || !services->clock())
        return nullptr;
    delete m_bulkActions;
    QList<QUuid> ids;
    for (const TindrelTask *task : m_actions->bulkTargets())
        ids.append(task->id());
    // A hand-picked priority is the student's own: automatic priority leaves the task alone from then on.
    std::function<void(const QUuid &)> markManual;
    if (SmartPriorityMarking *priority = services->priority())
        markManual = [priority](const QUuid &id) { priority->markManual(id); };
    BulkTaskActions::Services parts{services->clock(), [services] { return services->calendar(); },
                                    services->persistence(), services->operations(), std::move(markManual)};
    m_bulkActions = new BulkTaskActionsState(std::move(parts), ids, [this] { return m_table.allTasks(); }, m_context,
                                             qobject_cast<TindrelStore *>(m_store.data()), services->clock()->now(), this);
    return m_bulkActions;
}

#include "moc_MacTaskWorkspace.cpp"
