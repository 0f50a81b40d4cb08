#include "Desktop/Window/MacMainWindowState.h"

#include "Desktop/Window/MacBackgroundWork.h"
#include "Desktop/Window/MacDeletedTaskRestore.h"
#include "Desktop/Window/MacMainWindowPresenter.h"
#include "Desktop/Window/MacTaskToolbarQuery.h"
#include "Desktop/Window/MacWindowServices.h"
#include "Models/LiveQueryModel.h"
#include "Models/ModelContext.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelMessageStoreQueries.h"
#include "Models/TindrelTask.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "State/TindrelStore.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Theme/TindrelLocalization.h"


#include <QtCore/QPointer>
#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

namespace {
std::optional<QUuid> uuidFrom(const QString &text)
{
    const QUuid id(text);
    return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}
QString textOf(const std::optional<QUuid> &id)
{
    return id ? id->toString(QUuid::WithoutBraces) : QString();
}
} // namespace

MacMainWindowState::MacMainWindowState(QObject *parent)
    : QObject(parent)
{
}

MacMainWindowState::~MacMainWindowState()
{
    stopObserving();
}

void MacMainWindowState::stopObserving()
{
    if (m_observed) {
        for (quint64 token : std::as_const(m_observers))
            m_observed->removeObserver(token);
    }
    m_observers.clear();
    m_observed = nullptr;
}

void MacMainWindowState::setServices(TaskServices *services)
{
    if (m_services == services)
        return;
    if (m_services)
        disconnect(m_services, nullptr, this, nullptr);
    m_services = services;
    connectServices();
    Q_EMIT setupChanged();
}

void MacMainWindowState::setWindowServices(MacWindowServices *services)
{
    if (m_window == services)
        return;
    m_window = services;
    Q_EMIT setupChanged();
}

bool MacMainWindowState::canPresent() const
{
    return m_window && m_window->canPresentMainContent();
}

void MacMainWindowState::setStore(TindrelStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &TindrelStore::selectedTabChanged, this, [this] {
            if (m_store->selectedTab() == MainTab::tasks)
                setSelection(MacDestination::tasks);
        });
        connect(m_store, &TindrelStore::pendingDeletionUndoChanged, this, &MacMainWindowState::pendingUndoChanged);
    }
    Q_EMIT storeChanged();
    Q_EMIT pendingUndoChanged();
}

void MacMainWindowState::observe(const QString &name, std::function<void()> action)
{
    m_observers.append(m_observed->addObserver(name, this, [action](const QString &, const QVariantMap &) {
        action();
    }));
}

void MacMainWindowState::connectServices()
{
    stopObserving();
    if (!m_services)
        return;
    m_observed = m_services->notificationCenter();
    if (m_observed) {
        observe(MacMainWindowPresenter::applicationDidBecomeActive, [this] {
            acceptPendingSync();
            acceptPendingTask();
        });
        observe(NotificationNames::mainWindowDidBecomeKey, [this] {
            acceptPendingSync();
            acceptPendingTask();
        });
        observe(NotificationNames::openTask, [this] { acceptPendingTask(); });
        observe(NotificationNames::openSync, [this] { acceptPendingSync(); });
        // The AI page takes the pending research request itself; the window only shows that page.
        observe(NotificationNames::openAiResearch, [this] {
            if (canPresent())
                setSelection(MacDestination::intelligence);
        });
        observe(NotificationNames::createTask, [this] { setShowingCreateFlow(true); });
    }
    connect(m_services, &TaskServices::contextChanged, this, &MacMainWindowState::rebuildQueries);
    rebuildQueries();
}

