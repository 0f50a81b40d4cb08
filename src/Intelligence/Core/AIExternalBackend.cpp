#include "Intelligence/Core/AIExternalBackend.h"

#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QUrl>

#include <algorithm>

using P = AIExternalAPIPreset;

namespace {
struct PresetRow
{
    P preset;
    const char *id;
    const char *displayName;
    const char *baseURL;
    const char *defaultModel;
    std::initializer_list<const char *> suggested;
    AIProviderKind kind;
    bool requiresKey;
};

const std::array<PresetRow, 7> &rows()
{
    static const std::array<PresetRow, 7> table{{
        {P::deepSeek, "deepSeek", "DeepSeek", "https://api.deepseek.com/v1", "deepseek-flash",
         {"deepseek-chat", "deepseek-reasoner", "deepseek-flash", "deepseek-v4-pro"}, AIProviderKind::deepSeek, true},
        {P::openAI, "openAI", "OpenAI (GPT)", "https://api.openai.com/v1", "gpt-4o-mini",
         {"gpt-4o-mini", "gpt-4o", "gpt-4.1-mini", "gpt-4.1", "o3-mini"}, AIProviderKind::openAI, true},
        {P::qwen, "qwen", "通义千问 (Qwen)", "https://dashscope.aliyuncs.com/compatible-mode/v1", "qwen-plus",
         {"qwen-plus", "qwen-turbo", "qwen-max", "qwq-plus"}, AIProviderKind::qwen, true},
        {P::kimi, "kimi", "Kimi (Moonshot)", "https://api.moonshot.cn/v1", "moonshot-v1-8k",
         {"kimi-k2-0711-preview", "moonshot-v1-8k", "moonshot-v1-32k"}, AIProviderKind::kimi, true},
        {P::zhipu, "zhipu", "智谱 GLM (Z.AI)", "https://open.bigmodel.cn/api/paas/v4", "glm-4-flash",
         {"glm-4-flash", "glm-4-plus", "glm-z1-flash"}, AIProviderKind::zai, true},
        {P::ollama, "ollama", "Ollama (本机)", "http://127.0.0.1:11434/v1", "qwen2.5:7b",
         {"qwen2.5:7b", "qwen3:4b", "llama3.2"}, AIProviderKind::custom, false},
        {P::custom, "custom", "OpenAI 兼容 API", "https://api.openai.com/v1", "gpt-4o-mini", {}, AIProviderKind::custom,
         true},
    }};
    return table;
}

const PresetRow &row(P preset) { return rows()[size_t(preset)]; }

constexpr std::array<std::pair<AIExternalThinking, const char *>, 4> kThinking{
    {{AIExternalThinking::off, "off"},
     {AIExternalThinking::low, "low"},
     {AIExternalThinking::high, "high"},
     {AIExternalThinking::max, "max"}}};
} // namespace

QList<P> AIExternalAPIPresets::allCases()
{
    QList<P> out;
    for (const PresetRow &r : rows())
        out.append(r.preset);
    return out;
}
QString AIExternalAPIPresets::id(P preset) { return QString::fromLatin1(row(preset).id); }
std::optional<P> AIExternalAPIPresets::fromId(const QString &raw)
{
    for (const PresetRow &r : rows())
        if (raw == QLatin1String(r.id))
            return r.preset;
    return std::nullopt;
}
QString AIExternalAPIPresets::displayName(P preset) { return QString::fromUtf8(row(preset).displayName); }
QString AIExternalAPIPresets::defaultBaseURL(P preset) { return QString::fromLatin1(row(preset).baseURL); }
QString AIExternalAPIPresets::defaultModel(P preset) { return QString::fromLatin1(row(preset).defaultModel); }
QStringList AIExternalAPIPresets::suggestedModels(P preset)
{
    QStringList out;
    for (const char *m : row(preset).suggested)
        out.append(QString::fromLatin1(m));
    return out;
}
AIProviderKind AIExternalAPIPresets::providerKind(P preset) { return row(preset).kind; }
bool AIExternalAPIPresets::requiresAPIKey(P preset) { return row(preset).requiresKey; }

QString AIExternalAPIPresets::modelTitle(P preset, const QString &model)
{
    if (preset != P::deepSeek)
        return model;
    static const QHash<QString, QString> titles{{QStringLiteral("deepseek-chat"), QStringLiteral("DeepSeek Chat")},
                                                {QStringLiteral("deepseek-reasoner"), QStringLiteral("DeepSeek Reasoner")},
                                                {QStringLiteral("deepseek-flash"), QStringLiteral("DeepSeek V4.1 Flash")},
                                                {QStringLiteral("deepseek-v4-pro"), QStringLiteral("DeepSeek V4 Pro")}};
    return titles.value(model, model);
}

