#include "Intelligence/Core/TindrelIntelligence.h"

#include "Intelligence/Core/AIAsync.h"
#include "Intelligence/Core/AIBackendStore.h"
#include "Intelligence/Core/AppleFoundationModelEngine.h"
#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

Result<QJsonObject, AIError> AIJSONOutput::decode(const QString &reply)
{
    const AIError invalid = AIError::of(AIErrorCode::invalidJSON);
    if (reply.toUtf8().size() > 32000)
        return Failure{invalid};
    QString text = OpenAICompatibleClient::stripReasoningTags(reply, false);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text = text.trimmed();
    const QString fence = QStringLiteral("```");
    if (text.startsWith(fence) && text.contains(QLatin1Char('\n')) && text.endsWith(fence)) {
        const qsizetype from = text.indexOf(QLatin1Char('\n')) + 1;
        const qsizetype to = text.size() - 3;
        if (from <= to)
            text = text.mid(from, to - from).trimmed();
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return Failure{invalid};
    return doc.object();
}

TindrelIntelligence::TindrelIntelligence(AIBackendStore *store, OpenAICompatibleClient *remote,
                                         AppleFoundationModelEngine *onDevice, LocalAIModelSource *localModels,
                                         LocalAIRuntime *runtime, Clock *clock, QObject *parent)
    : QObject(parent), m_store(store), m_remote(remote), m_onDevice(onDevice), m_localModels(localModels),
      m_runtime(runtime), m_clock(clock)
{
}

QCoro::Task<Result<AIResponse, AIError>> TindrelIntelligence::generate(AIRequest request, bool enhanced,
                                                                       bool waitsForRuntime, bool allowExternalBackend)
{
    const AIActiveBackend backend = m_store->activeBackend();
    if (backend.isAppleOnDevice())
        co_return co_await m_onDevice->generate(std::move(request));
    if (backend.kind == AIActiveBackend::Kind::externalAPI && allowExternalBackend) {
        // The profile, model, key and thinking level are taken together, before anything suspends, so a
        // change made while the request runs reaches only the next request.
        const auto profile = m_store->activeExternalProfile();
        if (!profile)
            co_return Failure{AIError::of(AIErrorCode::missingAPIKey,
                                          TindrelBilingualText::pick(QStringLiteral("External API"), QString::fromUtf8("外部模型")))};
        OpenAICompatibleClient::Call call;
        call.request = std::move(request);
        call.baseURL = profile->baseURL;
        call.modelName = profile->requestModelID();
        call.apiKey = m_store->apiKey(profile->id);
        call.displayName = profile->name;
        call.providerKind = AIExternalAPIPresets::providerKind(profile->preset);
        call.preset = profile->preset;
        call.usesProxy = profile->usesProxy;
        call.thinking = profile->effectiveThinking();
        co_return co_await m_remote->generate(std::move(call));
    }
    co_return co_await generateLocally(std::move(request), enhanced, waitsForRuntime);
}

QCoro::Task<Result<AIResponse, AIError>> TindrelIntelligence::generateLocally(AIRequest request, bool enhanced,
                                                                              bool waitsForRuntime)
{
    if (!m_runtime)
        co_return Failure{AIError::of(AIErrorCode::runtimeUnavailable)};
    const AICancellationToken cancellation = request.cancellation;
    if (!m_localModels->hasInstalledModels())
        co_await m_localModels->refreshModels();
    if (waitsForRuntime) {
        for (int look = 0; look < 80; ++look) {
            if (m_localModels->isRefreshing() && !co_await aiSleep(m_clock, 0.125, cancellation))
                co_return Failure{AIError::cancellation()};
        }
    }
    const auto model = m_localModels->modelForRequest(enhanced);
    if (!model)
        co_return Failure{AIError::of(AIErrorCode::modelNotInstalled)};
    const LocalModelProvider provider(*model, m_runtime);
    if (!waitsForRuntime)
        co_return co_await provider.generate(std::move(request));
    for (int call = 0; call < 60; ++call) {
        auto reply = co_await provider.generate(request);
        if (reply || !reply.error().is(AIErrorCode::runtimeBusy))
            co_return reply;
        if (!co_await aiSleep(m_clock, 0.125, cancellation))
            co_return Failure{AIError::cancellation()};
    }
    co_return co_await provider.generate(std::move(request));
}

QCoro::Task<Result<QJsonObject, AIError>> TindrelIntelligence::structured(
    AIRequest request, bool enhanced, std::function<Result<void, AIError>(const QJsonObject &)> check)
{
    auto read = [&check](const QString &text) -> Result<QJsonObject, AIError> {
        auto object = AIJSONOutput::decode(text);
        if (!object)
            return object;
        if (auto checked = check(*object); !checked)
            return Failure{checked.error()};
        return object;
    };
    const AIRequest original = request;
    request.requiresJSONObject = true;
    auto first = co_await generate(std::move(request), enhanced, false, true);
    if (!first)
        co_return Failure{first.error()};
    auto decoded = read(first->text);
    if (decoded || !decoded.error().is(AIErrorCode::invalidJSON))
        co_return decoded;
    if (isCancelled(original.cancellation))
        co_return Failure{AIError::cancellation()};
    AIRequest repair(original.systemPrompt + repairSuffix(), original.input, original.maximumOutputTokens);
    repair.requiresJSONObject = true;
    repair.cancellation = original.cancellation;
    auto second = co_await generate(std::move(repair), enhanced, false, true);
    if (!second)
        co_return Failure{second.error()};
    co_return read(second->text);
}

#include "moc_TindrelIntelligence.cpp"
