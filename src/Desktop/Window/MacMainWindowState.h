#pragma once

#include "Desktop/Window/MacDestination.h"
#include "Desktop/Window/MacRoutes.h"
#include "Desktop/Window/MacWindowServices.h"
#include "State/TindrelStore.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

class LiveQueryModel;
class MacBackgroundWork;
class MacWindowServices;
class NotificationCenter;
class TindrelStore;
class TindrelTask;

/**
 * The main window's navigation state: the page shown, the selected task, the search text, the
 * sidebar's visibility, the three sheets, the toolbar's task and the deleted-task undo banner;
 * and the requests other windows leave for it, accepted only while it can present.
 */
class MacMainWindowState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(MacWindowServices *windowServices READ windowServices WRITE setWindowServices NOTIFY setupChanged)
    Q_PROPERTY(TindrelStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString selection READ selectionValue WRITE setSelectionValue NOTIFY selectionChanged)
    Q_PROPERTY(QString page READ page NOTIFY selectionChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedTaskID READ selectedTaskIDValue WRITE setSelectedTaskIDValue NOTIFY selectedTaskIDChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool isShowingCreateFlow READ isShowingCreateFlow WRITE setShowingCreateFlow NOTIFY isShowingCreateFlowChanged)
    Q_PROPERTY(bool isSidebarVisible READ isSidebarVisible NOTIFY columnVisibilityChanged)
    Q_PROPERTY(bool hasSyncFlow READ hasSyncFlow NOTIFY syncFlowChanged)
    Q_PROPERTY(QString syncFlowKind READ syncFlowKind NOTIFY syncFlowChanged)
    Q_PROPERTY(QString syncFlowMode READ syncFlowMode NOTIFY syncFlowChanged)
    Q_PROPERTY(QString activeTaskID READ activeTaskIDValue WRITE setActiveTaskIDValue NOTIFY toolbarChanged)
    Q_PROPERTY(bool hasToolbarTask READ hasToolbarTask NOTIFY toolbarChanged)
    Q_PROPERTY(bool toolbarTaskIsPinned READ toolbarTaskIsPinned NOTIFY toolbarChanged)
    Q_PROPERTY(int unreadMessageCount READ unreadMessageCount NOTIFY unreadMessageCountChanged)
    Q_PROPERTY(QString unreadMessageValue READ unreadMessageValue NOTIFY unreadMessageCountChanged)
    Q_PROPERTY(QString editingTaskID READ editingTaskIDValue NOTIFY editingTaskChanged)
    Q_PROPERTY(QString editingTaskTitle READ editingTaskTitle NOTIFY editingTaskChanged)
    Q_PROPERTY(bool hasPendingUndo READ hasPendingUndo NOTIFY pendingUndoChanged)
    Q_PROPERTY(QString pendingUndoID READ pendingUndoID NOTIFY pendingUndoChanged)
    Q_PROPERTY(QString undoText READ undoText NOTIFY pendingUndoChanged)