QString AIExternalAPIPresets::officialDeepSeekHost()
{
    return QUrl(defaultBaseURL(P::deepSeek)).host().toLower();
}

QList<AIExternalThinking> AIExternalThinkingLevels::allCases()
{
    return {AIExternalThinking::off, AIExternalThinking::low, AIExternalThinking::high, AIExternalThinking::max};
}
QString AIExternalThinkingLevels::id(AIExternalThinking level) { return QString::fromLatin1(kThinking[size_t(level)].second); }
std::optional<AIExternalThinking> AIExternalThinkingLevels::fromId(const QString &raw)
{
    for (const auto &[level, text] : kThinking)
        if (raw == QLatin1String(text))
            return level;
    return std::nullopt;
}
QString AIExternalThinkingLevels::title(AIExternalThinking level)
{
    switch (level) {
    case AIExternalThinking::off:
        return TindrelBilingualText::pick(QStringLiteral("Off"), QString::fromUtf8("关闭"));
    case AIExternalThinking::low:
        return TindrelBilingualText::pick(QStringLiteral("Low"), QString::fromUtf8("低"));
    case AIExternalThinking::high:
        return TindrelBilingualText::pick(QStringLiteral("High"), QString::fromUtf8("高"));
    case AIExternalThinking::max:
        return TindrelBilingualText::pick(QStringLiteral("Maximum"), QString::fromUtf8("最高"));
    }
    return {};
}

QString AIExternalAPIProfile::requestModelID() const
{
    const QString trimmed = modelName.trimmed();
    return trimmed.isEmpty() ? AIExternalAPIPresets::defaultModel(preset) : trimmed;
}

bool AIExternalAPIProfile::isOfficialDeepSeek() const
{
    if (preset != P::deepSeek)
        return false;
    const auto url = OpenAICompatibleClient::endpointURL(baseURL);
    return url && url->host().toLower() == AIExternalAPIPresets::officialDeepSeekHost();
}

bool AIExternalAPIProfile::supportsThinking() const
{
    const QString m = requestModelID().toLower();
    switch (preset) {
    case P::openAI:
        return m.startsWith(QLatin1String("o1")) || m.startsWith(QLatin1String("o3")) || m.startsWith(QLatin1String("o4"))
            || m.startsWith(QLatin1String("gpt-5"));
    case P::ollama:
        return m.contains(QLatin1String("qwen3")) || m.contains(QLatin1String("r1")) || m.contains(QLatin1String("think"));
    default:
        return true;
    }
}

AIExternalThinking AIExternalAPIProfile::effectiveThinking() const
{
    if (thinking)
        return *thinking;
    const QString m = requestModelID().toLower();
    if (m.contains(QLatin1String("reasoner")) || m.contains(QLatin1String("r1")) || m.startsWith(QLatin1String("o3"))
        || m.startsWith(QLatin1String("o4")))
        return AIExternalThinking::high;
    return AIExternalThinking::off;
}

qint64 AIExternalAPIProfile::knownContextWindow() const
{
    if (contextWindow)
        return std::clamp<qint64>(*contextWindow, 2048, 1048576);
    const bool official = isOfficialDeepSeek();
    const QString request = requestModelID();
    if (official && (request == QLatin1String("deepseek-flash") || request == QLatin1String("deepseek-v4-pro")))
        return 1048576;
    if (official)
        return 128000;
    if (preset == P::openAI && (modelName == QLatin1String("gpt-4o-mini") || modelName == QLatin1String("gpt-4o")))
        return 128000;
    if (preset == P::openAI && modelName.startsWith(QLatin1String("gpt-4.1")))
        return 1047576;
    if (modelName == QLatin1String("moonshot-v1-8k"))
        return 8192;
    if (modelName == QLatin1String("moonshot-v1-32k"))
        return 32768;
    return 16384;
}

