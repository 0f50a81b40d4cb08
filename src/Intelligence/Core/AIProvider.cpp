#include "Intelligence/Core/AIProvider.h"

#include <QtCore/QJsonArray>

#include <array>

namespace {
constexpr std::array kProviderKinds{
    std::pair{AIProviderKind::local, "local"},       std::pair{AIProviderKind::appleFoundation, "appleFoundation"},
    std::pair{AIProviderKind::appleChinaAI, "appleChinaAI"}, std::pair{AIProviderKind::openAI, "openAI"},
    std::pair{AIProviderKind::kimi, "kimi"},         std::pair{AIProviderKind::zai, "zai"},
    std::pair{AIProviderKind::qwen, "qwen"},         std::pair{AIProviderKind::deepSeek, "deepSeek"},
    std::pair{AIProviderKind::custom, "custom"},
};
constexpr std::array kSamplingProfiles{
    std::pair{AISamplingProfile::greedy, "greedy"},
    std::pair{AISamplingProfile::conversational, "conversational"},
    std::pair{AISamplingProfile::qwenNonThinking, "qwenNonThinking"},
};

template<class Table, class E>
QString rawOf(const Table &table, E value)
{
    for (const auto &[e, raw] : table)
        if (e == value)
            return QString::fromLatin1(raw);
    return {};
}
template<class Table>
auto fromRaw(const Table &table, const QString &raw) -> std::optional<typename Table::value_type::first_type>
{
    for (const auto &[e, text] : table)
        if (raw == QLatin1String(text))
            return e;
    return std::nullopt;
}
} // namespace

QString rawValue(AIProviderKind kind) { return rawOf(kProviderKinds, kind); }
std::optional<AIProviderKind> providerKindFromRaw(const QString &raw) { return fromRaw(kProviderKinds, raw); }
QString rawValue(AISamplingProfile profile) { return rawOf(kSamplingProfiles, profile); }
std::optional<AISamplingProfile> samplingProfileFromRaw(const QString &raw) { return fromRaw(kSamplingProfiles, raw); }

QJsonObject AIWebSource::toJson() const
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("url"), url},
            {QStringLiteral("snippet"), snippet}, {QStringLiteral("provider"), provider}};
}

std::optional<AIWebSource> AIWebSource::fromJson(const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    if (!value.isObject())
        return std::nullopt;
    AIWebSource s;
    for (auto [key, field] : {std::pair{"title", &s.title}, std::pair{"url", &s.url},
                              std::pair{"snippet", &s.snippet}, std::pair{"provider", &s.provider}}) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString())
            return std::nullopt;
        *field = v.toString();
    }
    return s;
}

QJsonObject AIChatMessage::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
                  {QStringLiteral("role"), role == Role::user ? QStringLiteral("user") : QStringLiteral("assistant")},
                  {QStringLiteral("text"), text}};
    if (sources) {
        QJsonArray array;
        for (const AIWebSource &s : *sources)
            array.append(s.toJson());
        o.insert(QStringLiteral("sources"), array);
    }
    if (reasoning)
        o.insert(QStringLiteral("reasoning"), *reasoning);
    return o;
}

std::optional<AIChatMessage> AIChatMessage::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue id = o.value(QLatin1String("id")), role = o.value(QLatin1String("role")),
                     text = o.value(QLatin1String("text"));
    if (!id.isString() || !role.isString() || !text.isString())
        return std::nullopt;
    AIChatMessage m;
    m.id = QUuid::fromString(id.toString());
    if (m.id.isNull())
        return std::nullopt;
    if (role.toString() == QLatin1String("user"))
        m.role = Role::user;
    else if (role.toString() == QLatin1String("assistant"))
        m.role = Role::assistant;
    else
        return std::nullopt;
    m.text = text.toString();
    const QJsonValue sources = o.value(QLatin1String("sources"));
    if (sources.isArray()) {
        QList<AIWebSource> list;
        for (const QJsonValue &v : sources.toArray()) {
            auto s = AIWebSource::fromJson(v);
            if (!s)
                return std::nullopt;
            list.append(*s);
        }
        m.sources = list;
    } else if (!sources.isUndefined() && !sources.isNull()) {
        return std::nullopt;
    }
    const QJsonValue reasoning = o.value(QLatin1String("reasoning"));
    if (reasoning.isString())
        m.reasoning = reasoning.toString();
    else if (!reasoning.isUndefined() && !reasoning.isNull())
        return std::nullopt;
    return m;
}

QCoro::Task<Result<AIResponse, AIError>> LocalModelProvider::generate(AIRequest request) const
{
    if (request.maximumOutputTokens < 1 || request.maximumOutputTokens > 512 || request.input.trimmed().isEmpty())
        co_return Failure{AIError::of(AIErrorCode::invalidRequest)};
    if (isCancelled(request.cancellation))
        co_return Failure{AIError::cancellation()};
    if (!m_runtime)
        co_return Failure{AIError::of(AIErrorCode::runtimeUnavailable)};
    const InstalledAIModel model = m_model;
    auto loaded = co_await m_runtime->load(model, request.cancellation);
    if (!loaded)
        co_return Failure{loaded.error()};
    request.expectedModelID = model.manifest.id;
    request.expectedModelVersion = model.manifest.version;
    const AICancellationToken cancellation = request.cancellation;
    auto text = co_await m_runtime->generate(std::move(request));
    if (!text)
        co_return Failure{text.error()};
    if (isCancelled(cancellation))
        co_return Failure{AIError::cancellation()};
    co_return AIResponse{*text, AIProviderKind::local, model.manifest.id, std::nullopt};
}
