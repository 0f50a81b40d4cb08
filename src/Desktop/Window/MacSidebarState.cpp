#include "Desktop/Window/MacSidebarState.h"

#include "Desktop/Window/MacDestination.h"
#include "Desktop/Window/MacMainWindowState.h"
#include "Desktop/Window/MacWindowServices.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Models/LiveQueryModel.h"
#include "Models/TindrelTaskStoreQueries.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "State/TindrelStore.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

MacSidebarState::MacSidebarState(QObject *parent)
    : QObject(parent)
{
}

MacSidebarState::~MacSidebarState() = default;

void MacSidebarState::setWindow(MacMainWindowState *window)
{
    if (m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        connect(m_window, &MacMainWindowState::unreadMessageCountChanged, this, &MacSidebarState::rowsChanged);
        connect(m_window, &MacMainWindowState::selectionChanged, this, &MacSidebarState::rowsChanged);
        connect(m_window, &MacMainWindowState::setupChanged, this, &MacSidebarState::rebuildQuery);
        connect(m_window, &MacMainWindowState::storeChanged, this, [this] {
            if (TindrelStore *store = m_window->store())
                connect(store, &TindrelStore::userNameChanged, this, &MacSidebarState::accountTitleChanged,
                        Qt::UniqueConnection);
            Q_EMIT accountTitleChanged();
        });
        if (TindrelStore *store = m_window->store())
            connect(store, &TindrelStore::userNameChanged, this, &MacSidebarState::accountTitleChanged,
                    Qt::UniqueConnection);
    }
    rebuildQuery();
    Q_EMIT windowChanged();
    Q_EMIT rowsChanged();
    Q_EMIT accountTitleChanged();
}

void MacSidebarState::rebuildQuery()
{
    TaskServices *services = m_window ? m_window->services() : nullptr;
    ModelContext *context = services ? services->context() : nullptr;
    // The rows are the context's: a window set up again over the same one keeps its query, so a
    // full store is read once.
    if (m_pinned && context && context == m_pinnedContext)
        return;
    delete m_pinned;
    m_pinned = nullptr;
    m_pinnedContext = context;
    if (services) {
        connect(services, &TaskServices::contextChanged, this, &MacSidebarState::rebuildQuery, Qt::UniqueConnection);
        if (context) {
            m_pinned = LiveQueryModel::create<TindrelTask>(
                context,
                [](const TindrelTask &task) {
                    return task.isPinned() && !task.isCompleted() && !task.isArchived() && !task.isDeleted();
                },
                [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); }, this,
                TindrelTaskStoreQueries::pinnedOpen());
            connect(m_pinned, &QAbstractItemModel::rowsInserted, this, &MacSidebarState::refreshPinned);
            connect(m_pinned, &QAbstractItemModel::rowsRemoved, this, &MacSidebarState::refreshPinned);
            connect(m_pinned, &QAbstractItemModel::rowsMoved, this, &MacSidebarState::refreshPinned);
            connect(m_pinned, &QAbstractItemModel::modelReset, this, &MacSidebarState::refreshPinned);
            connect(m_pinned, &QAbstractItemModel::dataChanged, this, &MacSidebarState::refreshPinned);
        }
    }
    refreshPinned();
}

void MacSidebarState::refreshPinned()
{
    QVariantList list;
    if (m_pinned) {
        const QList<TindrelTask *> tasks = m_pinned->records<TindrelTask>();
        for (qsizetype i = 0; i < tasks.size() && i < pinnedTaskLimit; ++i) {
            const TindrelTask *task = tasks.at(i);
            list.append(QVariantMap{{QStringLiteral("id"), task->id().toString(QUuid::WithoutBraces)},
                                    {QStringLiteral("title"), task->title()},
                                    {QStringLiteral("symbol"), task->type().symbol()}});
        }
    }
    if (list == m_pinnedTasks)
        return;
    m_pinnedTasks = list;
    Q_EMIT pinnedTasksChanged();
}

