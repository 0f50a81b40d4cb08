#include "Intelligence/Workspace/TindrelAIWorkspaceState.h"

#include "Intelligence/Chat/AIChatSession.h"
#include "Intelligence/Chat/AIResearchHandOver.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Tasks/Services/TaskServices.h"

#include <qcoro/qcorosignal.h>

TindrelAIWorkspaceState::TindrelAIWorkspaceState(QObject *parent) : QObject(parent) {}

TindrelAIWorkspaceState::~TindrelAIWorkspaceState()
{
    // The page going away hands the research route back to "waiting".
    setOnScreen(false);
}

void TindrelAIWorkspaceState::setSession(AIChatSession *session)
{
    if (m_session == session)
        return;
    for (const auto &connection : std::as_const(m_sessionConnections))
        QObject::disconnect(connection);
    m_sessionConnections.clear();
    m_session = session;
    if (m_session) {
        m_sessionConnections = {
            connect(m_session, &AIChatSession::threadsChanged, this, &TindrelAIWorkspaceState::threadsChanged),
            connect(m_session, &AIChatSession::currentIDChanged, this, &TindrelAIWorkspaceState::threadsChanged),
        };
    }
    Q_EMIT setupChanged();
    Q_EMIT threadsChanged();
}

void TindrelAIWorkspaceState::setServices(TaskServices *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT setupChanged();
    Q_EMIT threadsChanged();
}

void TindrelAIWorkspaceState::setWorkspace(IntelligenceWorkspaceServices *workspace)
{
    if (m_workspace == workspace)
        return;
    const bool wasOnScreen = m_onScreen;
    setOnScreen(false);
    QObject::disconnect(m_handOverConnection);
    m_workspace = workspace;
    if (AIResearchHandOver *handOver = m_workspace ? m_workspace->handOver() : nullptr)
        m_handOverConnection = connect(handOver, &AIResearchHandOver::handedOver, this, [this] {
            if (m_onScreen)
                setMode(Mode::assistant);
        });
    Q_EMIT setupChanged();
    setOnScreen(wasOnScreen);
}

void TindrelAIWorkspaceState::setOnScreen(bool onScreen)
{
    if (m_onScreen == onScreen)
        return;
    m_onScreen = onScreen;
    const quint64 showing = ++m_showing;
    if (onScreen) {
        whenDone(comeOnScreen(showing), [] {});
    } else if (AIResearchHandOver *handOver = m_workspace ? m_workspace->handOver() : nullptr) {
        handOver->setOnScreen(false);
    }
    Q_EMIT onScreenChanged();
}

QCoro::Task<> TindrelAIWorkspaceState::comeOnScreen(quint64 showing)
{
    QPointer<TindrelAIWorkspaceState> self(this);
    const auto stillShowing = [&self, showing] { return self && self->m_onScreen && self->m_showing == showing; };
    if (QPointer<AIChatSession> session = m_session; session && !session->ready()) {
        // A read already under way ends with loadFinished; otherwise this call reads.
        auto finished = qCoro(session.data(), &AIChatSession::loadFinished);
        session->load();
        if (session && !session->ready())
            co_await std::move(finished);
        if (!stillShowing())
            co_return;
    }
    // With no model installed the list may be stale (a first start, a model removed elsewhere),
    // and a research request taken next would otherwise name no local model.
    if (QPointer<LocalAIModelManager> models = m_workspace ? m_workspace->models() : nullptr;
        models && models->installedModels().isEmpty()) {
        QCoro::Task<> refreshing = models->refreshModels();
        co_await std::move(refreshing);
        if (!stillShowing())
            co_return;
    }
    if (AIResearchHandOver *handOver = m_workspace ? m_workspace->handOver() : nullptr)
        handOver->setOnScreen(true);
}

QString TindrelAIWorkspaceState::modeValue() const
{
    return m_mode == Mode::assistant ? QStringLiteral("assistant") : QStringLiteral("planning");
}

void TindrelAIWorkspaceState::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
    Q_EMIT threadsChanged();
}

Date TindrelAIWorkspaceState::now() const
{
    return m_services && m_services->clock() ? m_services->clock()->now() : Date::now();
}

void TindrelAIWorkspaceState::setSidebarSearch(const QString &search)
{
    if (m_search == search)
        return;
    m_search = search;
    Q_EMIT threadsChanged();
}

