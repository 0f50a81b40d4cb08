#pragma once

#include "Desktop/Workspaces/MacTaskActions.h"
#include "Desktop/Workspaces/MacTaskSelection.h"
#include "Desktop/Workspaces/MacTaskTableModel.h"

#include "Tasks/Services/TaskServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

class BulkTaskActionsState;
class ModelContext;
class TindrelTaskOperations;
class TindrelTaskPersistence;

/** The task page's state: its query over the open store, the filtered table, selection and actions. */
class MacTaskWorkspace : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Tasks/Bulk/BulkTaskActionsState.h")
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(QObject *store READ storeObject WRITE setStoreObject NOTIFY contextChanged)
    Q_PROPERTY(MacTaskTableModel *table READ table CONSTANT)
    Q_PROPERTY(MacTaskSelection *selection READ selection CONSTANT)
    Q_PROPERTY(MacTaskActions *actions READ actions NOTIFY contextChanged)

public:
    explicit MacTaskWorkspace(QObject *parent = nullptr);

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] QObject *storeObject() const { return m_store; }
    void setStoreObject(QObject *store);
    [[nodiscard]] MacTaskTableModel *table() { return &m_table; }
    [[nodiscard]] MacTaskSelection *selection() { return &m_selection; }
    [[nodiscard]] MacTaskActions *actions() const { return m_actions; }

    /**
     * A fresh state for one presentation of the bulk sheet over the selected rows the filters
     * show, in query order (hidden rows are never changed); null without open data.
     */
    Q_INVOKABLE BulkTaskActionsState *makeBulkActions();

Q_SIGNALS:
    void setupChanged();
    void contextChanged();

private:
    void followContext();

    QPointer<TaskServices> m_services;
    QPointer<ModelContext> m_context;
    QPointer<QObject> m_store;
    MacTaskTableModel m_table;
    MacTaskSelection m_selection;
    MacTaskActions *m_actions = nullptr;
    LiveQueryModel *m_tasks = nullptr;
    QPointer<BulkTaskActionsState> m_bulkActions;
};
