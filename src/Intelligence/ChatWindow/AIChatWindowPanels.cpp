// The window's modes, model choices, conversation drawer and statistics.
#include "Intelligence/ChatWindow/AIChatWindowModel.h"

#include "Intelligence/Chat/AIChatContextModes.h"
#include "Intelligence/Chat/AIChatSession.h"
#include "Intelligence/Core/AIBackendStore.h"
#include "Intelligence/Core/AppleFoundationModelEngine.h"
#include "Intelligence/Core/MLXLiveTelemetry.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelFormat.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

#include <cmath>

namespace {

constexpr auto webSearchKey = "tindrel.aiChat.webSearchMode";
constexpr auto contextKey = "tindrel.aiChat.contextMode";

QString storedText(const AIChatSession *session, const char *key)
{
    TypedDefaults *defaults = session ? session->windowParts().defaults : nullptr;
    return defaults ? defaults->text(QString::fromLatin1(key)).valueOr(QStringLiteral("automatic")) : QStringLiteral("automatic");
}

QString grouped(qint64 value)
{
    return QLocale().toString(value);
}

} // namespace

// MARK: - Modes

QString AIChatWindowModel::webSearchModeRaw() const
{
    return storedText(m_session, webSearchKey);
}

void AIChatWindowModel::setWebSearchModeRaw(const QString &raw)
{
    if (TypedDefaults *defaults = m_session ? m_session->windowParts().defaults : nullptr)
        defaults->setText(QString::fromLatin1(webSearchKey), raw);
    notifyAll();
}

QString AIChatWindowModel::contextModeRaw() const
{
    return storedText(m_session, contextKey);
}

void AIChatWindowModel::setContextModeRaw(const QString &raw)
{
    if (TypedDefaults *defaults = m_session ? m_session->windowParts().defaults : nullptr)
        defaults->setText(QString::fromLatin1(contextKey), raw);
    notifyAll();
}

AIWebSearchMode AIChatWindowModel::webSearchModeValue() const
{
    return AIWebSearchModes::fromRaw(webSearchModeRaw()).value_or(AIWebSearchMode::automatic);
}

AIChatContextMode AIChatWindowModel::contextModeValue() const
{
    return AIChatContextModes::fromRaw(contextModeRaw()).value_or(AIChatContextMode::automatic);
}

QString AIChatWindowModel::webSearchMode() const
{
    return AIWebSearchModes::rawValue(webSearchModeValue());
}

QString AIChatWindowModel::contextMode() const
{
    return AIChatContextModes::rawValue(contextModeValue());
}

QString AIChatWindowModel::webSearchTitle() const
{
    return AIWebSearchModes::title(webSearchModeValue());
}

QString AIChatWindowModel::webSearchSubtitle() const
{
    return AIWebSearchModes::subtitle(webSearchModeValue());
}

QString AIChatWindowModel::contextTitle() const
{
    return contextModeTitle(contextModeValue());
}

QString AIChatWindowModel::contextModeTitle(AIChatContextMode mode)
{
    switch (mode) {
    case AIChatContextMode::pureChat: return tr("Pure Chat");
    case AIChatContextMode::automatic: return tr("Smart Context");
    case AIChatContextMode::alwaysTasks: return tr("Always Tasks");
    }
    return {};
}

QString AIChatWindowModel::contextModeSubtitle(AIChatContextMode mode)
{
    switch (mode) {
    case AIChatContextMode::pureChat: return tr("Chat only without task JSON. Use /tasks to include on demand.");
    case AIChatContextMode::automatic:
        return tr("Automatically attaches saved tasks when you ask about tasks or subjects.");
    case AIChatContextMode::alwaysTasks: return tr("Always includes upcoming tasks and notes on every message.");
    }
    return {};
}

QVariantList AIChatWindowModel::webSearchModes() const
{
    QVariantList list;
    for (AIWebSearchMode mode : {AIWebSearchMode::off, AIWebSearchMode::automatic, AIWebSearchMode::always})
        list.append(QVariantMap{{QStringLiteral("raw"), AIWebSearchModes::rawValue(mode)},
                                {QStringLiteral("title"), AIWebSearchModes::title(mode)},
                                {QStringLiteral("subtitle"), AIWebSearchModes::subtitle(mode)},
                                {QStringLiteral("isDefault"), mode == AIWebSearchMode::automatic},
                                {QStringLiteral("selected"), mode == webSearchModeValue()}});
    return list;
}

