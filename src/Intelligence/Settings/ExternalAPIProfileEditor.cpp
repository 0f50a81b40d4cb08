#include "Intelligence/Settings/ExternalAPIProfileEditor.h"

#include "Intelligence/Core/AIAPIKeychain.h"
#include "Intelligence/Core/AIBackendStore.h"
#include "Intelligence/Core/AIText.h"
#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Intelligence/Models/CompletionSignal.h"

ExternalAPIProfileEditor::ExternalAPIProfileEditor(QObject *parent) : QObject(parent)
{
    start(std::nullopt, QString());
}

void ExternalAPIProfileEditor::setServices(IntelligenceSettingsServices *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT changed();
}

void ExternalAPIProfileEditor::setExistingID(const QString &id)
{
    AIBackendStore *store = m_services ? m_services->parts().backends : nullptr;
    if (!store || id.isEmpty())
        return;
    const QUuid uuid(id);
    for (const AIExternalAPIProfile &p : store->profiles())
        if (p.id == uuid)
            start(p, store->apiKey(uuid).value_or(QString()));
}

void ExternalAPIProfileEditor::start(const std::optional<AIExternalAPIProfile> &existing, const QString &initialKey)
{
    m_existing = existing;
    if (existing) {
        m_preset = existing->preset;
        m_name = existing->name;
        m_baseURL = existing->baseURL;
        m_modelName = existing->requestModelID();
        m_thinking = existing->effectiveThinking();
        m_contextWindow = existing->contextWindow;
    } else {
        m_preset = AIExternalAPIPreset::deepSeek;
        fillFromPreset();
    }
    m_apiKey = initialKey;
    m_usesProxy = existing ? existing->usesProxy : true;
    m_activateOnSave = true;
    m_testing = false;
    m_testStatus.reset();
    m_failedTest.reset();
    m_asksToActivate = false;
    Q_EMIT changed();
}

// A preset's name in the interface's language where it has one in each: an English interface
// never shows "本机" or "兼容", a Chinese one keeps the names as its services write them.
QString ExternalAPIProfileEditor::presetTitle(AIExternalAPIPreset preset)
{
    switch (preset) {
    case AIExternalAPIPreset::qwen: return AIText::pick("Qwen (Alibaba Cloud)", "通义千问 (Qwen)");
    case AIExternalAPIPreset::zhipu: return AIText::pick("Zhipu GLM (Z.AI)", "智谱 GLM (Z.AI)");
    case AIExternalAPIPreset::ollama: return AIText::pick("Ollama (This Computer)", "Ollama (本机)");
    case AIExternalAPIPreset::custom: return AIText::pick("OpenAI-Compatible API", "OpenAI 兼容 API");
    default: return AIExternalAPIPresets::displayName(preset);
    }
}

QStringList ExternalAPIProfileEditor::presetNames()
{
    QStringList names;
    for (AIExternalAPIPreset preset : AIExternalAPIPresets::allCases())
        names.append(presetTitle(preset));
    return names;
}

int ExternalAPIProfileEditor::presetIndex() const
{
    return int(AIExternalAPIPresets::allCases().indexOf(m_preset));
}

void ExternalAPIProfileEditor::choosePreset(int index)
{
    const QList<AIExternalAPIPreset> all = AIExternalAPIPresets::allCases();
    if (index < 0 || index >= all.size() || all[index] == m_preset)
        return;
    m_preset = all[index];
    if (!m_existing)
        fillFromPreset();
    Q_EMIT changed();
}

void ExternalAPIProfileEditor::fillFromPreset()
{
    m_name = presetTitle(m_preset);
    m_baseURL = AIExternalAPIPresets::defaultBaseURL(m_preset);
    m_modelName = AIExternalAPIPresets::defaultModel(m_preset);
    m_thinking = AIExternalThinking::off;
    m_contextWindow.reset();
}

void ExternalAPIProfileEditor::setThinking(const QString &id)
{
    if (const std::optional<AIExternalThinking> level = AIExternalThinkingLevels::fromId(id))
        set(m_thinking, *level);
}

void ExternalAPIProfileEditor::setContextWindow(const QVariant &tokens)
{
    bool ok = false;
    const qint64 value = tokens.toLongLong(&ok);
    set(m_contextWindow, tokens.isValid() && !tokens.isNull() && ok && value > 0 ? std::optional(value) : std::nullopt);
}

bool ExternalAPIProfileEditor::fieldsComplete() const
{
    if (!OpenAICompatibleClient::endpointURL(m_baseURL))
        return false;
    if (m_modelName.trimmed().isEmpty())
        return false;
    return keyOptional() || !m_apiKey.trimmed().isEmpty();
}

bool ExternalAPIProfileEditor::sendsKeyInTheClear() const
{
    const std::optional<QUrl> endpoint = OpenAICompatibleClient::endpointURL(m_baseURL);
    return endpoint && endpoint->scheme().compare(u"http", Qt::CaseInsensitive) == 0
           && !OpenAICompatibleClient::isLoopbackHost(endpoint->host()) && !m_apiKey.trimmed().isEmpty();
}