void MacMainWindowState::rebuildQueries()
{
    delete m_unreadMessages;
    m_unreadMessages = nullptr;
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = m_services ? m_services->context() : nullptr;
    if (m_context) {
        m_unreadMessages = LiveQueryModel::create<TindrelMessage>(
            m_context, [](const TindrelMessage &message) { return message.isUnread(); }, {}, this,
            TindrelMessageStoreQueries::unread());
        connect(m_unreadMessages, &LiveQueryModel::countChanged, this, &MacMainWindowState::unreadMessageCountChanged);
        // The toolbar's task is one lookup by id, so the window never lists every task just for it;
        // any task change may make it appear, change or go.
        auto taskChanged = [this](const EntityDescriptor *entity) {
            if (entity == &TindrelTask::entityDescriptor() && m_activeTaskID)
                Q_EMIT toolbarChanged();
        };
        connect(m_context, &ModelContext::objectsChanged, this, taskChanged);
        connect(m_context, &ModelContext::objectChanged, this, [taskChanged](PersistentModel *record, int) {
            taskChanged(&record->entity());
        });
        connect(m_context, &ModelContext::didRollback, this, &MacMainWindowState::toolbarChanged);
    }
    Q_EMIT toolbarChanged();
    Q_EMIT unreadMessageCountChanged();
}

void MacMainWindowState::setSelection(std::optional<MacDestination> selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    Q_EMIT selectionChanged();
}

QString MacMainWindowState::selectionValue() const
{
    return m_selection ? MacDestinations::rawValue(*m_selection) : QString();
}

void MacMainWindowState::setSelectionValue(const QString &raw)
{
    setSelection(MacDestinations::fromRawValue(raw));
}

QString MacMainWindowState::page() const
{
    return MacDestinations::rawValue(m_selection.value_or(MacDestination::home));
}

QString MacMainWindowState::pageTitle() const
{
    return MacDestinations::title(m_selection.value_or(MacDestination::home));
}

void MacMainWindowState::setSelectedTaskID(std::optional<QUuid> id)
{
    if (m_selectedTaskID == id)
        return;
    m_selectedTaskID = id;
    Q_EMIT selectedTaskIDChanged();
}

QString MacMainWindowState::selectedTaskIDValue() const
{
    return textOf(m_selectedTaskID);
}

void MacMainWindowState::setSelectedTaskIDValue(const QString &id)
{
    setSelectedTaskID(uuidFrom(id));
}

void MacMainWindowState::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    if (!text.isEmpty()) {
        setSelectedTaskID(std::nullopt);
        setSelection(MacDestination::tasks);
    }
}

void MacMainWindowState::setShowingCreateFlow(bool showing)
{
    if (m_isShowingCreateFlow == showing)
        return;
    m_isShowingCreateFlow = showing;
    Q_EMIT isShowingCreateFlowChanged();
}

QString MacMainWindowState::syncFlowKind() const
{
    if (!m_syncFlow)
        return {};
    return m_syncFlow->kind == ManageBacFlow::Kind::sync ? QStringLiteral("sync") : QStringLiteral("connect");
}

QString MacMainWindowState::activeTaskIDValue() const
{
    return textOf(m_activeTaskID);
}

void MacMainWindowState::setActiveTaskIDValue(const QString &id)
{
    const auto value = uuidFrom(id);
    if (m_activeTaskID == value)
        return;
    m_activeTaskID = value;
    Q_EMIT toolbarChanged();
}

TindrelTask *MacMainWindowState::toolbarTask() const
{
    if (!m_activeTaskID || !m_context)
        return nullptr;
    TindrelTask *task = m_context->record<TindrelTask>(*m_activeTaskID);
    return task && MacTaskToolbarQuery::editableTasks(*task) ? task : nullptr;
}

bool MacMainWindowState::toolbarTaskIsPinned() const
{
    const TindrelTask *task = toolbarTask();
    return task && task->isPinned();
}

int MacMainWindowState::unreadMessageCount() const
{
    return m_unreadMessages ? m_unreadMessages->count() : 0;
}

QString MacMainWindowState::unreadMessageValue() const
{
    return QLocale().toString(unreadMessageCount());
}

QString MacMainWindowState::editingTaskIDValue() const
{
    return textOf(m_editingTaskID);
}

QString MacMainWindowState::editingTaskTitle() const
{
    if (!m_editingTaskID || !m_services || !m_services->context())
        return {};
    const TindrelTask *task = m_services->context()->record<TindrelTask>(*m_editingTaskID);
    return task ? task->title() : QString();
}

