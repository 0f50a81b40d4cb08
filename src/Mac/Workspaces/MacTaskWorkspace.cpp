#include "Mac/Workspaces/MacTaskWorkspace.h"

#include "Mac/Workspaces/MacWorkspaceServices.h"
#include "Models/LiveQueryModel.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "State/TindrelStore.h"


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

QObject *MacTaskWorkspace::contextObject() const { return m_context; }

void MacTaskWorkspace::setContextObject(QObject *object)
{
    auto *context = qobject_cast<ModelContext *>(object);
    if (context == m_context)
        return;
    m_context = context;
    m_table.setSourceModel(nullptr);
    delete m_tasks;
    m_tasks = nullptr;
    delete m_actions;
    m_actions = nullptr;
    if (context) {
        const MacWorkspaceServices *services = MacWorkspaceServices::shared;
        m_tasks = LiveQueryModel::create<TindrelTask>(
            context, {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); },
            this);
        m_table.setSourceModel(m_tasks);
        m_actions = new MacTaskActions(&m_table, &m_selection, context, services ? services->operations() : nullptr,
                                       services ? services->persistence() : nullptr, this);
        m_actions->setStore(qobject_cast<TindrelStore *>(m_store.data()));
    }
    Q_EMIT contextChanged();
}