QVariantList TindrelAIWorkspaceState::groupedThreads() const
{
    if (!m_session)
        return {};
    const QString query = m_search.trimmed().toLower();
    const Calendar calendar = m_services ? m_services->calendar() : Calendar::current();
    const Date at = now();
    const Date weekLimit = calendar.adding(Calendar::Unit::Day, -7, at);
    const std::optional<QUuid> current = m_session->currentID();
    QVariantList today, week, older;
    for (const AIChatThread &thread : m_session->threads()) {
        const QString title = thread.title().value_or(QString());
        if (!query.isEmpty() && !title.toLower().contains(query)) {
            const bool inMessages = std::any_of(thread.messages.cbegin(), thread.messages.cend(), [&](const AIChatMessage &message) {
                return message.text.toLower().contains(query);
            });
            if (!inMessages)
                continue;
        }
        const QVariantMap item{
            {QStringLiteral("id"), thread.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), title.isEmpty() ? tr("New Chat") : title},
            {QStringLiteral("selected"), m_mode == Mode::assistant && current == thread.id},
        };
        if (calendar.isSameDay(thread.updatedAt, at))
            today.append(item);
        else if (thread.updatedAt >= weekLimit)
            week.append(item);
        else
            older.append(item);
    }
    QVariantList groups;
    const auto add = [&groups](const QString &label, const QVariantList &items) {
        if (!items.isEmpty())
            groups.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("items"), items}});
    };
    add(tr("Today"), today);
    add(tr("Previous 7 Days"), week);
    add(tr("Earlier"), older);
    return groups;
}

QString TindrelAIWorkspaceState::emptyText() const
{
    return m_search.isEmpty() ? tr("No conversations yet") : tr("No matching chats");
}

bool TindrelAIWorkspaceState::newChatSelected() const
{
    return m_mode == Mode::assistant && m_session && !m_session->currentID();
}

void TindrelAIWorkspaceState::setRenameDraft(const QString &draft)
{
    if (m_renameDraft == draft)
        return;
    m_renameDraft = draft;
    Q_EMIT renameChanged();
}

void TindrelAIWorkspaceState::setShowsModels(bool shows)
{
    if (m_showsModels == shows)
        return;
    m_showsModels = shows;
    Q_EMIT sheetsChanged();
}

void TindrelAIWorkspaceState::setShowsIntake(bool shows)
{
    if (m_showsIntake == shows)
        return;
    m_showsIntake = shows;
    Q_EMIT sheetsChanged();
}

void TindrelAIWorkspaceState::toggleDrawer()
{
    m_drawerExpanded = !m_drawerExpanded;
    Q_EMIT drawerChanged();
}

void TindrelAIWorkspaceState::switchToPlanning()
{
    setMode(Mode::planning);
}

void TindrelAIWorkspaceState::switchToAssistant()
{
    setMode(Mode::assistant);
}

void TindrelAIWorkspaceState::newChat()
{
    setMode(Mode::assistant);
    if (m_session)
        m_session->select(std::nullopt);
}

void TindrelAIWorkspaceState::openThread(const QString &id)
{
    const QUuid uuid(id);
    if (m_session && !uuid.isNull())
        m_session->select(uuid);
    setMode(Mode::assistant);
}

void TindrelAIWorkspaceState::hoverThread(const QString &id, bool inside)
{
    if (inside)
        m_hovered = id;
    else if (m_hovered == id)
        m_hovered.clear();
    else
        return;
    Q_EMIT threadsChanged();
}

void TindrelAIWorkspaceState::beginRename(const QString &id)
{
    if (!m_session)
        return;
    const QUuid uuid(id);
    for (const AIChatThread &thread : m_session->threads()) {
        if (thread.id == uuid) {
            m_renameDraft = thread.title().value_or(QString());
            m_renaming = uuid;
            Q_EMIT renameChanged();
            return;
        }
    }
}

void TindrelAIWorkspaceState::commitRename()
{
    if (m_session && m_renaming)
        m_session->rename(*m_renaming, m_renameDraft);
    cancelRename();
}

void TindrelAIWorkspaceState::cancelRename()
{
    if (!m_renaming)
        return;
    m_renaming.reset();
    Q_EMIT renameChanged();
}

void TindrelAIWorkspaceState::deleteThread(const QString &id)
{
    const QUuid uuid(id);
    if (m_session && !uuid.isNull())
        m_session->deleteThread(uuid);
}

#include "moc_TindrelAIWorkspaceState.cpp"
