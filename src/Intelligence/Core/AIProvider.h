#pragma once

#include "Intelligence/Core/AICancellation.h"
#include "Intelligence/Core/AIError.h"
#include "Intelligence/Models/InstalledAIModel.h"
#include "Intelligence/Models/LocalAIModelHolder.h"
#include "Platform/Result.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

/** Which kind of back-end produced a reply; stored and compared by its raw text. */
enum class AIProviderKind { local, appleFoundation, appleChinaAI, openAI, kimi, zai, qwen, deepSeek, custom };
[[nodiscard]] QString rawValue(AIProviderKind kind);
[[nodiscard]] std::optional<AIProviderKind> providerKindFromRaw(const QString &raw);

enum class AISamplingProfile { greedy, conversational, qwenNonThinking };
[[nodiscard]] QString rawValue(AISamplingProfile profile);
[[nodiscard]] std::optional<AISamplingProfile> samplingProfileFromRaw(const QString &raw);

/** One web result shown with a chat answer; its identity is its url. */
struct AIWebSource
{
    QString title;
    QString url;
    QString snippet;
    QString provider;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<AIWebSource> fromJson(const QJsonValue &value);
    friend bool operator==(const AIWebSource &, const AIWebSource &) = default;
};

/** One message of a stored conversation, also handed to the back-ends as history. */
struct AIChatMessage
{
    enum class Role { user, assistant };

    QUuid id = QUuid::createUuid();
    Role role = Role::user;
    QString text;
    std::optional<QList<AIWebSource>> sources;
    std::optional<QString> reasoning;

    static AIChatMessage make(Role role, QString text)
    {
        AIChatMessage m;
        m.role = role;
        m.text = std::move(text);
        return m;
    }
    /** The stored form; "sources" and "reasoning" are left out when absent. */
    [[nodiscard]] QJsonObject toJson() const;
    /** Requires "id", "role" ("user" or "assistant") and "text"; anything else fails the read. */
    [[nodiscard]] static std::optional<AIChatMessage> fromJson(const QJsonValue &value);
    friend bool operator==(const AIChatMessage &, const AIChatMessage &) = default;
};

/**
 * One request to a language model. The callbacks receive the whole text so far each time; they
 * may be called on any thread and a receiver that updates the interface hops to the main thread.
 * `cancellation` is the caller's stop switch, checked by every back-end where it suspends.
 */
struct AIRequest
{
    QString systemPrompt;
    QString input;
    qint64 maximumOutputTokens = 0;
    std::optional<QString> expectedModelID;
    std::optional<QString> expectedModelVersion;
    AISamplingProfile sampling = AISamplingProfile::greedy;
    bool requiresJSONObject = false;
    QList<AIChatMessage> history;
    std::function<void(const QString &)> onPartial;
    std::function<void(const QString &)> onPartialReasoning;
    AICancellationToken cancellation;

    AIRequest() = default;
    AIRequest(QString systemPrompt, QString input, qint64 maximumOutputTokens)
        : systemPrompt(std::move(systemPrompt)), input(std::move(input)), maximumOutputTokens(maximumOutputTokens)
    {
    }
};

struct AIResponse
{
    QString text;
    AIProviderKind provider = AIProviderKind::local;
    QString modelID;
    std::optional<QString> reasoning;
};

/** The state a local runtime is in; two `failed` states are equal when their messages are. */
struct AIRuntimeState
{
    enum class Phase { failed, unloaded, loading, ready, running };
    Phase phase = Phase::unloaded;
    QString message; // only for `failed`

    friend bool operator==(const AIRuntimeState &a, const AIRuntimeState &b)
    {
        return a.phase == b.phase && (a.phase != Phase::failed || a.message == b.message);
    }
};

/**
 * The local model manager as the router asks it: whether any model is installed, whether the
 * list is being re-read, a re-read, and the model a request should run on.
 */
class LocalAIModelSource
{
public:
    virtual ~LocalAIModelSource() = default;
    [[nodiscard]] virtual bool hasInstalledModels() const = 0;
    [[nodiscard]] virtual bool isRefreshing() const = 0;
    /** Returns at once when a refresh, removal or download is already running. */
    virtual QCoro::Task<void> refreshModels() = 0;
    [[nodiscard]] virtual std::optional<InstalledAIModel> modelForRequest(bool needsEnhancedUnderstanding) const = 0;
};

/** No model delivery: nothing is installed and refreshing finds nothing. */
class NoLocalAIModels final : public LocalAIModelSource
{
public:
    [[nodiscard]] bool hasInstalledModels() const override { return false; }
    [[nodiscard]] bool isRefreshing() const override { return false; }
    QCoro::Task<void> refreshModels() override { co_return; }
    [[nodiscard]] std::optional<InstalledAIModel> modelForRequest(bool) const override { return std::nullopt; }
};

/**
 * An engine that loads and runs one local model. It must be safe to call from the main thread while
 * its work runs elsewhere; a second concurrent use fails with AIErrorCode::runtimeBusy, and so does
 * a request pinned to another model than the one it holds.
 */
class LocalAIRuntime : public LocalAIModelHolder
{
public:
    [[nodiscard]] virtual AIRuntimeState state() const = 0;
    /** `cancellation` (may be null) is the caller's: it stops the load as it stops a generation. */
    virtual QCoro::Task<Result<void, AIError>> load(InstalledAIModel model, AICancellationToken cancellation) = 0;
    virtual QCoro::Task<Result<QString, AIError>> generate(AIRequest request) = 0;
    // unload(), which model delivery calls before it replaces files, comes from LocalAIModelHolder.
};

/** Answers a request with one installed local model through a runtime. */
class LocalModelProvider
{
public:
    LocalModelProvider(InstalledAIModel model, LocalAIRuntime *runtime) : m_model(std::move(model)), m_runtime(runtime) {}

    [[nodiscard]] QString id() const { return m_model.manifest.id; }
    [[nodiscard]] QString displayName() const { return m_model.manifest.displayName; }
    [[nodiscard]] AIModelCapabilities capabilities() const { return m_model.manifest.capabilities; }
    [[nodiscard]] const InstalledAIModel &model() const { return m_model; }

    QCoro::Task<Result<AIResponse, AIError>> generate(AIRequest request) const;

private:
    InstalledAIModel m_model;
    LocalAIRuntime *m_runtime;
};
