#pragma once

// Stand-ins for the back-ends behind the AI facade, for the tests of every feature built on it:
// a scripted on-device model, a scripted local runtime with its model source, an in-memory
// keyring, and AITestBackends, which wires them with the real store, client and facade.

#include "Intelligence/Core/AIAPIKeychain.h"
#include "Intelligence/Core/AIBackendStore.h"
#include "Intelligence/Core/AppleFoundationModelEngine.h"
#include "Intelligence/Core/MLXLiveTelemetry.h"
#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Intelligence/Core/TindrelIntelligence.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace detail {
template<class T>
QCoro::Task<void> awaitInto(QCoro::Task<T> task, std::optional<T> *out, QEventLoop *loop)
{
    out->emplace(co_await std::move(task));
    loop->quit();
}
} // namespace detail

/** Runs the event loop until the task is done and returns its result (QCoro::waitFor needs a default-constructible one). */
template<class T>
T aiWait(QCoro::Task<T> &&task)
{
    std::optional<T> out;
    QEventLoop loop;
    auto waiter = detail::awaitInto(std::move(task), &out, &loop);
    if (!out)
        loop.exec();
    return std::move(*out);
}

/** An on-device model answering from a script; records every conversation it was given. */
class FakeOnDeviceLanguageModel final : public OnDeviceLanguageModel
{
public:
    struct Call
    {
        QList<OnDeviceTranscriptEntry> transcript;
        QString input;
        OnDeviceGenerationOptions options;
        bool streamed = false;
    };
    /** One scripted answer: its streamed snapshots (the last is the whole answer) or a failure. */
    struct Answer
    {
        QStringList snapshots;
        std::optional<OnDeviceModelError> error;
    };

    AppleFoundationAvailability state = AppleFoundationAvailability::available;
    std::optional<qint64> windowSize; // none: the window is not reported and nothing is trimmed
    bool localeSupported = true;
    /** Tokens of a list of entries; by default UTF-8 bytes / 3 over all texts. */
    std::function<qint64(const QList<OnDeviceTranscriptEntry> &)> counter;
    QList<Answer> answers;
    QList<Call> calls;
    int tokenCounts = 0;

    void answer(const QString &text) { answers.append(Answer{{text}, std::nullopt}); }
    void fail(OnDeviceModelError::Kind kind) { answers.append(Answer{{}, OnDeviceModelError{kind, QStringLiteral("scripted")}}); }

    [[nodiscard]] AppleFoundationAvailability availability() const override { return state; }
    [[nodiscard]] std::optional<qint64> contextSize() const override { return windowSize; }
    [[nodiscard]] bool supportsLocale(const QLocale &) const override { return localeSupported; }
    QCoro::Task<Result<qint64, OnDeviceModelError>> tokenCount(QList<OnDeviceTranscriptEntry> entries) override;
    QCoro::Task<Result<QString, OnDeviceModelError>> respond(QList<OnDeviceTranscriptEntry> transcript, QString input,
                                                              OnDeviceGenerationOptions options) override;
    QCoro::Task<Result<void, OnDeviceModelError>> streamResponse(QList<OnDeviceTranscriptEntry> transcript, QString input,
                                                                  OnDeviceGenerationOptions options,
                                                                  std::function<bool(const QString &)> onSnapshot) override;
};

/** A local runtime answering from a script; `busyCalls` first calls fail with runtimeBusy. */
class FakeLocalAIRuntime final : public LocalAIRuntime
{
public:
    QList<Result<QString, AIError>> replies;
    QList<AIRequest> requests;
    QList<InstalledAIModel> loads;
    int busyCalls = 0;
    int generateCalls = 0;
    /** Streamed to `onPartial` before the reply, when the request has the callback. */
    QStringList partials;
    /** Called with each request that is not refused as busy, before its reply is taken. */
    std::function<void(const AIRequest &)> onGenerate;

    void reply(const QString &text) { replies.append(text); }
    void fail(AIErrorCode code) { replies.append(Failure{AIError::of(code)}); }

    [[nodiscard]] AIRuntimeState state() const override { return {}; }
    QCoro::Task<Result<void, AIError>> load(InstalledAIModel model, AICancellationToken cancellation) override;
    QCoro::Task<Result<QString, AIError>> generate(AIRequest request) override;
    QCoro::Task<void> unload() override { co_return; }
};

/** The local model manager as the router sees it. */
class FakeLocalAIModelSource final : public LocalAIModelSource
{
public:
    std::optional<InstalledAIModel> installed;
    /** What a refresh installs (when set) before it ends. */
    std::optional<InstalledAIModel> installedByRefresh;
    bool refreshing = false;
    int refreshes = 0;
    int refreshingLooks = 0;
    /** The refresh ends after this many looks at isRefreshing(); -1 never. */
    int refreshEndsAfterLooks = -1;

    [[nodiscard]] bool hasInstalledModels() const override { return installed.has_value(); }
    [[nodiscard]] bool isRefreshing() const override;
    QCoro::Task<void> refreshModels() override;
    [[nodiscard]] std::optional<InstalledAIModel> modelForRequest(bool) const override { return installed; }

    static InstalledAIModel model(const QString &id = QStringLiteral("tindrel-mini"));
};

/** A keyring in memory; `failWrites` makes every write fail as a refusing keyring would. */
class MemorySecretStore final : public AISecretStore
{
public:
    QHash<QString, QString> items;
    bool failWrites = false;
    int writes = 0;

    QCoro::Task<Result<std::optional<QString>>> read(QString account) override;
    QCoro::Task<Result<void>> write(QString account, QString secret) override;
    QCoro::Task<Result<void>> remove(QString account) override;
};

/**
 * The facade wired as the application wires it, over fakes: a manual clock, defaults in a
 * temporary file, an in-memory keyring (or the one handed in), the scripted on-device model and
 * local runtime. Remote profiles talk to whatever base URL the test gives them (a loopback server).
 */
struct AITestBackends
{
    explicit AITestBackends(AISecretStore *secrets = nullptr);

    QTemporaryDir folder;
    ManualClock clock{Date(800000000.0)};
    std::unique_ptr<TypedDefaults> defaults;
    MemorySecretStore memorySecrets;
    AIAPIKeychain keychain;
    MLXLiveTelemetry telemetry;
    FakeOnDeviceLanguageModel onDeviceModel;
    AppleFoundationModelEngine engine{&onDeviceModel, &telemetry, &clock};
    OpenAICompatibleClient client{&clock, &telemetry};
    FakeLocalAIRuntime runtime;
    FakeLocalAIModelSource localModels;
    std::unique_ptr<AIBackendStore> store;
    std::unique_ptr<TindrelIntelligence> intelligence;

    /** Adds a remote profile for `baseURL` with `key` and makes it the active back-end. */
    AIExternalAPIProfile useRemote(const QString &baseURL, const QString &key = QString(),
                                   AIExternalAPIPreset preset = AIExternalAPIPreset::custom, const QString &model = QStringLiteral("test-model"));
};
