#include "Intelligence/ChatWindow/AIChatWindowModel.h"

#include "Theme/TindrelQmlProvided.h"

#include "Intelligence/Chat/AIChatContextModes.h"
#include "Intelligence/Chat/AIChatSession.h"
#include "Intelligence/Chat/AIInputImporter.h"
#include "Intelligence/Core/AIBackendStore.h"
#include "Intelligence/Core/MLXLiveTelemetry.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Intelligence/Settings/IntelligenceSettingsServices.h"
#include "Intelligence/Planning/AIContextBuilder.h"
#include "Intelligence/Planning/AIPlanningSnapshot.h"
#include "Models/LiveQueryModel.h"
#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaMethod>
#include <QtCore/QMimeData>
#include <QtCore/QSet>
#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <algorithm>

namespace {

/** User-perceived characters, as the banner counts them for the student. */
qsizetype graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QVariantMap messageEntry(const AIChatMessage &message)
{
    QVariantList sources;
    if (message.role == AIChatMessage::Role::assistant && message.sources)
        for (const AIWebSource &source : *message.sources)
            sources.append(QVariantMap{{QStringLiteral("title"), source.title},
                                       {QStringLiteral("url"), source.url},
                                       {QStringLiteral("provider"), source.provider},
                                       {QStringLiteral("openable"), AIChatWindowModel::isOpenableSource(source.url)}});
    return {{QStringLiteral("id"), message.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("role"), message.role == AIChatMessage::Role::user ? QStringLiteral("user") : QStringLiteral("assistant")},
            {QStringLiteral("text"), message.text},
            {QStringLiteral("reasoning"), message.reasoning.value_or(QString())},
            {QStringLiteral("sources"), sources}};
}

} // namespace

AIChatWindowModel::AIChatWindowModel(QObject *parent) : QObject(parent)
{
}

AIChatWindowModel::~AIChatWindowModel()
{
    *m_alive = false;
}

void AIChatWindowModel::setSession(AIChatSession *session)
{
    if (m_session == session)
        return;
    m_session = session;
    rewatch();
    Q_EMIT sessionChanged();
}

void AIChatWindowModel::setServices(TaskServices *services)
{
    if (m_services == services)
        return;
    m_services = services;
    rewatch();
    Q_EMIT servicesChanged();
}

void AIChatWindowModel::componentComplete()
{
    if (const auto *settings = TindrelQml::provided<IntelligenceSettingsServices>(qmlEngine(this)))
        m_onDevice = settings->parts().onDevice;
    if (!m_manager)
        TindrelQml::whenProvided<LocalAIModelManager>(this, [this](auto *manager) { setManager(manager); });
}

void AIChatWindowModel::setManager(LocalAIModelManager *manager)
{
    if (m_manager == manager)
        return;
    m_manager = manager;
    rewatch();
    Q_EMIT managerChanged();
}