public:
    explicit MacMainWindowState(QObject *parent = nullptr);
    ~MacMainWindowState() override;

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] MacWindowServices *windowServices() const { return m_window; }
    void setWindowServices(MacWindowServices *services);
    [[nodiscard]] TindrelStore *store() const { return m_store; }
    void setStore(TindrelStore *store);

    [[nodiscard]] std::optional<MacDestination> selection() const { return m_selection; }
    void setSelection(std::optional<MacDestination> selection);
    [[nodiscard]] QString selectionValue() const;
    void setSelectionValue(const QString &raw);
    /** The destination whose page the detail column shows: Home for none. */
    [[nodiscard]] QString page() const;
    [[nodiscard]] QString pageTitle() const;

    [[nodiscard]] std::optional<QUuid> selectedTaskID() const { return m_selectedTaskID; }
    void setSelectedTaskID(std::optional<QUuid> id);
    [[nodiscard]] QString selectedTaskIDValue() const;
    void setSelectedTaskIDValue(const QString &id);

    [[nodiscard]] QString searchText() const { return m_searchText; }
    /** A change to a non-empty text shows the Tasks page with no task selected. */
    void setSearchText(const QString &text);

    [[nodiscard]] bool isShowingCreateFlow() const { return m_isShowingCreateFlow; }
    void setShowingCreateFlow(bool showing);
    [[nodiscard]] bool isSidebarVisible() const { return m_sidebarVisible; }

    [[nodiscard]] bool hasSyncFlow() const { return m_syncFlow.has_value(); }
    [[nodiscard]] const std::optional<ManageBacFlow> &syncFlow() const { return m_syncFlow; }
    [[nodiscard]] QString syncFlowKind() const;
    [[nodiscard]] QString syncFlowMode() const { return m_syncFlow ? m_syncFlow->mode : QString(); }

    /** The task the shown page reports; a later non-empty report replaces it. */
    [[nodiscard]] std::optional<QUuid> activeTaskID() const { return m_activeTaskID; }
    [[nodiscard]] QString activeTaskIDValue() const;
    void setActiveTaskIDValue(const QString &id);
    /** The reported task when it is stored outside Recently Deleted. */
    [[nodiscard]] TindrelTask *toolbarTask() const;
    [[nodiscard]] bool hasToolbarTask() const { return toolbarTask() != nullptr; }
    [[nodiscard]] bool toolbarTaskIsPinned() const;
    [[nodiscard]] int unreadMessageCount() const;
    [[nodiscard]] QString unreadMessageValue() const;

    [[nodiscard]] std::optional<QUuid> editingTaskID() const { return m_editingTaskID; }
    [[nodiscard]] QString editingTaskIDValue() const;
    [[nodiscard]] QString editingTaskTitle() const;

    [[nodiscard]] bool hasPendingUndo() const;
    [[nodiscard]] QString pendingUndoID() const;
    [[nodiscard]] QString undoText() const;

    // Toolbar.
    Q_INVOKABLE void showMessages();
    Q_INVOKABLE void editToolbarTask();
    Q_INVOKABLE void togglePin();
    Q_INVOKABLE void toggleSidebar();
    Q_INVOKABLE void newTask() { setShowingCreateFlow(true); }

    // Sheets.
    Q_INVOKABLE void closeCreateFlow() { setShowingCreateFlow(false); }
    Q_INVOKABLE void completeCreateFlow();
    Q_INVOKABLE void closeEditSheet();
    Q_INVOKABLE void closeSyncFlow();

    /** The banner's "Undo": restores the undo it displays (by id), never a newer one. */
    Q_INVOKABLE void undo(const QString &undoID);

    /** The window content appeared: pending requests get their chance. */
    Q_INVOKABLE void appeared();
    void acceptPendingSync();
    void acceptPendingTask();

Q_SIGNALS:
    void setupChanged();
    void storeChanged();
    void selectionChanged();
    void selectedTaskIDChanged();
    void searchTextChanged();
    void isShowingCreateFlowChanged();
    void columnVisibilityChanged();
    void syncFlowChanged();
    void toolbarChanged();
    void unreadMessageCountChanged();
    void editingTaskChanged();
    void pendingUndoChanged();

private:
    void connectServices();
    void stopObserving();
    [[nodiscard]] bool canPresent() const;
    void rebuildQueries();
    void observe(const QString &name, std::function<void()> action);

    QPointer<TaskServices> m_services;
    QPointer<MacWindowServices> m_window;
    QPointer<NotificationCenter> m_observed;
    QPointer<TindrelStore> m_store;
    std::optional<MacDestination> m_selection = MacDestination::home;
    std::optional<QUuid> m_selectedTaskID;
    QString m_searchText;
    bool m_isShowingCreateFlow = false;
    bool m_sidebarVisible = true;
    std::optional<ManageBacFlow> m_syncFlow;
    std::optional<QUuid> m_activeTaskID;
    std::optional<QUuid> m_editingTaskID;
    QPointer<ModelContext> m_context;
    LiveQueryModel *m_unreadMessages = nullptr;
    QList<quint64> m_observers;
    MacBackgroundWork *m_background = nullptr;
};
