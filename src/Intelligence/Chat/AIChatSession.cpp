#include "Intelligence/Chat/AIChatSession.h"

#include "Intelligence/Chat/AIChatAnswering.h"
#include "Intelligence/Chat/AIChatDisk.h"
#include "Intelligence/Core/AIAsync.h"
#include "Intelligence/Core/AIBackendStore.h"
#include "Intelligence/Core/AIText.h"
#include "Intelligence/Core/AIWebSearchQueryBuilder.h"
#include "Intelligence/Research/AIWebSearchService.h"
#include "Platform/Clock.h"
#include "Platform/OneLineText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QPointer>

#include <algorithm>

/** What one reply task holds: copies taken when the message was sent. */
struct AIChatSession::Reply
{
    QUuid requestID;
    AIWebSearchMode mode = AIWebSearchMode::automatic;
    std::optional<QString> explicitQuery;
    QString question;
    QString tasks;
    QList<AIChatMessage> history;
    AIActiveBackend backend;
    std::optional<AIExternalAPIProfile> profile;
    AICancellationToken cancellation;
};

AIChatSession::AIChatSession(AIChatDisk *disk, AIChatAnswering *answering, AIWebSearching *search, AIBackendStore *store,
                             Clock *clock, QObject *parent)
    : QObject(parent), m_disk(disk), m_answering(answering), m_search(search), m_store(store), m_clock(clock)
{
}

AIChatSession::~AIChatSession()
{
    if (m_operation)
        m_operation->cancel();
    if (m_watchdog)
        m_watchdog->cancel();
}

QString AIChatSession::timeoutText()
{
    return AIText::pick("The model did not finish in time. Try a shorter question.", "模型响应超时，可以试试更短的问题。");
}

QString AIChatSession::noTextText()
{
    return AIText::pick("The model returned no text.", "模型未返回可显示的文字。");
}

QString AIChatSession::cutShortNotice()
{
    return AIText::pick("The reply was cut short here: the service sent more than the chat reads.",
                        "回复在此处截断：模型接口发送的内容超过了对话可读取的上限。");
}

QString AIChatSession::unreachableNotice()
{
    return AIText::pick("Could not reach public search sources (check network or add a search API key in AI Settings). "
                        "Answered with model knowledge.",
                        "未能连接公开检索源（可检查网络或在「AI 设置」填入搜索 API 密钥），已改用模型知识回答。");
}

QString AIChatSession::noMatchNotice()
{
    return AIText::pick("No matching public web snippets found; answered with model knowledge.",
                        "未找到匹配的公开资料，已改用模型知识回答。");
}

const AIChatThread *AIChatSession::current() const
{
    if (!m_currentID)
        return nullptr;
    const auto it = std::find_if(m_threads.begin(), m_threads.end(), [&](const AIChatThread &t) { return t.id == *m_currentID; });
    return it == m_threads.end() ? nullptr : &*it;
}

void AIChatSession::setThreads(QList<AIChatThread> threads)
{
    if (threads == m_threads)
        return;
    m_threads = std::move(threads);
    Q_EMIT threadsChanged();
}

void AIChatSession::setCurrentID(std::optional<QUuid> id)
{
    if (id == m_currentID)
        return;
    m_currentID = id;
    Q_EMIT currentIDChanged();
}

#define TINDREL_CHAT_SETTER(name, member, type, signal) \
    void AIChatSession::name(type value)                 \
    {                                                    \
        if (member == value)                             \
            return;                                      \
        member = std::move(value);                       \
        Q_EMIT signal();                                 \
    }
TINDREL_CHAT_SETTER(setWebSearchNotice, m_webSearchNotice, std::optional<QString>, webSearchNoticeChanged)
TINDREL_CHAT_SETTER(setError, m_error, std::optional<QString>, errorChanged)
TINDREL_CHAT_SETTER(setStorageError, m_storageError, std::optional<QString>, storageErrorChanged)
TINDREL_CHAT_SETTER(setSearchingWeb, m_searchingWeb, bool, searchingWebChanged)
TINDREL_CHAT_SETTER(setActiveSearchQuery, m_activeSearchQuery, std::optional<QString>, activeSearchQueryChanged)
TINDREL_CHAT_SETTER(setReplyingTo, m_replyingTo, std::optional<QUuid>, replyingToChanged)
TINDREL_CHAT_SETTER(setPartial, m_partial, QString, partialChanged)
TINDREL_CHAT_SETTER(setPartialReasoning, m_partialReasoning, QString, partialReasoningChanged)
#undef TINDREL_CHAT_SETTER