void AIChatWindowModel::rewatch()
{
    for (const auto &connection : std::as_const(m_watches))
        disconnect(connection);
    m_watches.clear();
    delete m_tasks;
    m_tasks = nullptr;
    const auto notify = [this] { notifyAll(); };
    m_openTasks.reset();
    m_sortedOpenTasks.reset();
    if (m_session) {
        // A streamed token changes the partial text only: it redraws the streaming reply, nothing else.
        // The message list is rebuilt only when the conversations change: rebuilding it re-creates
        // every bubble, and while that happened per token the list showed blank space past them.
        const QMetaObject *meta = m_session->metaObject();
        const QSet<int> own{meta->indexOfSignal("partialChanged()"), meta->indexOfSignal("partialReasoningChanged()"),
                            meta->indexOfSignal("threadsChanged()"), meta->indexOfSignal("currentIDChanged()"),
                            meta->indexOfSignal("replyingToChanged()")};
        const QMetaMethod state = metaObject()->method(metaObject()->indexOfMethod("sessionStateChanged()"));
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal && !own.contains(i))
                m_watches.append(connect(m_session, meta->method(i), this, state));
        for (auto signal : {&AIChatSession::threadsChanged, &AIChatSession::currentIDChanged, &AIChatSession::replyingToChanged})
            m_watches.append(connect(m_session, signal, this, &AIChatWindowModel::notifyAll));
        for (auto signal : {&AIChatSession::partialChanged, &AIChatSession::partialReasoningChanged})
            m_watches.append(connect(m_session, signal, this, &AIChatWindowModel::refreshStreamingReply));
        m_watches.append(connect(m_session, &AIChatSession::replyingToChanged, this, [this] {
            const bool now = replying();
            if (now != m_wasReplying)
                m_liveTrusted = false;
            m_wasReplying = now;
        }));
        if (AIBackendStore *store = m_session->backendStore()) {
            m_watches.append(connect(store, &AIBackendStore::activeBackendChanged, this, notify));
            m_watches.append(connect(store, &AIBackendStore::profilesChanged, this, notify));
            m_watches.append(connect(store, &AIBackendStore::appleAvailabilityChanged, this, notify));
        }
        if (MLXLiveTelemetry *live = m_session->windowParts().telemetry) {
            const auto began = [this, live] {
                if (live->isGenerating() && replying())
                    m_liveTrusted = true;
                Q_EMIT statisticsChanged();
            };
            m_watches.append(connect(live, &MLXLiveTelemetry::isGeneratingChanged, this, began));
            m_watches.append(connect(live, &MLXLiveTelemetry::inputTokensChanged, this, began));
            for (auto signal : {&MLXLiveTelemetry::tokensPerSecondChanged, &MLXLiveTelemetry::outputTokensChanged,
                                &MLXLiveTelemetry::firstTokenSecondsChanged, &MLXLiveTelemetry::peakMemoryBytesChanged})
                m_watches.append(connect(live, signal, this, &AIChatWindowModel::statisticsChanged));
        }
        m_wasReplying = replying();
    }
    if (m_manager)
        m_watches.append(connect(m_manager, &LocalAIModelManager::installedModelsChanged, this, notify));
    if (m_services) {
        m_watches.append(connect(m_services, &TaskServices::contextChanged, this, [this] { rewatch(); }));
        if (ModelContext *context = m_services->context()) {
            m_tasks = LiveQueryModel::create<TindrelTask>(context, {}, {}, this);
            const auto tasks = [this] { tasksDidChange(); };
            m_watches.append(connect(m_tasks, &QAbstractItemModel::modelReset, this, tasks));
            m_watches.append(connect(m_tasks, &QAbstractItemModel::rowsInserted, this, tasks));
            m_watches.append(connect(m_tasks, &QAbstractItemModel::rowsRemoved, this, tasks));
            m_watches.append(connect(m_tasks, &QAbstractItemModel::dataChanged, this, tasks));
        }
    }
    notifyAll();
}

void AIChatWindowModel::notifyAll()
{
    m_contextEstimate.reset();
    refreshStreamingReply();
    Q_EMIT changed();
    Q_EMIT messagesChanged();
    Q_EMIT conversationChanged();
    Q_EMIT statisticsChanged();
    Q_EMIT tasksChanged();
}

void AIChatWindowModel::sessionStateChanged()
{
    refreshStreamingReply();
    Q_EMIT changed();
    Q_EMIT statisticsChanged();
}

void AIChatWindowModel::tasksDidChange()
{
    m_openTasks.reset();
    m_sortedOpenTasks.reset();
    Q_EMIT tasksChanged();
    Q_EMIT statisticsChanged();
}

// MARK: - Draft and payload

void AIChatWindowModel::setDraft(const QString &draft)
{
    if (m_draft == draft)
        return;
    m_draft = draft;
    // A keystroke changes the send gate and the context figures, never the message list.
    m_contextEstimate.reset();
    refreshStreamingReply();
    Q_EMIT changed();
    Q_EMIT statisticsChanged();
}

QString AIChatWindowModel::payload(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (!m_attachment)
        return trimmed;
    const QString block = tr("[Extracted text from %1]").arg(m_attachment->name) + u'\n' + m_attachment->text;
    return trimmed.isEmpty() ? block : trimmed + QStringLiteral("\n\n") + block;
}