QJsonObject AIExternalAPIProfile::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), account()},
                  {QStringLiteral("preset"), AIExternalAPIPresets::id(preset)},
                  {QStringLiteral("name"), name},
                  {QStringLiteral("baseURL"), baseURL},
                  {QStringLiteral("modelName"), modelName},
                  {QStringLiteral("usesProxy"), usesProxy}};
    if (thinking)
        o.insert(QStringLiteral("thinking"), AIExternalThinkingLevels::id(*thinking));
    if (contextWindow)
        o.insert(QStringLiteral("contextWindow"), *contextWindow);
    return o;
}

Result<AIExternalAPIProfile> AIExternalAPIProfile::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return Failure{QStringLiteral("a profile is not an object")};
    const QJsonObject o = value.toObject();
    auto string = [&](const char *key) -> std::optional<QString> {
        const QJsonValue v = o.value(QLatin1String(key));
        return v.isString() ? std::optional(v.toString()) : std::nullopt;
    };
    AIExternalAPIProfile p;
    const auto id = string("id");
    if (!id || (p.id = QUuid::fromString(*id)).isNull())
        return Failure{QStringLiteral("the profile's \"id\" is missing or not a UUID")};
    const auto preset = string("preset");
    const auto presetValue = preset ? AIExternalAPIPresets::fromId(*preset) : std::nullopt;
    if (!presetValue)
        return Failure{QStringLiteral("the profile's \"preset\" is missing or unknown")};
    p.preset = *presetValue;
    for (auto [key, field] : {std::pair{"name", &p.name}, std::pair{"baseURL", &p.baseURL},
                              std::pair{"modelName", &p.modelName}}) {
        const auto v = string(key);
        if (!v)
            return Failure{QStringLiteral("the profile's \"%1\" is missing or not text").arg(QLatin1String(key))};
        *field = *v;
    }
    const QJsonValue proxy = o.value(QLatin1String("usesProxy"));
    if (!proxy.isBool())
        return Failure{QStringLiteral("the profile's \"usesProxy\" is missing or not a Boolean")};
    p.usesProxy = proxy.toBool();
    const QJsonValue thinking = o.value(QLatin1String("thinking"));
    if (!thinking.isUndefined() && !thinking.isNull()) {
        const auto level = thinking.isString() ? AIExternalThinkingLevels::fromId(thinking.toString()) : std::nullopt;
        if (!level)
            return Failure{QStringLiteral("the profile's \"thinking\" is unknown")};
        p.thinking = level;
    }
    const QJsonValue window = o.value(QLatin1String("contextWindow"));
    if (!window.isUndefined() && !window.isNull()) {
        const double n = window.toDouble(0.5);
        if (!window.isDouble() || n != double(qint64(n)))
            return Failure{QStringLiteral("the profile's \"contextWindow\" is not a whole number")};
        p.contextWindow = qint64(n);
    }
    return p;
}

QJsonObject AIActiveBackend::toJson() const
{
    switch (kind) {
    case Kind::localMLX:
        return {{QStringLiteral("localMLX"), QJsonObject()}};
    case Kind::appleSiriLocal:
        return {{QStringLiteral("appleSiriLocal"), QJsonObject()}};
    case Kind::appleChinaMainland:
        return {{QStringLiteral("appleChinaMainland"), QJsonObject()}};
    case Kind::externalAPI:
        return {{QStringLiteral("externalAPI"),
                 QJsonObject{{QStringLiteral("_0"), profileID.toString(QUuid::WithoutBraces).toUpper()}}}};
    }
    return {};
}

Result<AIActiveBackend> AIActiveBackend::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return Failure{QStringLiteral("the active back-end is not an object")};
    const QJsonObject o = value.toObject();
    if (o.size() != 1)
        return Failure{QStringLiteral("Invalid number of keys found, expected one.")};
    const QString key = o.begin().key();
    const QJsonValue payload = o.begin().value();
    if (!payload.isObject())
        return Failure{QStringLiteral("the active back-end's value is not an object")};
    if (key == QLatin1String("localMLX"))
        return localMLX();
    if (key == QLatin1String("appleSiriLocal"))
        return appleSiriLocal();
    if (key == QLatin1String("appleChinaMainland"))
        return appleChinaMainland();
    if (key == QLatin1String("externalAPI")) {
        const QJsonValue id = payload.toObject().value(QLatin1String("_0"));
        const QUuid uuid = id.isString() ? QUuid::fromString(id.toString()) : QUuid();
        if (uuid.isNull())
            return Failure{QStringLiteral("the external back-end's identifier is missing or malformed")};
        return externalAPI(uuid);
    }
    return Failure{QStringLiteral("unknown back-end \"%1\"").arg(key)};
}