QCoro::Task<void> AIChatSession::load()
{
    if (m_ready || m_isLoading)
        co_return;
    m_isLoading = true;
    QPointer<AIChatSession> self(this);
    auto loaded = co_await m_disk->load();
    if (!self)
        co_return;
    if (!loaded) {
        m_canSetAsideStorage = loaded.error().canSetAside();
        setStorageError(loaded.error().description);
        m_isLoading = false;
        Q_EMIT loadFinished();
        co_return;
    }
    m_canSetAsideStorage = false;
    setStorageError(std::nullopt);
    setThreads(std::move(*loaded));
    const auto latest = std::max_element(m_threads.begin(), m_threads.end(), [](const AIChatThread &a, const AIChatThread &b) {
        return a.updatedAt.secondsSinceReference() < b.updatedAt.secondsSinceReference();
    });
    // max_element keeps the first of equal dates, so a tie opens the earliest in file order.
    select(latest == m_threads.end() ? std::nullopt : std::optional(latest->id));
    m_ready = true;
    m_isLoading = false;
    Q_EMIT readyChanged();
    Q_EMIT loadFinished();
}

QCoro::Task<void> AIChatSession::setAsideStorage()
{
    if (m_ready || m_isLoading || !m_canSetAsideStorage)
        co_return;
    m_isLoading = true;
    QPointer<AIChatSession> self(this);
    auto moved = co_await m_disk->setAside(m_clock->now());
    if (!self)
        co_return;
    m_isLoading = false;
    if (!moved) {
        setStorageError(moved.error().description);
        co_return;
    }
    m_setAsideNotice = tr("The unreadable conversations were kept as “%1”.").arg(QDir::toNativeSeparators(*moved));
    m_canSetAsideStorage = false;
    setStorageError(std::nullopt);
    co_await load();
}

void AIChatSession::select(std::optional<QUuid> id)
{
    setCurrentID(id);
    setError(std::nullopt);
    setWebSearchNotice(std::nullopt);
}

void AIChatSession::send(const QString &text, const QString &tasks, AIWebSearchMode mode,
                         std::optional<QString> explicitSearchQuery)
{
    const QString message = text.trimmed();
    const AIActiveBackend backend = m_store->activeBackend();
    const std::optional<AIExternalAPIProfile> profile = m_store->activeExternalProfile();
    if (!m_ready || m_operation || message.isEmpty() || utf8Size(message) > m_store->chatBudget().messageByteLimit)
        return;
    if (m_setAsideNotice) {
        m_setAsideNotice.reset();
        Q_EMIT storageErrorChanged();
    }
    QString question = message;
    if (AIWebSearchQueryBuilder::hasExplicitWebTrigger(message)) {
        mode = AIWebSearchMode::always;
        const QString stripped = AIWebSearchQueryBuilder::stripExplicitWebTrigger(message);
        if (!stripped.isEmpty())
            question = stripped;
    }
    AIChatThread thread;
    if (const AIChatThread *open = current())
        thread = *open;
    else
        thread.updatedAt = m_clock->now();
    const QList<AIChatMessage> history = thread.messages;
    thread.messages.append(AIChatMessage::make(AIChatMessage::Role::user, message));
    thread.updatedAt = m_clock->now();
    m_threads.removeIf([&](const AIChatThread &t) { return t.id == thread.id; });
    m_threads.prepend(thread);
    threadsDidChange();
    setCurrentID(thread.id);
    save();

    auto reply = std::make_shared<Reply>();
    reply->requestID = QUuid::createUuid();
    reply->mode = mode;
    reply->explicitQuery = std::move(explicitSearchQuery);
    reply->question = question;
    reply->tasks = tasks;
    reply->history = history;
    reply->backend = backend;
    reply->profile = profile;
    reply->cancellation = std::make_shared<AICancellation>();
    m_requestID = reply->requestID;
    m_operation = reply->cancellation;
    setReplyingTo(thread.id);
    setSearchingWeb(mode == AIWebSearchMode::always);
    setActiveSearchQuery(std::nullopt);
    setWebSearchNotice(std::nullopt);
    m_pendingSources.reset();
    setPartial({});
    setPartialReasoning({});
    setError(std::nullopt);
    // The watchdog counts from sending; it starts first, since a reply may end before runReply returns.
    m_watchdog = std::make_shared<AICancellation>();
    runWatchdog(reply->requestID, profile ? remoteReplyLimit : localReplyLimit, m_watchdog);
    // The reply runs after `send` has returned: its first steps may end the search at once (a
    // trigger with nothing to search), and the window must first see the state `send` set.
    QMetaObject::invokeMethod(this, [this, reply] { runReply(reply); }, Qt::QueuedConnection);
}