bool AIChatWindowModel::canSendPayload(const QString &text) const
{
    const QString message = payload(text);
    // Without a model Send still answers: it says why nothing can reply (see send()).
    if (!m_session || !m_session->ready() || m_session->replying() || m_extracting)
        return false;
    const AIBackendStore *store = m_session->backendStore();
    if (!store || utf8Size(message) > store->chatBudget().messageByteLimit)
        return false;
    return !message.isEmpty();
}

bool AIChatWindowModel::overLimit() const
{
    const AIBackendStore *store = m_session ? m_session->backendStore() : nullptr;
    return store && utf8Size(payload(m_draft)) > store->chatBudget().messageByteLimit;
}

QList<AIPlanningTask> AIChatWindowModel::openTaskSnapshots() const
{
    if (!m_openTasks)
        m_openTasks = AIPlanningSnapshot::tasks(m_tasks ? m_tasks->records<TindrelTask>() : QList<TindrelTask *>(), true);
    return *m_openTasks;
}

QList<AIPlanningTask> AIChatWindowModel::allIncompleteTasks() const
{
    if (m_sortedOpenTasks)
        return *m_sortedOpenTasks;
    QList<AIPlanningTask> tasks = openTaskSnapshots();
    const auto key = [](const AIPlanningTask &task) {
        if (task.deadline)
            return task.deadline->secondsSinceReference();
        if (task.plannedDate)
            return task.plannedDate->secondsSinceReference();
        return std::numeric_limits<double>::infinity();
    };
    std::stable_sort(tasks.begin(), tasks.end(), [&](const AIPlanningTask &a, const AIPlanningTask &b) { return key(a) < key(b); });
    m_sortedOpenTasks = tasks;
    return tasks;
}

QString AIChatWindowModel::taskContext(const QString &message) const
{
    const QList<AIPlanningTask> snapshots = openTaskSnapshots();
    QStringList subjects;
    QStringList titles;
    for (const AIPlanningTask &task : snapshots) {
        subjects.append(task.subject);
        titles.append(task.title);
    }
    if (!AIChatContext::shouldIncludeTasks(message, contextModeValue(), subjects, titles))
        return {};
    const AIBackendStore *store = m_session->backendStore();
    const AIChatBudget budget = store->chatBudget();
    const Date now = m_session->clock()->now();
    const Calendar calendar = m_services ? m_services->calendar() : Calendar::current();
    if (budget.contextWindowTokens < 16384 && !store->activeExternalProfile())
        return AIContextBuilder::chatSummary(snapshots, now, calendar, 3600);
    const qint64 bytes = budget.promptByteLimit <= 3071 ? 1024 : std::min<qint64>(budget.promptByteLimit / 3, 32000);
    return AIContextBuilder::fullTasksJSON(snapshots, now, calendar, bytes);
}

AIResearchRequest AIChatWindowModel::researchRequest(const AIPlanningTask &task) const
{
    const bool remote = m_session && m_session->backendStore() && m_session->backendStore()->activeExternalProfile();
    const Calendar calendar = m_services ? m_services->calendar() : Calendar::current();
    const Date now = m_session ? m_session->clock()->now() : Date();
    return {task.title, task.subject, task.type, AIContextBuilder::fullTasksJSON({task}, now, calendar, remote ? 12000 : 2000)};
}

bool AIChatWindowModel::send(const QVariant &overrideDraft)
{
    const QString text = overrideDraft.isValid() && !overrideDraft.isNull() ? overrideDraft.toString() : m_draft;
    if (!canSendPayload(text))
        return false;
    if (!backendReady()) {
        m_setupPrompt = true;
        Q_EMIT changed();
        return false;
    }
    m_setupPrompt = false;
    const QString message = payload(text);
    const QString tasks = taskContext(message);
    m_liveTrusted = false;
    m_session->send(message, tasks, webSearchModeValue(), std::nullopt);
    m_draft.clear();
    m_attachment.reset();
    m_attachmentError.reset();
    notifyAll();
    raiseFocus();
    return true;
}