QVariantList AIChatWindowModel::contextModes() const
{
    QVariantList list;
    for (AIChatContextMode mode : AIChatContextModes::all())
        list.append(QVariantMap{{QStringLiteral("raw"), AIChatContextModes::rawValue(mode)},
                                {QStringLiteral("title"), contextModeTitle(mode)},
                                {QStringLiteral("subtitle"), contextModeSubtitle(mode)},
                                {QStringLiteral("isDefault"), mode == AIChatContextMode::automatic},
                                {QStringLiteral("selected"), mode == contextModeValue()}});
    return list;
}

// MARK: - Model

namespace {
AIBackendStore::TitleParts titleParts(const AIChatSession *session, const LocalAIModelManager *manager)
{
    const AIBackendStore *store = session ? session->backendStore() : nullptr;
    if (!store)
        return {};
    return store->activeTitleParts(manager ? manager->modelForRequest(true) : std::nullopt);
}
} // namespace

QString AIChatWindowModel::modelName() const
{
    return titleParts(m_session, m_manager).name;
}

QString AIChatWindowModel::modelTag() const
{
    return titleParts(m_session, m_manager).tag;
}

bool AIChatWindowModel::backendReady() const
{
    return titleParts(m_session, m_manager).isReady;
}

QVariantList AIChatWindowModel::modelChoices() const
{
    const AIBackendStore *store = m_session ? m_session->backendStore() : nullptr;
    if (!store)
        return {};
    const AIActiveBackend active = store->activeBackend();
    const auto local = m_manager ? m_manager->modelForRequest(true) : std::nullopt;
    QVariantList list;
    list.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("local")},
                            {QStringLiteral("title"), local ? local->manifest.displayName : tr("Tindrel Mini (Local)")},
                            {QStringLiteral("subtitle"), local ? tr("On-Device Local Model") : tr("Not Installed")},
                            {QStringLiteral("selected"), active.kind == AIActiveBackend::Kind::localMLX}});
    // The stored reading, not a fresh one: choosing the row reads it again.
    const AppleFoundationModelEngine *engine = m_onDevice;
    const bool appleReady = store->appleAvailability() == AppleFoundationAvailability::available;
    list.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("apple")},
                            {QStringLiteral("title"), AppleFoundationModelEngine::displayName()},
                            {QStringLiteral("subtitle"), engine ? engine->availabilityDescription(store->appleAvailability())
                                                         : appleReady ? tr("No key required") : tr("Unavailable")},
                            {QStringLiteral("selected"), active.kind == AIActiveBackend::Kind::appleSiriLocal}});
    for (const AIExternalAPIProfile &profile : store->profiles()) {
        const bool selected = active == AIActiveBackend::externalAPI(profile.id);
        QVariantList models;
        for (const QString &model : AIExternalAPIPresets::suggestedModels(profile.preset))
            models.append(QVariantMap{{QStringLiteral("id"), model},
                                      {QStringLiteral("title"), AIExternalAPIPresets::modelTitle(profile.preset, model)},
                                      {QStringLiteral("highlighted"), selected && model == profile.requestModelID()}});
        QVariantList levels;
        if (profile.supportsThinking())
            for (AIExternalThinking level : AIExternalThinkingLevels::allCases())
                levels.append(QVariantMap{{QStringLiteral("id"), AIExternalThinkingLevels::id(level)},
                                          {QStringLiteral("title"), AIExternalThinkingLevels::title(level)},
                                          {QStringLiteral("highlighted"), selected && level == profile.effectiveThinking()}});
        list.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("profile")},
                                {QStringLiteral("id"), profile.id.toString(QUuid::WithoutBraces)},
                                {QStringLiteral("title"), profile.name},
                                {QStringLiteral("subtitle"), AIExternalAPIPresets::modelTitle(profile.preset, profile.requestModelID())},
                                {QStringLiteral("selected"), selected},
                                {QStringLiteral("models"), models},
                                {QStringLiteral("thinking"), levels},
                                {QStringLiteral("closesOnPick"), models.isEmpty() && levels.isEmpty()}});
    }
    return list;
}

void AIChatWindowModel::chooseBackend(const QString &kind, const QString &profileID)
{
    AIBackendStore *store = m_session ? m_session->backendStore() : nullptr;
    if (!store)
        return;
    if (kind == u"local")
        store->select(AIActiveBackend::localMLX());
    else if (kind == u"apple") {
        store->refreshAppleAvailability();
        store->select(AIActiveBackend::appleSiriLocal());
    } else
        store->select(AIActiveBackend::externalAPI(QUuid(profileID)));
}

