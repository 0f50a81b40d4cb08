#pragma once

#include "Intelligence/Core/AIProvider.h"
#include "Intelligence/Core/MLXLiveTelemetry.h"
#include "LanguageModel/LanguageModelRuntime.h"

#include <memory>

/**
 * One local generation: the request as chat messages, the sampler its profile asks for, the
 * streamed text and reasoning, the live statistics, and the reply with its figures.
 *
 * The language-model runtime calls the job's callbacks on its worker thread; `onPartial` and
 * `onPartialReasoning` are called there, the telemetry is reached only by posting to its thread.
 * `finish` runs on the thread that started the job, after the runtime reported the end.
 */
class LocalGenerationJob
{
public:
    /** The profile's sampler: greedy, or nucleus with a repetition penalty over the last 64 tokens. */
    [[nodiscard]] static lm::SamplingOptions samplingOptions(AISamplingProfile profile, quint64 seed);
    /** The system message (also when empty), the history in order, then the input. */
    [[nodiscard]] static std::vector<lm::ChatMessage> messages(const AIRequest &request);

    static constexpr int maximumPromptTokens = 4096;
    static constexpr int promptStep = 512;

    /** `telemetry` may be null; it must outlive the job. */
    LocalGenerationJob(AIRequest request, InstalledAIModel model, double loadSeconds, quint64 seed,
                       MLXLiveTelemetry *telemetry);

    /** The runtime's request, whose callbacks stream into this job; `finished` gets the end on the worker. */
    [[nodiscard]] lm::GenerationRequest runtimeRequest(std::function<void(const lm::GenerationResult &)> finished) const;

    struct Outcome
    {
        Result<QString, AIError> reply;
        std::optional<AIInferenceDiagnostics> diagnostics;
    };
    /** The reply (reasoning sections removed), or the error the runtime's result stands for. */
    [[nodiscard]] Outcome finish(const lm::GenerationResult &result) const;

private:
    struct Stream;

    AIRequest m_request;
    InstalledAIModel m_model;
    double m_loadSeconds;
    quint64 m_seed;
    MLXLiveTelemetry *m_telemetry;
    std::shared_ptr<Stream> m_stream;
};

/** The error a refused or failed run of the language-model runtime stands for. */
[[nodiscard]] AIError localRuntimeError(const lm::Status &status);