void AIChatWindowModel::stop()
{
    if (m_session)
        m_session->stop();
}

std::optional<AIPlanningTask> AIChatWindowModel::openTask(const QString &id) const
{
    const QUuid wanted(id);
    for (const AIPlanningTask &task : allIncompleteTasks())
        if (task.id == wanted)
            return task;
    return std::nullopt;
}

void AIChatWindowModel::research(const QString &taskID)
{
    const auto task = openTask(taskID);
    if (!m_session || !task)
        return;
    m_liveTrusted = false;
    m_session->researchTask(researchRequest(*task));
}

QString AIChatWindowModel::setupPromptText() const
{
    const AIBackendStore *store = m_session ? m_session->backendStore() : nullptr;
    const bool nothingSetUp = (!m_manager || m_manager->installedModels().isEmpty()) && (!store || store->profiles().isEmpty());
    if (nothingSetUp)
        return tr("No model is set up yet, so nothing can answer. Add a model folder from this computer, or add a "
                  "chat service with its address and key.");
    return tr("%1 cannot answer right now. Choose another model above, add a model folder from this computer, or add "
              "a chat service.").arg(modelName());
}

void AIChatWindowModel::newConversation(bool dropAttachment)
{
    if (!m_session)
        return;
    m_setupPrompt = false;
    m_session->select(std::nullopt);
    if (dropAttachment)
        m_attachment.reset();
    notifyAll();
    raiseFocus();
}

void AIChatWindowModel::selectThread(const QString &id)
{
    if (m_session)
        m_session->select(QUuid(id));
}

void AIChatWindowModel::deleteThread(const QString &id)
{
    if (m_session)
        m_session->deleteThread(QUuid(id));
}

void AIChatWindowModel::renameThread(const QString &id, const QString &title)
{
    if (m_session)
        m_session->rename(QUuid(id), title);
}

QString AIChatWindowModel::threadTitle(const QString &id) const
{
    if (m_session)
        for (const AIChatThread &thread : m_session->threads())
            if (thread.id == QUuid(id))
                return thread.title().value_or(QString());
    return {};
}

void AIChatWindowModel::requestEditorFocus()
{
    raiseFocus();
}

void AIChatWindowModel::appear()
{
    [](AIChatWindowModel *self, std::shared_ptr<bool> alive, QPointer<AIChatSession> session,
       QPointer<LocalAIModelManager> manager) -> QCoro::Task<void> {
        if (session)
            co_await session->load();
        if (!*alive)
            co_return;
        if (manager && manager->installedModels().isEmpty())
            co_await manager->refreshModels();
        if (*alive && self->m_floating)
            self->raiseFocus();
    }(this, m_alive, m_session, m_manager);
}

void AIChatWindowModel::raiseFocus()
{
    ++m_focusToken;
    Q_EMIT editorFocusTokenChanged();
}

// MARK: - Attachments

QStringList AIChatWindowModel::imageFileFilters()
{
    // Exactly the picture kinds the importer recognises.
    return {tr("Images (%1)").arg(AIInputImporter::namePatterns(AIInputImporter::pictureSuffixes))};
}
QStringList AIChatWindowModel::documentFileFilters()
{
    return {tr("PDF or plain text (%1)").arg(AIInputImporter::namePatterns(AIInputImporter::documentSuffixes))};
}

QString AIChatWindowModel::attachmentCount() const
{
    return m_attachment ? tr("OCR · %1 chars").arg(graphemeCount(m_attachment->text)) : QString();
}

QString AIChatWindowModel::attachmentPreview() const
{
    return m_attachment ? QString(m_attachment->text).replace(u'\n', u' ') : QString();
}

void AIChatWindowModel::attachFileFailed(const QString &description)
{
    m_attachmentError = description;
    notifyAll();
}

void AIChatWindowModel::takeImported(const QString &name, bool isOCR, std::optional<QString> text, const QString &failure)
{
    if (text) {
        m_attachment = Attachment{name, AIChatContext::prefix(text->trimmed(), attachmentByteLimit), isOCR};
        raiseFocus();
    } else {
        m_attachmentError = failure;
    }
    m_extracting = false;
    notifyAll();
    Q_EMIT attachmentFinished();
}