void AIChatWindowModel::chooseProfileModel(const QString &profileID, const QString &model)
{
    if (AIBackendStore *store = m_session ? m_session->backendStore() : nullptr)
        store->updateProfileModel(QUuid(profileID), model);
}

void AIChatWindowModel::chooseProfileThinking(const QString &profileID, const QString &level)
{
    AIBackendStore *store = m_session ? m_session->backendStore() : nullptr;
    if (const auto thinking = AIExternalThinkingLevels::fromId(level); store && thinking)
        store->updateProfileThinking(QUuid(profileID), *thinking);
}

// MARK: - Drawer

void AIChatWindowModel::setDrawerSearch(const QString &text)
{
    if (m_drawerSearch == text)
        return;
    m_drawerSearch = text;
    // The search filters the drawer's lists; the open conversation stays as it is drawn.
    Q_EMIT changed();
    Q_EMIT conversationChanged();
    Q_EMIT tasksChanged();
}

QString AIChatWindowModel::drawerQuery() const
{
    return m_drawerSearch.trimmed().toLower();
}

QString AIChatWindowModel::displayedTitle(const AIChatThread &thread, const QString &placeholder) const
{
    return thread.title().value_or(placeholder);
}

QVariantList AIChatWindowModel::historyThreads() const
{
    QVariantList list;
    if (!m_session)
        return list;
    for (const AIChatThread &thread : m_session->threads())
        list.append(QVariantMap{{QStringLiteral("id"), thread.id.toString(QUuid::WithoutBraces)},
                                {QStringLiteral("title"), displayedTitle(thread, tr("Conversation"))}});
    return list;
}

QVariantList AIChatWindowModel::drawerThreads() const
{
    QVariantList list;
    if (!m_session)
        return list;
    const QString query = drawerQuery();
    for (const AIChatThread &thread : m_session->threads()) {
        if (!query.isEmpty()) {
            bool hit = thread.title().value_or(QString()).toLower().contains(query);
            for (qsizetype i = 0; !hit && i < thread.messages.size(); ++i)
                hit = thread.messages[i].text.toLower().contains(query);
            if (!hit)
                continue;
        }
        list.append(QVariantMap{{QStringLiteral("id"), thread.id.toString(QUuid::WithoutBraces)},
                                {QStringLiteral("title"), displayedTitle(thread, tr("New Chat"))},
                                {QStringLiteral("selected"), m_session->currentID() == thread.id},
                                {QStringLiteral("replying"), m_session->replyingTo() == thread.id}});
    }
    return list;
}

QString AIChatWindowModel::drawerEmptyText() const
{
    return drawerQuery().isEmpty() ? tr("No conversations yet") : tr("No matching chats");
}

QVariantList AIChatWindowModel::subjectGroups() const
{
    const QString query = drawerQuery();
    QStringList order;
    QHash<QString, QVariantList> groups;
    for (const AIPlanningTask &task : allIncompleteTasks()) {
        QString name = TindrelFormat::subjectDisplayName(task.subject);
        if (name.isEmpty())
            name = tr("General");
        if (!query.isEmpty() && !name.toLower().contains(query) && !task.title.toLower().contains(query))
            continue;
        if (!groups.contains(name))
            order.append(name);
        groups[name].append(taskEntry(task));
    }
    QVariantList list;
    for (qsizetype i = 0; i < std::min<qsizetype>(4, order.size()); ++i)
        list.append(QVariantMap{{QStringLiteral("subject"), order[i]}, {QStringLiteral("tasks"), groups[order[i]].mid(0, 4)}});
    return list;
}

// MARK: - Statistics

int AIChatWindowModel::displayedContextTokens() const
{
    const MLXLiveTelemetry *live = m_session ? m_session->windowParts().telemetry : nullptr;
    if (live && m_liveTrusted && replying() && live->contextTokens() >= 1)
        return int(live->contextTokens());
    if (m_contextEstimate)
        return *m_contextEstimate;
    const AIBackendStore *store = m_session ? m_session->backendStore() : nullptr;
    if (!store)
        return 0;
    const AIChatBudget budget = store->chatBudget();
    const qint64 draftBytes = utf8Size(m_draft);
    const qint64 historyBudget = std::max<qint64>(0, budget.promptByteLimit - draftBytes - 500);
    const AIChatThread *thread = m_session->current();
    qint64 sum = draftBytes;
    if (thread)
        for (const AIChatMessage &message : AIChatContext::compact(thread->messages, budget.historyTurnLimit, historyBudget).recent)
            sum += utf8Size(message.text);
    m_contextEstimate = sum == 0 ? 0 : int(std::max<qint64>(1, qint64(double(sum) / 2.2)));
    return *m_contextEstimate;
}