bool ExternalAPIProfileEditor::canSave() const
{
    return fieldsComplete() && !sendsKeyInTheClear() && AIAPIKeychain::isUsableKey(m_apiKey);
}

QString ExternalAPIProfileEditor::blockedReason() const
{
    if (!AIAPIKeychain::isUsableKey(m_apiKey))
        return tr("The key holds a line break or another control character. Paste the key alone.");
    if (sendsKeyInTheClear())
        return tr("A key would travel unencrypted over plain http. Use an https address, or this computer's own server.");
    if (m_saveError)
        return tr("The key could not be stored, so nothing was saved: %1").arg(*m_saveError);
    return {};
}

AIExternalAPIProfile ExternalAPIProfileEditor::draftProfile() const
{
    AIExternalAPIProfile p;
    p.id = m_existing ? m_existing->id : m_newID;
    p.preset = m_preset;
    const QString name = m_name.trimmed();
    p.name = name.isEmpty() ? presetTitle(m_preset) : name;
    p.baseURL = m_baseURL.trimmed();
    p.modelName = m_modelName.trimmed();
    p.usesProxy = m_usesProxy;
    p.thinking = m_thinking;
    p.contextWindow = m_contextWindow;
    return p;
}

QVariantMap ExternalAPIProfileEditor::draftMap() const
{
    const AIExternalAPIProfile p = draftProfile();
    return QVariantMap{{QStringLiteral("preset"), AIExternalAPIPresets::id(p.preset)},
                       {QStringLiteral("name"), p.name},
                       {QStringLiteral("baseURL"), p.baseURL},
                       {QStringLiteral("modelName"), p.modelName},
                       {QStringLiteral("requestModelID"), p.requestModelID()},
                       {QStringLiteral("suggestedModels"), AIExternalAPIPresets::suggestedModels(p.preset)},
                       {QStringLiteral("supportsThinking"), p.supportsThinking()},
                       {QStringLiteral("knownContextWindow"), p.knownContextWindow()}};
}

bool ExternalAPIProfileEditor::testFailedForDraft() const
{
    return m_failedTest && m_failedTest->profile == draftProfile() && m_failedTest->key == m_apiKey;
}

QString ExternalAPIProfileEditor::activationQuestion() const
{
    if (!m_asksToActivate || !m_failedTest)
        return {};
    return tr("The connection test of “%1” failed: %2\nUse it for the assistant anyway?")
        .arg(draftProfile().name, m_failedTest->failure);
}

void ExternalAPIProfileEditor::save()
{
    if (!canSave() || m_asksToActivate)
        return;
    if (m_activateOnSave && testFailedForDraft()) {
        m_asksToActivate = true;
        Q_EMIT changed();
        return;
    }
    store(m_activateOnSave);
}

void ExternalAPIProfileEditor::answerActivation(bool activate, bool keepEditing)
{
    if (!m_asksToActivate)
        return;
    m_asksToActivate = false;
    Q_EMIT changed();
    if (!keepEditing)
        store(activate);
}

void ExternalAPIProfileEditor::store(bool activate)
{
    AIBackendStore *store = m_services ? m_services->parts().backends : nullptr;
    if (!store || !canSave())
        return;
    const AIExternalAPIProfile profile = draftProfile();
    m_saveError.reset();
    QPointer<ExternalAPIProfileEditor> self(this);
    QPointer<AIBackendStore> guardedStore(store);
    whenDone(store->upsert(profile, m_apiKey), [self, guardedStore, profile, activate](const Result<void> &stored) {
        // A refused key stores nothing: the sheet stays open and says why, so nothing is lost.
        if (!stored) {
            if (self) {
                self->m_saveError = stored.error();
                Q_EMIT self->changed();
            }
            return;
        }
        if (guardedStore && activate)
            guardedStore->select(AIActiveBackend::externalAPI(profile.id));
        if (self) {
            if (self->isNew())
                self->m_newID = QUuid::createUuid();
            Q_EMIT self->saved();
        }
    });
}

void ExternalAPIProfileEditor::test()
{
    const OpenAICompatibleClient *remote = m_services ? m_services->parts().remote : nullptr;
    if (!remote || !canSave() || m_testing)
        return;
    m_testing = true;
    m_testStatus.reset();
    Q_EMIT changed();
    QPointer<ExternalAPIProfileEditor> self(this);
    m_failedTest.reset();
    const AIExternalAPIProfile tested = draftProfile();
    const QString testedKey = m_apiKey;
    whenDone(remote->testConnection(tested, testedKey), [self, tested, testedKey](const Result<QString, AIError> &result) {
        if (!self)
            return;
        self->m_testing = false;
        if (!result)
            self->m_failedTest = TestedValues{tested, testedKey, result.error().description()};
        self->m_testStatus = result ? QStringLiteral("\u2713 %1 (%2)").arg(tr("Connection succeeded"), *result)
                                    : QStringLiteral("\u2717 ") + result.error().description();
        Q_EMIT self->changed();
    });
}

#include "moc_ExternalAPIProfileEditor.cpp"