bool MacMainWindowState::hasPendingUndo() const
{
    return m_store && m_store->hasPendingDeletionUndo();
}

QString MacMainWindowState::pendingUndoID() const
{
    return hasPendingUndo() ? m_store->pendingDeletionUndo()->id.toString(QUuid::WithoutBraces) : QString();
}

QString MacMainWindowState::undoText() const
{
    if (!hasPendingUndo())
        return {};
    // The count with the language's digit grouping ("1,200").
    const QString count = TindrelLocalization::preferredLocale().toString(m_store->pendingDeletionUndo()->count);
    return TindrelLocalization::format(QCoreApplication::translate("MacDeletedTaskUndoBanner", "Deleted tasks: %@"),
                                       count);
}

void MacMainWindowState::showMessages()
{
    setSelection(MacDestination::messages);
}

void MacMainWindowState::editToolbarTask()
{
    TindrelTask *task = toolbarTask();
    if (!task)
        return;
    m_editingTaskID = task->id();
    Q_EMIT editingTaskChanged();
}

void MacMainWindowState::togglePin()
{
    TindrelTask *task = toolbarTask();
    if (!task || !m_services->context())
        return;
    task->setIsPinned(!task->isPinned());
    m_services->persistence()->saveAndSynchronize(task, *m_services->context());
    Q_EMIT toolbarChanged();
}

void MacMainWindowState::toggleSidebar()
{
    m_sidebarVisible = !m_sidebarVisible;
    Q_EMIT columnVisibilityChanged();
}

void MacMainWindowState::completeCreateFlow()
{
    setShowingCreateFlow(false);
    setSelection(MacDestination::tasks);
}

void MacMainWindowState::closeEditSheet()
{
    if (!m_editingTaskID)
        return;
    m_editingTaskID.reset();
    Q_EMIT editingTaskChanged();
}

void MacMainWindowState::closeSyncFlow()
{
    if (!m_syncFlow)
        return;
    m_syncFlow.reset();
    Q_EMIT syncFlowChanged();
}

void MacMainWindowState::undo(const QString &undoID)
{
    if (!hasPendingUndo() || !m_services || !m_services->context())
        return;
    const DeletedTaskUndo undo = *m_store->pendingDeletionUndo();
    if (undo.id != QUuid(undoID))
        return;
    MacDeletedTaskRestore(m_services->context(), m_store, m_services).restore(undo);
}

void MacMainWindowState::appeared()
{
    if (!m_background && m_services && m_services->context() && m_window) {
        m_background = new MacBackgroundWork(m_services->clock(), m_window->defaults(), m_services->context(),
                                             m_window->localModels(), m_window->priorityScanner(), this);
        connect(m_window, &MacWindowServices::priorityScanKeyMayHaveChanged, m_background,
                &MacBackgroundWork::priorityScanKeyMayHaveChanged);
        // The loops' first pass waits until the first page can be drawn (see setLoopStart).
        m_window->startLoops([work = QPointer<MacBackgroundWork>(m_background)] {
            if (work)
                work->start();
        });
    }
    acceptPendingSync();
    acceptPendingTask();
}

void MacMainWindowState::acceptPendingSync()
{
    if (!m_window || !m_window->routes() || !canPresent())
        return;
    const std::optional<ManageBacFlow> pending = m_window->routes()->pendingSync();
    if (!pending)
        return;
    m_syncFlow = pending;
    Q_EMIT syncFlowChanged();
    m_window->routes()->clearPendingSync();
}

void MacMainWindowState::acceptPendingTask()
{
    if (!m_window || !m_window->routes() || !canPresent())
        return;
    const std::optional<QUuid> pending = m_window->routes()->takePendingTask();
    if (!pending)
        return;
    setSearchText(QString());
    setSelection(MacDestination::tasks);
    setSelectedTaskID(pending);
}

#include "moc_MacMainWindowState.cpp"