QVariantList MacSidebarState::rows() const
{
    static const MacDestination first[] = {MacDestination::home, MacDestination::tasks, MacDestination::courses,
                                           MacDestination::attendance, MacDestination::messages};
    static const MacDestination planning[] = {MacDestination::today, MacDestination::week,
                                              MacDestination::intelligence, MacDestination::writingProcess};
    QVariantList result;
    const int unread = m_window ? m_window->unreadMessageCount() : 0;
    auto add = [&](MacDestination destination, const QString &section) {
        const int badge = destination == MacDestination::messages ? unread : 0;
        result.append(QVariantMap{{QStringLiteral("raw"), MacDestinations::rawValue(destination)},
                                  {QStringLiteral("title"), MacDestinations::title(destination)},
                                  {QStringLiteral("symbol"), MacDestinations::symbol(destination)},
                                  {QStringLiteral("section"), section},
                                  {QStringLiteral("badge"), badge},
                                  {QStringLiteral("badgeText"), badge > 0 ? QLocale().toString(badge) : QString()}});
    };
    for (MacDestination destination : first)
        add(destination, QString());
    const QString planningTitle = QCoreApplication::translate("MacSidebar", "Planning");
    for (MacDestination destination : planning)
        add(destination, planningTitle);
    return result;
}

QString MacSidebarState::userName() const
{
    return m_window && m_window->store() ? m_window->store()->userName() : QString();
}

QString MacSidebarState::accountTitle() const
{
    const QString name = userName();
    return name.isEmpty() ? QCoreApplication::translate("MacSidebar", "Profile") : name;
}

QVariantList MacSidebarState::helpEntries()
{
    const QLocale locale;
    auto entry = [&](const char *en, const char *zh, const char *symbol, const char *category) {
        return QVariantMap{{QStringLiteral("title"),
                            TindrelBilingualText::pick(QString::fromUtf8(en), QString::fromUtf8(zh), locale)},
                           {QStringLiteral("symbol"), QString::fromLatin1(symbol)},
                           {QStringLiteral("category"), QString::fromLatin1(category)}};
    };
    return {entry("Help Center", "帮助中心", "questionmark.circle", ""),
            entry("Get Started", "开始使用", "sparkles", "start"),
            entry("ManageBac Sync", "ManageBac 同步", "arrow.triangle.2.circlepath", "managebac"),
            entry("Troubleshooting", "故障排查", "wrench.and.screwdriver", "trouble")};
}

void MacSidebarState::choose(const QString &raw)
{
    if (!m_window)
        return;
    const auto destination = MacDestinations::fromRawValue(raw);
    m_window->setSelection(destination);
    if (destination == MacDestination::tasks)
        m_window->setSelectedTaskID(std::nullopt);
}

void MacSidebarState::choosePinnedTask(const QString &id)
{
    if (!m_window)
        return;
    m_window->setSelectedTaskIDValue(id);
    m_window->setSelection(MacDestination::tasks);
}

void MacSidebarState::unpinTask(const QString &id)
{
    TaskServices *services = m_window ? m_window->services() : nullptr;
    ModelContext *context = services ? services->context() : nullptr;
    if (!context)
        return;
    TindrelTask *task = context->record<TindrelTask>(QUuid(id));
    if (!task)
        return;
    task->setIsPinned(false);
    services->persistence()->saveAndSynchronize(task, *context);
}

void MacSidebarState::searchEdited(const QString &text)
{
    if (!m_window)
        return;
    m_window->setSearchText(text);
    m_window->setSelectedTaskID(std::nullopt);
    m_window->setSelection(MacDestination::tasks);
}

void MacSidebarState::toggleAccountMenu()
{
    m_isShowingAccountMenu = !m_isShowingAccountMenu;
    m_isShowingHelp = false;
    Q_EMIT cardsChanged();
}

void MacSidebarState::toggleHelp()
{
    m_isShowingHelp = !m_isShowingHelp;
    m_isShowingAccountMenu = false;
    Q_EMIT cardsChanged();
}

void MacSidebarState::openProfile()
{
    m_isShowingAccountMenu = false;
    Q_EMIT cardsChanged();
    if (!m_window)
        return;
    m_window->setSelectedTaskID(std::nullopt);
    m_window->setSelection(MacDestination::profile);
}

void MacSidebarState::openSettings()
{
    m_isShowingAccountMenu = false;
    Q_EMIT cardsChanged();
    if (m_window && m_window->windowServices())
        Q_EMIT m_window->windowServices()->settingsRequested();
}

#include "moc_MacSidebarState.cpp"