double AIChatWindowModel::displayedContextRatio() const
{
    const AIBackendStore *store = m_session ? m_session->backendStore() : nullptr;
    if (!store)
        return 0;
    const double ratio = double(displayedContextTokens()) / double(store->chatBudget().contextWindowTokens);
    if (std::isnan(ratio))
        return 0;
    return std::clamp(ratio, 0.0, 1.0);
}

QString AIChatWindowModel::ratioLevel() const
{
    const double ratio = displayedContextRatio();
    return ratio > 0.85 ? QStringLiteral("high") : ratio > 0.65 ? QStringLiteral("raised") : QStringLiteral("normal");
}

namespace {
std::optional<double> trustedSpeed(const MLXLiveTelemetry *live, bool trusted)
{
    return live && trusted ? live->tokensPerSecond() : std::nullopt;
}
} // namespace

bool AIChatWindowModel::waitingForSpeed() const
{
    const MLXLiveTelemetry *live = m_session ? m_session->windowParts().telemetry : nullptr;
    return replying() && !trustedSpeed(live, m_liveTrusted);
}

QString AIChatWindowModel::pillText() const
{
    const MLXLiveTelemetry *live = m_session ? m_session->windowParts().telemetry : nullptr;
    if (replying()) {
        if (const auto speed = trustedSpeed(live, m_liveTrusted))
            return QString::asprintf("%.1f tok/s", *speed);
        return tr("Generating…");
    }
    return QString::number(std::round(displayedContextRatio() * 100), 'f', 0) + u'%';
}

QVariantList AIChatWindowModel::statisticsRows() const
{
    const MLXLiveTelemetry *live = m_session ? m_session->windowParts().telemetry : nullptr;
    const AIBackendStore *store = m_session ? m_session->backendStore() : nullptr;
    QVariantList rows;
    const auto row = [&rows](const QString &label, const QString &value) {
        rows.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
    };
    const qint64 window = store ? store->chatBudget().contextWindowTokens : 0;
    row(tr("Context Window"), QStringLiteral("%1 / %2 tok").arg(grouped(displayedContextTokens()), grouped(window)));
    const bool liveNow = replying() && m_liveTrusted && live;
    if (const auto speed = trustedSpeed(live, m_liveTrusted); speed && replying())
        row(tr("Generation Speed"), QString::asprintf("%.1f tok/s", *speed));
    if (liveNow && live->firstTokenSeconds())
        row(tr("First Token Latency"), QString::asprintf("%.2f s", *live->firstTokenSeconds()));
    if (liveNow && live->outputTokens() >= 1)
        row(tr("Last Reply Tokens"), tr("%1 tokens").arg(live->outputTokens()));
    if (liveNow && store && store->activeBackend().kind == AIActiveBackend::Kind::localMLX && live->peakMemoryBytes() >= 1)
        row(tr("Peak Local Model Memory"), QLocale().formattedDataSize(live->peakMemoryBytes(), 1, QLocale::DataSizeTraditionalFormat));
    row(tr("Open Tasks", "the popover row: every open task, beside the context mode"), QStringLiteral("%1 · %2").arg(incompleteTaskCount()).arg(contextTitle()));
    return rows;
}

QVariantList AIChatWindowModel::statisticsTasks() const
{
    QVariantList list;
    const QList<AIPlanningTask> tasks = allIncompleteTasks();
    for (qsizetype i = 0; i < std::min<qsizetype>(6, tasks.size()); ++i) {
        QVariantMap entry = taskEntry(tasks[i]);
        const std::optional<Date> date = tasks[i].deadline ? tasks[i].deadline : tasks[i].plannedDate;
        // In the interface's language as it is now ("5月11日"), not as it was at the first date shown.
        entry.insert(QStringLiteral("date"), date ? TindrelFormat::skeletonDate(*date, "MMMd", TindrelLocalization::preferredLocale(), QTimeZone::systemTimeZone()) : QString());
        list.append(entry);
    }
    return list;
}
