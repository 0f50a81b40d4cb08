#pragma once

#include "Intelligence/Core/AIProvider.h"
#include "Intelligence/Core/MLXLiveTelemetry.h"

#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

class Clock;
class CompletionSignal;
class MemoryPressureSource;

namespace lm {
class LanguageModelRuntime;
}

/**
 * The one owner of the local language model: loads one installed model from its folder, runs one
 * generation at a time, and gives the model's memory back `idleSeconds` after its last use, on
 * memory pressure, or when asked.
 *
 * Threads: the object lives on the thread that made it (the main thread) and every member is
 * called there; its fields change only there, between the points where its coroutines wait, so
 * each wait may let other calls in and the busy rule and the load and generation identities are
 * checked again after it. Loading reads the folder on a thread of its own and a generation runs
 * on the language-model runtime's worker, whose callbacks (`onPartial`, `onPartialReasoning`)
 * arrive on that worker. Nothing queues: a call while another load, generation or unload runs
 * fails with `runtimeBusy`.
 */
class MLXLocalAIRuntime final : public QObject, public LocalAIRuntime
{
    Q_OBJECT

public:
    struct Options
    {
        double idleSeconds = 120;
        /** Threads of the model's matrix work; 0: the machine's physical cores. */
        int threads = 0;
        /** Fixes the sampler's seed of every generation (tests); otherwise each generation draws its own. */
        std::optional<quint64> seed;
        /** The kernel's memory-pressure word; armed by the first load. May be null (nothing watched). */
        MemoryPressureSource *pressure = nullptr;
    };

    /** `clock` times the idle unload; `telemetry` (may be null) shows streamed generations. Both outlive it. */
    MLXLocalAIRuntime(Clock *clock, MLXLiveTelemetry *telemetry, Options options, QObject *parent = nullptr);
    ~MLXLocalAIRuntime() override;

    [[nodiscard]] AIRuntimeState state() const override { return m_state; }
    [[nodiscard]] const std::optional<AIInferenceDiagnostics> &diagnostics() const { return m_diagnostics; }
    [[nodiscard]] const std::optional<InstalledAIModel> &loadedModel() const { return m_loadedModel; }
    [[nodiscard]] double loadSeconds() const { return m_loadSeconds; }

    /** Makes `model` the loaded model (at once when it already is), after re-verifying its files. */
    QCoro::Task<Result<void, AIError>> load(InstalledAIModel model, AICancellationToken cancellation) override;
    /** Runs one generation on the loaded model and returns its reply. */
    QCoro::Task<Result<QString, AIError>> generate(AIRequest request) override;
    /** Stops all work and releases the model; concurrent callers share one unload. */
    QCoro::Task<> unload() override;
    /** Loads `folder` once with a runtime of its own, on a worker thread; the loaded model is untouched. */
    QCoro::Task<std::optional<QString>> checkModelFolder(QString folder) override;
    /** Reads the folder's config, weight headers, tokenizer and template on a worker thread. */
    QCoro::Task<Result<LocalAIModelFolder, LocalAIError>> inspectModelFolder(QString folder) override;
    /**
     * The system is short of memory: an idle model is released (as `unload()`). A load or a
     * generation in progress goes on: loading a model is itself what presses on memory here, and
     * the kernel repeats its word as long as the shortage lasts, so the model goes once idle.
     */
    QCoro::Task<> handleMemoryPressure();

private:
    [[nodiscard]] bool isBusy() const;
    void scheduleIdleUnload();
    void cancelIdleUnload();
    void finishUnload();
    void workEnded();
    void observeMemoryPressure();

    Clock *m_clock;
    MLXLiveTelemetry *m_telemetry;
    Options m_options;
    std::unique_ptr<lm::LanguageModelRuntime> m_runtime;

    AIRuntimeState m_state;
    std::optional<AIInferenceDiagnostics> m_diagnostics;
    std::optional<InstalledAIModel> m_loadedModel;
    std::optional<QUuid> m_loadingID;
    std::optional<QUuid> m_generationID;
    bool m_unloading = false;
    double m_loadSeconds = 0;
    std::thread m_loader;
    /** Fired when the load or generation worker reported its end; one of each runs at a time. */
    std::unique_ptr<CompletionSignal> m_loadEnded;
    std::unique_ptr<CompletionSignal> m_generationEnded;
    /** Loads and generations whose worker has not reported its end yet. */
    int m_workInFlight = 0;
    std::vector<CompletionSignal *> m_drainWaiters;
    std::vector<CompletionSignal *> m_unloadWaiters;
    quint64 m_idleTimer = 0;
    /** Counts every start of use; an idle unload whose epoch is no longer current does nothing. */
    quint64 m_idleEpoch = 0;
    bool m_observesPressure = false;
};