void AIChatWindowModel::attachFile(const QUrl &file, bool isOCR)
{
    if (m_extracting)
        return;
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    const QString name = QFileInfo(path).fileName();
    m_attachmentError.reset();
    m_extracting = true;
    notifyAll();
    [](AIChatWindowModel *self, std::shared_ptr<bool> alive, QString path, QString name, bool isOCR) -> QCoro::Task<void> {
        auto result = co_await AIInputImporter::read(path);
        if (!*alive)
            co_return;
        self->takeImported(name, isOCR, result ? std::optional<QString>(*result) : std::nullopt,
                           tr("Could not recognize text from %1. Try a clearer image or shorter file.").arg(name));
    }(this, m_alive, path, name, isOCR);
}

bool AIChatWindowModel::acceptsDrop(const QList<QUrl> &urls) const
{
    // Anything else (a web address, a message from another program) has no file to read here.
    return !m_extracting && !urls.isEmpty()
           && std::all_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

bool AIChatWindowModel::attachDropped(const QList<QUrl> &urls)
{
    if (!acceptsDrop(urls))
        return false;
    // The window holds one attachment: several files would leave all but one unread.
    if (urls.size() > 1) {
        m_attachmentError = tr("Drop one file at a time.");
        notifyAll();
        return false;
    }
    // Whether it is a regular file of a kind the importer reads, and within its limits, is the
    // importer's check on its worker thread; its refusal shows as the attach menu's does.
    static const QStringList pictures{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("heic"), QStringLiteral("tiff")};
    attachFile(urls.first(), pictures.contains(QFileInfo(urls.first().fileName()).suffix().toLower()));
    return true;
}

void AIChatWindowModel::attachClipboardImage()
{
    if (m_extracting)
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QByteArray bytes;
    if (data && data->hasFormat(QStringLiteral("image/png")))
        bytes = data->data(QStringLiteral("image/png"));
    else if (data && data->hasFormat(QStringLiteral("image/tiff")))
        bytes = data->data(QStringLiteral("image/tiff"));
    if (bytes.isEmpty()) {
        m_attachmentError = tr("No image found on the clipboard.");
        notifyAll();
        return;
    }
    m_attachmentError.reset();
    m_extracting = true;
    notifyAll();
    [](AIChatWindowModel *self, std::shared_ptr<bool> alive, QByteArray bytes) -> QCoro::Task<void> {
        auto result = co_await AIInputImporter::readImage(bytes);
        if (!*alive)
            co_return;
        self->takeImported(tr("Clipboard Image"), true, result ? std::optional<QString>(*result) : std::nullopt,
                           tr("No readable text was detected in the clipboard image."));
    }(this, m_alive, bytes);
}

void AIChatWindowModel::removeAttachment()
{
    m_attachment.reset();
    m_attachmentError.reset();
    notifyAll();
}

void AIChatWindowModel::copyAttachmentText()
{
    if (m_attachment)
        QGuiApplication::clipboard()->setText(m_attachment->text);
}

bool AIChatWindowModel::isOpenableSource(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == u"http" || scheme == u"https") && !parsed.host().isEmpty();
}

