#include "Intelligence/Core/AIBackendStore.h"

#include "Intelligence/Core/AIText.h"
#include "Intelligence/Core/AIAPIKeychain.h"
#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Intelligence/Core/AILog.h"
#include "Platform/Log.h"
#include "Platform/TypedDefaults.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace {
using namespace AIText;

QString trimmedKeepingLineBreaks(const QString &text)
{
    qsizetype start = 0, end = text.size();
    auto blank = [](QChar c) { return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r'); };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}
} // namespace

AIBackendStore::AIBackendStore(TypedDefaults *defaults, AIAPIKeychain *keychain, const AppleFoundationModelEngine *appleEngine,
                               QObject *parent)
    : QObject(parent), m_defaults(defaults), m_keychain(keychain), m_appleEngine(appleEngine)
{
    load();
    refreshAppleAvailability();
}

void AIBackendStore::load()
{
    const auto stored = m_defaults->bytes(QString::fromLatin1(profilesKey));
    if (stored.value) {
        const QJsonDocument doc = QJsonDocument::fromJson(*stored.value);
        QList<AIExternalAPIProfile> loaded;
        // One unreadable profile is skipped, not a reason to forget every other profile and orphan its key.
        for (const QJsonValue &item : doc.array()) {
            auto profile = AIExternalAPIProfile::fromJson(item);
            if (profile)
                loaded.append(*profile);
            else
                logFailure(lcIntelligence(), QStringLiteral("read a stored remote profile"), profile.error());
        }
        m_profiles = loaded;
    }
    const auto active = m_defaults->bytes(QString::fromLatin1(activeBackendKey));
    if (active.value) {
        auto backend = AIActiveBackend::fromJson(QJsonDocument::fromJson(*active.value).object());
        if (backend) {
            if (backend->kind == AIActiveBackend::Kind::externalAPI && !profile(backend->profileID))
                return;
            m_activeBackend = backend->kind == AIActiveBackend::Kind::appleChinaMainland ? AIActiveBackend::appleSiriLocal()
                                                                                          : *backend;
        }
    }
}

void AIBackendStore::save()
{
    QJsonArray array;
    for (const AIExternalAPIProfile &p : m_profiles)
        array.append(p.toJson());
    m_defaults->setBytes(QString::fromLatin1(profilesKey), QJsonDocument(array).toJson(QJsonDocument::Compact));
    m_defaults->setBytes(QString::fromLatin1(activeBackendKey),
                         QJsonDocument(m_activeBackend.toJson()).toJson(QJsonDocument::Compact));
    if (auto synced = m_defaults->sync(); !synced)
        logFailure(lcIntelligence(), QStringLiteral("save the AI back-end settings"), synced.error());
}

QCoro::Task<void> AIBackendStore::loadKeys()
{
    QStringList accounts;
    for (const AIExternalAPIProfile &p : m_profiles)
        accounts.append(p.account());
    co_await m_keychain->preload(accounts);
}

void AIBackendStore::setActive(const AIActiveBackend &backend)
{
    if (m_activeBackend == backend)
        return;
    m_activeBackend = backend;
    emit activeBackendChanged();
}

void AIBackendStore::setProfiles(QList<AIExternalAPIProfile> profiles)
{
    if (m_profiles == profiles)
        return;
    m_profiles = std::move(profiles);
    emit profilesChanged();
}

const AIExternalAPIProfile *AIBackendStore::profile(const QUuid &id) const
{
    for (const AIExternalAPIProfile &p : m_profiles)
        if (p.id == id)
            return &p;
    return nullptr;
}

void AIBackendStore::refreshAppleAvailability()
{
    const AppleFoundationAvailability now = m_appleEngine->availability();
    if (now == m_appleAvailability)
        return;
    m_appleAvailability = now;
    emit appleAvailabilityChanged();
}

void AIBackendStore::select(const AIActiveBackend &backend)
{
    if (backend.kind == AIActiveBackend::Kind::externalAPI && !profile(backend.profileID))
        setActive(AIActiveBackend::localMLX());
    else if (backend.kind == AIActiveBackend::Kind::appleChinaMainland)
        setActive(AIActiveBackend::appleSiriLocal());
    else
        setActive(backend);
    save();
}

QCoro::Task<Result<void>> AIBackendStore::upsert(AIExternalAPIProfile profile, std::optional<QString> apiKey)
{
    // The key first: a key the keyring refuses leaves the profiles as they were, not a profile
    // that would later fail for want of its key.
    if (apiKey) {
        auto stored = co_await m_keychain->save(*apiKey, profile.account());
        if (!stored)
            co_return stored;
    }
    QList<AIExternalAPIProfile> next = m_profiles;
    auto it = std::find_if(next.begin(), next.end(), [&](const AIExternalAPIProfile &p) { return p.id == profile.id; });
    if (it != next.end())
        *it = profile;
    else
        next.append(profile);
    setProfiles(std::move(next));
    save();
    co_return {};
}

QCoro::Task<void> AIBackendStore::remove(QUuid id)
{
    QList<AIExternalAPIProfile> next = m_profiles;
    next.removeIf([&](const AIExternalAPIProfile &p) { return p.id == id; });
    setProfiles(std::move(next));
    if (m_activeBackend.kind == AIActiveBackend::Kind::externalAPI && m_activeBackend.profileID == id)
        setActive(AIActiveBackend::localMLX());
    save();
    const QString account = id.toString(QUuid::WithoutBraces).toUpper();
    (void)co_await m_keychain->remove(account);
}

void AIBackendStore::updateProfileModel(const QUuid &id, const QString &modelName)
{
    const QString trimmed = modelName.trimmed();
    if (!profile(id) || trimmed.isEmpty())
        return;
    QList<AIExternalAPIProfile> next = m_profiles;
    for (AIExternalAPIProfile &p : next) {
        if (p.id == id) {
            p.modelName = trimmed;
            break;
        }
    }
    setProfiles(std::move(next));
    setActive(AIActiveBackend::externalAPI(id));
    save();
}

void AIBackendStore::updateProfileThinking(const QUuid &id, AIExternalThinking thinking)
{
    if (!profile(id))
        return;
    QList<AIExternalAPIProfile> next = m_profiles;
    for (AIExternalAPIProfile &p : next) {
        if (p.id == id) {
            p.thinking = thinking;
            break;
        }
    }
    setProfiles(std::move(next));
    setActive(AIActiveBackend::externalAPI(id));
    save();
}

std::optional<QString> AIBackendStore::apiKey(const QUuid &id) const
{
    return m_keychain->load(id.toString(QUuid::WithoutBraces).toUpper());
}

std::optional<AIExternalAPIProfile> AIBackendStore::activeExternalProfile() const
{
    if (m_activeBackend.kind != AIActiveBackend::Kind::externalAPI)
        return std::nullopt;
    const AIExternalAPIProfile *p = profile(m_activeBackend.profileID);
    return p ? std::optional(*p) : std::nullopt;
}

std::optional<QString> AIBackendStore::remoteDestination() const
{
    const std::optional<AIExternalAPIProfile> active = activeExternalProfile();
    if (!active)
        return std::nullopt;
    const std::optional<QUrl> endpoint = OpenAICompatibleClient::endpointURL(active->baseURL);
    const QString host = endpoint ? endpoint->host() : QString();
    if (!host.isEmpty() && OpenAICompatibleClient::isLoopbackHost(host))
        return std::nullopt;
    return QStringLiteral("%1 (%2)").arg(active->name, host.isEmpty() ? active->baseURL.trimmed() : host);
}

AIChatBudget AIBackendStore::chatBudget() const
{
    switch (m_activeBackend.kind) {
    case AIActiveBackend::Kind::localMLX:
        return {4096, 4000, 11000, 8, 448};
    case AIActiveBackend::Kind::appleSiriLocal:
    case AIActiveBackend::Kind::appleChinaMainland:
        return AIChatBudget::apple(m_appleEngine->contextWindowTokens().value_or(AppleFoundationModelEngine::fallbackContextWindow));
    case AIActiveBackend::Kind::externalAPI: {
        const auto p = activeExternalProfile();
        return AIChatBudget::external(p ? p->knownContextWindow() : 16384);
    }
    }
    return {};
}

AIBackendStore::TitleParts AIBackendStore::activeTitleParts(const std::optional<InstalledAIModel> &installedLocal) const
{
    switch (m_activeBackend.kind) {
    case AIActiveBackend::Kind::appleSiriLocal:
    case AIActiveBackend::Kind::appleChinaMainland: {
        const bool available = m_appleAvailability == AppleFoundationAvailability::available;
        return {AppleFoundationModelEngine::displayName(),
                available ? pick("No key required", "无需密钥") : pick("Unavailable", "不可用"), available};
    }
    case AIActiveBackend::Kind::localMLX: {
        if (!installedLocal)
            return {QStringLiteral("Tindrel Mini"), pick("Not Installed", "未安装"), false};
        const QString d = installedLocal->manifest.displayName;
        const qsizetype open = d.indexOf(QLatin1Char('(')), close = d.lastIndexOf(QLatin1Char(')'));
        if (open >= 0 && close >= 0 && open < close)
            return {trimmedKeepingLineBreaks(d.left(open)), trimmedKeepingLineBreaks(d.mid(open + 1, close - open - 1)), true};
        return {d, installedLocal->manifest.parameterCount, true};
    }
    case AIActiveBackend::Kind::externalAPI:
        if (const auto p = activeExternalProfile())
            return {p->name, AIExternalAPIPresets::modelTitle(p->preset, p->requestModelID()), true};
        return {pick("External API", "外部模型"), pick("Not Found", "未配置"), false};
    }
    return {};
}

#include "moc_AIBackendStore.cpp"