QCoro::Task<void> AIChatSession::runReply(std::shared_ptr<Reply> reply)
{
    QPointer<AIChatSession> self(this);
    const QUuid id = reply->requestID;
    const AICancellationToken token = reply->cancellation;
    auto current = [&] { return self && self->isCurrent(id); };
    auto endCancelled = [&] {
        if (self)
            self->finish(id, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    };
    if (!current())
        co_return; // stopped, or replaced, before it began

    std::optional<QString> query;
    if (reply->mode == AIWebSearchMode::automatic) {
        const TindrelIntelligence::WebSearchDecision decision = co_await m_answering->decideWebSearch(reply->question, token);
        if (!self || isCancelled(token))
            co_return endCancelled();
        if (decision.shouldSearch) {
            if (current()) {
                setSearchingWeb(true);
                setActiveSearchQuery(decision.query);
            }
            if (!decision.query.isEmpty())
                query = decision.query;
        }
    } else if (reply->mode == AIWebSearchMode::always) {
        const QString q = reply->explicitQuery ? *reply->explicitQuery
                                               : AIWebSearchQueryBuilder::cleanConversationalQuery(reply->question);
        if (!q.isEmpty())
            query = q;
    }

    QString webContext;
    std::optional<QList<AIWebSource>> sources;
    if (query) {
        if (current())
            setActiveSearchQuery(*query);
        const AIWebSearchOutcome outcome = co_await m_search->search(*query, token);
        if (!self || isCancelled(token))
            co_return endCancelled();
        webContext = AIWebSearchService::formatContext(outcome.sources, reply->profile ? 4000 : 1800);
        if (current()) {
            setSearchingWeb(false);
            if (!outcome.sources.isEmpty()) {
                m_pendingSources = outcome.sources;
            } else {
                m_pendingSources.reset();
                if (reply->mode == AIWebSearchMode::always)
                    setWebSearchNotice(outcome.unreachable ? unreachableNotice() : noMatchNotice());
            }
        }
        if (!outcome.sources.isEmpty())
            sources = outcome.sources;
    } else if (current()) {
        setSearchingWeb(false);
    }

    if (m_store->activeBackend() != reply->backend || m_store->activeExternalProfile() != reply->profile)
        co_return endCancelled();

    // The callbacks may come from any thread: each hops to the main thread and acts only while the reply is current.
    QPointer<AIChatSession> weak(this);
    auto onPartial = [weak, id](const QString &text) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [weak, id, text] {
            // The length, not the UTF-8 size: a partial update must not copy the whole reply.
            if (weak && weak->isCurrent(id) && text.size() > weak->m_partial.size())
                weak->setPartial(text);
        }, Qt::QueuedConnection);
    };
    auto onPartialReasoning = [weak, id](const QString &text) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [weak, id, text] {
            if (weak && weak->isCurrent(id) && text.size() > weak->m_partialReasoning.size())
                weak->setPartialReasoning(text);
        }, Qt::QueuedConnection);
    };
    auto answer = co_await m_answering->answerWithReasoning(reply->question, reply->tasks, webContext, reply->history,
                                                            onPartial, onPartialReasoning, token);
    if (!self)
        co_return;
    if (isCancelled(token))
        co_return endCancelled();
    if (answer)
        finish(id, answer->text, answer->reasoning, sources, std::nullopt);
    else if (answer.error().is(AIErrorCode::cancelled))
        endCancelled();
    else if (answer.error().is(AIErrorCode::replyTooLarge) && !m_partial.trimmed().isEmpty())
        // What was shown stays, with a line that says where and why it stops; the error says it too.
        finish(id, m_partial + QStringLiteral("\n\n> ") + cutShortNotice(), m_partialReasoning, sources,
               answer.error().description());
    else if (!m_partial.trimmed().isEmpty())
        // A reply that breaks off (the service went silent, the connection dropped) keeps what the
        // student has already read, as Stop does; the error says why it ends there.
        finish(id, m_partial, m_partialReasoning, sources, answer.error().description());
    else
        finish(id, std::nullopt, std::nullopt, std::nullopt, answer.error().description());
}

QCoro::Task<void> AIChatSession::runWatchdog(QUuid requestID, double seconds, AICancellationToken cancellation)
{
    QPointer<AIChatSession> self(this);
    const bool fired = co_await aiSleep(m_clock, seconds, cancellation);
    if (!fired || !self || !self->isCurrent(requestID))
        co_return;
    stop();
    setError(timeoutText());
}

void AIChatSession::stop()
{
    if (m_operation)
        m_operation->cancel();
    if (!m_requestID)
        return;
    const QString text = m_partial.trimmed();
    const QString reasoning = m_partialReasoning.trimmed();
    finish(*m_requestID, text.isEmpty() ? std::nullopt : std::optional(m_partial),
           reasoning.isEmpty() ? std::nullopt : std::optional(reasoning), m_pendingSources, std::nullopt);
}