bool AIChatWindowModel::openSource(const QString &url) const
{
    if (!isOpenableSource(url))
        return false;
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

// MARK: - Conversation

QVariantList AIChatWindowModel::messages() const
{
    QVariantList list;
    if (const AIChatThread *thread = m_session ? m_session->current() : nullptr)
        for (const AIChatMessage &message : thread->messages)
            list.append(messageEntry(message));
    return list;
}

bool AIChatWindowModel::replying() const
{
    return m_session && m_session->replyingTo() && m_session->replyingTo() == m_session->currentID();
}

void AIChatWindowModel::refreshStreamingReply()
{
    const bool shown = replying() && (!m_session->partial().isEmpty() || !m_session->partialReasoning().isEmpty());
    m_streamingReply.update(shown, shown ? m_session->partial() : QString(), shown ? m_session->partialReasoning() : QString());
}

bool AIChatWindowModel::showsEmptyState() const
{
    const AIChatThread *thread = m_session ? m_session->current() : nullptr;
    return (!thread || thread->messages.isEmpty()) && !replying();
}

QString AIChatWindowModel::greeting() const
{
    return m_userName.isEmpty() ? tr("Ask Tindrel") : tr("Hi, %1").arg(m_userName);
}

QString AIChatWindowModel::streamingStatusLabel() const
{
    if (!m_session || !m_session->searchingWeb())
        return tr("Preparing reply…");
    const QString query = m_session->activeSearchQueryText();
    if (!query.isEmpty())
        return tr("Searching \"%1\"…").arg(query);
    return tr("Searching public study sources…");
}

QString AIChatWindowModel::title() const
{
    if (const AIChatThread *thread = m_session ? m_session->current() : nullptr)
        if (const auto title = thread->title())
            return *title;
    return m_hasWorkspaceDrawer ? tr("New Chat") : tr("Study Assistant");
}

bool AIChatWindowModel::hasCurrentThread() const
{
    return m_session && m_session->current();
}

QString AIChatWindowModel::currentThreadID() const
{
    const AIChatThread *thread = m_session ? m_session->current() : nullptr;
    return thread ? thread->id.toString(QUuid::WithoutBraces) : QString();
}

QString AIChatWindowModel::webSearchNotice() const
{
    return m_session ? m_session->webSearchNotice().value_or(QString()) : QString();
}

QString AIChatWindowModel::replyError() const
{
    if (!m_session)
        return {};
    if (const auto error = m_session->error())
        return *error;
    return m_session->storageError().value_or(QString());
}

bool AIChatWindowModel::isStorageError() const
{
    return m_session && !m_session->error() && m_session->storageError();
}

bool AIChatWindowModel::canSetAsideConversations() const
{
    return isStorageError() && m_session->canSetAsideStorage();
}

QString AIChatWindowModel::storageNotice() const
{
    return m_session ? m_session->setAsideNotice().value_or(QString()) : QString();
}

void AIChatWindowModel::setAsideConversations()
{
    if (canSetAsideConversations())
        m_session->setAsideStorage();
}

QVariantMap AIChatWindowModel::taskEntry(const AIPlanningTask &task)
{
    return {{QStringLiteral("id"), task.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), task.title},
            {QStringLiteral("menuTitle"), task.subject.isEmpty() ? task.title : task.subject + QStringLiteral(" · ") + task.title}};
}

QVariantList AIChatWindowModel::researchChips() const
{
    QVariantList list;
    const QList<AIPlanningTask> tasks = allIncompleteTasks();
    for (qsizetype i = 0; i < std::min<qsizetype>(3, tasks.size()); ++i)
        list.append(taskEntry(tasks[i]));
    return list;
}

QVariantList AIChatWindowModel::researchMenuTasks() const
{
    QVariantList list;
    const QList<AIPlanningTask> tasks = allIncompleteTasks();
    for (qsizetype i = 0; i < std::min<qsizetype>(8, tasks.size()); ++i)
        list.append(taskEntry(tasks[i]));
    return list;
}

QString AIChatWindowModel::privacyNote() const
{
    const AIBackendStore *store = m_session ? m_session->backendStore() : nullptr;
    const auto profile = store ? store->activeExternalProfile() : std::nullopt;
    if (!profile && store && store->activeBackend().kind == AIActiveBackend::Kind::externalAPI)
        return tr("The selected remote service is not configured; nothing is sent until you choose a model.");
    if (!profile)
        return tr("All processing stays on this computer. Choose when saved tasks JSON is shared with the local model.");
    const QString host = QUrl(profile->baseURL).host();
    return tr("Messages and the task JSON you choose to share are sent to %1 (%2).")
        .arg(profile->name, host.isEmpty() ? profile->baseURL : host);
}

#include "moc_AIChatWindowModel.cpp"
