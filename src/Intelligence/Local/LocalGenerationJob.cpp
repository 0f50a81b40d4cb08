#include "Intelligence/Local/LocalGenerationJob.h"

#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QMetaObject>

#include <chrono>

namespace {

using SteadyClock = std::chrono::steady_clock;

double secondsBetween(SteadyClock::time_point from, SteadyClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

/** What the worker's callbacks share: the text so far and the times of the start and the first token. */
struct LocalGenerationJob::Stream
{
    SteadyClock::time_point start = SteadyClock::now();
    std::optional<SteadyClock::time_point> firstToken;
    QByteArray text;
};

lm::SamplingOptions LocalGenerationJob::samplingOptions(AISamplingProfile profile, quint64 seed)
{
    lm::SamplingOptions options;
    options.seed = seed;
    options.repetitionWindow = 64;
    switch (profile) {
    case AISamplingProfile::greedy:
        options.temperature = 0.0f;
        options.repetitionPenalty = 1.0f;
        break;
    case AISamplingProfile::conversational:
        options.temperature = 0.45f;
        options.topP = 0.85f;
        options.repetitionPenalty = 1.15f;
        break;
    case AISamplingProfile::qwenNonThinking:
        // The twenty most likely tokens (ties with the twentieth kept), then nucleus sampling.
        options.temperature = 0.7f;
        options.topK = 20;
        options.topP = 0.8f;
        options.repetitionPenalty = 1.1f;
        break;
    }
    return options;
}

std::vector<lm::ChatMessage> LocalGenerationJob::messages(const AIRequest &request)
{
    std::vector<lm::ChatMessage> list;
    list.push_back({"system", request.systemPrompt.toStdString()});
    for (const AIChatMessage &message : request.history)
        list.push_back({message.role == AIChatMessage::Role::assistant ? "assistant" : "user", message.text.toStdString()});
    list.push_back({"user", request.input.toStdString()});
    return list;
}

LocalGenerationJob::LocalGenerationJob(AIRequest request, InstalledAIModel model, double loadSeconds, quint64 seed,
                                       MLXLiveTelemetry *telemetry)
    : m_request(std::move(request)), m_model(std::move(model)), m_loadSeconds(loadSeconds), m_seed(seed),
      m_telemetry(telemetry), m_stream(std::make_shared<Stream>())
{
}

lm::GenerationRequest LocalGenerationJob::runtimeRequest(std::function<void(const lm::GenerationResult &)> finished) const
{
    lm::GenerationRequest request;
    request.messages = messages(m_request);
    request.sampling = samplingOptions(m_request.sampling, m_seed);
    request.maximumTokens = int(m_request.maximumOutputTokens);
    request.maximumPromptTokens = maximumPromptTokens;
    MLXLiveTelemetry *telemetry = m_request.onPartial ? m_telemetry : nullptr;
    request.onPrompt = [telemetry, stream = m_stream](int promptTokens) {
        stream->start = SteadyClock::now();
        if (telemetry) {
            QMetaObject::invokeMethod(telemetry, [telemetry, promptTokens] { telemetry->beginChatGeneration(promptTokens); },
                                      Qt::QueuedConnection);
        }
        return true;
    };
    request.onToken = [telemetry, stream = m_stream, onPartial = m_request.onPartial,
                       onReasoning = m_request.onPartialReasoning](const lm::TokenEvent &event) {
        stream->text += QByteArray::fromStdString(event.text);
        const int n = event.generatedTokens;
        const auto now = SteadyClock::now();
        if (!stream->firstToken && n >= 1)
            stream->firstToken = now;
        if (!onPartial || (n != 4 && n % 8 != 0))
            return true;
        if (!event.unfinishedCharacter) {
            const QString text = QString::fromUtf8(stream->text);
            if (onReasoning) {
                if (auto reasoning = OpenAICompatibleClient::extractInlineReasoning(text))
                    onReasoning(*reasoning);
            }
            const QString visible = OpenAICompatibleClient::stripReasoningTags(text, true);
            if (!visible.isEmpty())
                onPartial(visible);
        }
        const SteadyClock::time_point first = stream->firstToken.value_or(stream->start);
        const double speed = n >= 2 ? (n - 1) / std::max(secondsBetween(first, now), 0.01)
                                    : n / std::max(secondsBetween(stream->start, now), 0.01);
        const double firstSeconds = std::max(secondsBetween(stream->start, stream->firstToken.value_or(now)), 0.0);
        if (telemetry) {
            QMetaObject::invokeMethod(
                telemetry, [telemetry, n, speed, firstSeconds] { telemetry->updateStreaming(n, speed, firstSeconds); },
                Qt::QueuedConnection);
        }
        return true;
    };
    request.onFinished = std::move(finished);
    return request;
}

LocalGenerationJob::Outcome LocalGenerationJob::finish(const lm::GenerationResult &result) const
{
    if (result.cancelled || result.status.reason == lm::Status::Reason::Cancelled)
        return {Failure{AIError::cancellation()}, std::nullopt};
    if (!result.status.ok())
        return {Failure{localRuntimeError(result.status)}, std::nullopt};
    const lm::GenerationStats &stats = result.stats;
    AIInferenceDiagnostics diagnostics;
    diagnostics.modelID = m_model.manifest.id;
    diagnostics.modelVersion = m_model.manifest.version;
    diagnostics.loadSeconds = m_loadSeconds;
    diagnostics.firstTokenSeconds = stats.firstTokenSeconds;
    diagnostics.inputTokens = stats.promptTokens;
    diagnostics.outputTokens = stats.generatedTokens;
    diagnostics.tokensPerSecond = stats.tokensPerSecond;
    diagnostics.activeMemoryBytes = qint64(stats.activeMemoryBytes);
    diagnostics.peakMemoryBytes = qint64(stats.peakMemoryBytes);
    const QString output = QString::fromStdString(result.text);
    QString reply = OpenAICompatibleClient::stripReasoningTags(output, false);
    if (reply.isEmpty())
        reply = output;
    // A reply of nothing but white space is no answer, whichever back-end gave it.
    if (reply.trimmed().isEmpty())
        return {Failure{AIError::of(AIErrorCode::emptyReply)}, std::nullopt};
    if (m_telemetry && m_request.onPartial)
        m_telemetry->finishChatGeneration(diagnostics);
    if (m_request.onPartialReasoning) {
        if (auto reasoning = OpenAICompatibleClient::extractInlineReasoning(output))
            m_request.onPartialReasoning(*reasoning);
    }
    return {reply, diagnostics};
}

AIError localRuntimeError(const lm::Status &status)
{
    using Reason = lm::Status::Reason;
    switch (status.reason) {
    case Reason::None:
        break;
    case Reason::Busy:
        return AIError::of(AIErrorCode::runtimeBusy);
    case Reason::NotLoaded:
        return AIError::of(AIErrorCode::modelNotInstalled);
    case Reason::InvalidRequest:
        return AIError::of(AIErrorCode::invalidRequest);
    case Reason::ContextTooLong:
        return AIError::of(AIErrorCode::contextTooLong);
    case Reason::Cancelled:
        return AIError::cancellation();
    case Reason::Memory:
        // The same refusal as a machine with less memory than the manifest names; the byte counts are no use to a student.
        return AIError::of(AIErrorCode::runtimeUnavailable);
    case Reason::ModelFiles:
    case Reason::Template:
    case Reason::Failed:
        break;
    }
    // The runtime's own words name the file or the template rule that failed.
    return AIError::of(AIErrorCode::verificationFailed,
                       TindrelBilingualText::pick(QStringLiteral("The local model could not run: "),
                                                  QString::fromUtf8("本地模型无法运行："))
                           + QString::fromStdString(status.error));
}