void AIChatSession::finish(const QUuid &requestID, std::optional<QString> text, std::optional<QString> reasoning,
                           std::optional<QList<AIWebSource>> sources, std::optional<QString> error)
{
    if (!isCurrent(requestID))
        return;
    // An error may carry a remote service's own message: shown with no control or direction characters.
    if (error)
        error = OneLineText::cleaned(*error, 2000);
    if (m_watchdog)
        m_watchdog->cancel();
    m_watchdog.reset();
    struct TitleJob
    {
        QUuid id;
        QString userMessage, reply;
    };
    std::optional<TitleJob> titleJob;
    const auto thread = std::find_if(m_threads.begin(), m_threads.end(),
                                     [&](const AIChatThread &t) { return m_replyingTo && t.id == *m_replyingTo; });
    if (text && thread != m_threads.end()) {
        const QString trimmed = text->trimmed();
        if (!trimmed.isEmpty()) {
            AIChatMessage message = AIChatMessage::make(AIChatMessage::Role::assistant, trimmed);
            message.sources = sources;
            const QString r = reasoning.value_or(QString()).trimmed();
            message.reasoning = r.isEmpty() ? std::nullopt : std::optional(r);
            thread->messages.append(message);
            thread->updatedAt = m_clock->now();
            const auto firstUser = std::find_if(thread->messages.begin(), thread->messages.end(),
                                                [](const AIChatMessage &m) { return m.role == AIChatMessage::Role::user; });
            if (!thread->customTitle && firstUser != thread->messages.end())
                titleJob = TitleJob{thread->id, firstUser->text, trimmed};
            threadsDidChange();
            save();
        } else {
            setError(noTextText());
        }
    }
    if (error)
        setError(error);
    m_requestID.reset();
    m_operation.reset();
    m_pendingSources.reset();
    setSearchingWeb(false);
    setActiveSearchQuery(std::nullopt);
    setPartial({});
    setPartialReasoning({});
    setReplyingTo(std::nullopt);
    if (titleJob)
        runTitleJob(titleJob->id, titleJob->userMessage, titleJob->reply);
}

QCoro::Task<void> AIChatSession::runTitleJob(QUuid threadID, QString userMessage, QString reply)
{
    QPointer<AIChatSession> self(this);
    const std::optional<QString> title = co_await m_answering->generateConversationTitle(userMessage, reply);
    if (!title || !self)
        co_return;
    const auto thread = std::find_if(m_threads.begin(), m_threads.end(), [&](const AIChatThread &t) { return t.id == threadID; });
    if (thread == m_threads.end() || thread->customTitle)
        co_return;
    thread->customTitle = *title;
    threadsDidChange();
    save();
}

void AIChatSession::deleteThread(const QUuid &id)
{
    // Before the file was read, a delete would overwrite every saved conversation with this list.
    if (!m_ready)
        return;
    if (m_replyingTo == id)
        stop();
    m_threads.removeIf([&](const AIChatThread &t) { return t.id == id; });
    threadsDidChange();
    if (m_currentID == id)
        select(m_threads.isEmpty() ? std::nullopt : std::optional(m_threads.first().id));
    save();
}

void AIChatSession::rename(const QUuid &id, const QString &title)
{
    const QString trimmed = title.trimmed();
    if (!m_ready || trimmed.isEmpty())
        return;
    const auto thread = std::find_if(m_threads.begin(), m_threads.end(), [&](const AIChatThread &t) { return t.id == id; });
    if (thread == m_threads.end())
        return;
    thread->customTitle = AIText::graphemePrefix(trimmed, 40);
    threadsDidChange();
    save();
}

void AIChatSession::researchTask(const AIResearchRequest &request)
{
    if (m_replyingTo)
        stop();
    select(std::nullopt);
    const QString message = AIWebSearchQueryBuilder::promptForTaskResearch(request.title, request.subject, request.type);
    const QString query = AIWebSearchQueryBuilder::queryForTask(request.title, request.subject, request.type);
    send(message, request.taskContext, AIWebSearchMode::always, query);
}

void AIChatSession::save()
{
    if (!m_ready)
        return;
    ++m_revision;
    QPointer<AIChatSession> self(this);
    [](QPointer<AIChatSession> self, AIChatDisk *disk, QList<AIChatThread> snapshot, qint64 revision) -> QCoro::Task<void> {
        const auto saved = co_await disk->save(std::move(snapshot), revision);
        if (!saved && self)
            self->setStorageError(saved.error().description);
    }(self, m_disk, m_threads, m_revision);
}

#include "moc_AIChatSession.cpp"
