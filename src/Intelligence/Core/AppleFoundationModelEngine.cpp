#include "Intelligence/Core/AppleFoundationModelEngine.h"

#include "Intelligence/Core/AIText.h"
#include "Intelligence/Core/MLXLiveTelemetry.h"
#include "Platform/Clock.h"
#include "Theme/TindrelBilingualText.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QUuid>

#include <algorithm>

namespace {
using namespace AIText;

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

OnDeviceModelError unavailable()
{
    return {OnDeviceModelError::Kind::other, QStringLiteral("no on-device model")};
}
} // namespace

QCoro::Task<Result<qint64, OnDeviceModelError>> NoOnDeviceLanguageModel::tokenCount(QList<OnDeviceTranscriptEntry>)
{
    co_return Failure{unavailable()};
}
QCoro::Task<Result<QString, OnDeviceModelError>> NoOnDeviceLanguageModel::respond(QList<OnDeviceTranscriptEntry>, QString,
                                                                                   OnDeviceGenerationOptions)
{
    co_return Failure{unavailable()};
}
QCoro::Task<Result<void, OnDeviceModelError>> NoOnDeviceLanguageModel::streamResponse(QList<OnDeviceTranscriptEntry>, QString,
                                                                                       OnDeviceGenerationOptions,
                                                                                       std::function<bool(const QString &)>)
{
    co_return Failure{unavailable()};
}

AppleFoundationModelEngine::AppleFoundationModelEngine(OnDeviceLanguageModel *model, MLXLiveTelemetry *telemetry, Clock *clock)
    : m_model(model), m_telemetry(telemetry), m_clock(clock)
{
}

AppleFoundationAvailability AppleFoundationModelEngine::availability() const { return m_model->availability(); }

std::optional<qint64> AppleFoundationModelEngine::contextWindowTokens() const
{
    if (availability() != AppleFoundationAvailability::available)
        return std::nullopt;
    return m_model->contextSize().value_or(fallbackContextWindow);
}

bool AppleFoundationModelEngine::supportsCurrentLocale() const
{
    return m_model->supportsLocale(TindrelLocalization::preferredLocale());
}

QString AppleFoundationModelEngine::displayName() { return pick("System On-Device Model", "系统端侧模型"); }

QString AppleFoundationModelEngine::availabilityDescription(AppleFoundationAvailability availability) const
{
    switch (availability) {
    case AppleFoundationAvailability::available: {
        QString text = pick("Ready on this device. No key required.", "已在此设备就绪，无需密钥。");
        if (const auto window = contextWindowTokens())
            text += QStringLiteral(" \u00B7 %1 tok").arg(*window);
        if (!supportsCurrentLocale())
            text += pick(" (current locale may have limited support)", "（当前系统语言支持有限）");
        return text;
    }
    case AppleFoundationAvailability::appleIntelligenceNotEnabled:
        return pick("The system's on-device model is turned off. Use the local model or a remote service in Tindrel's AI settings.",
                    "系统端侧模型未开启。请在 Tindrel 的 AI 设置中使用本地模型或远程服务。");
    case AppleFoundationAvailability::modelNotReady:
        return pick("The system's on-device model is not ready yet. Meanwhile use the local model or a remote service in "
                    "Tindrel's AI settings.",
                    "系统端侧模型尚未就绪。在此期间，请在 Tindrel 的 AI 设置中使用本地模型或远程服务。");
    case AppleFoundationAvailability::deviceNotEligible:
        return pick("The on-device model is not available on this device. Availability depends on hardware, system "
                    "version and region.",
                    "此设备上没有可用的端侧模型。可用性取决于硬件、系统版本和地区。");
    case AppleFoundationAvailability::unsupportedOS:
        return pick("This system offers no on-device model. Use the local model or a remote service.",
                    "此系统不提供端侧模型，请使用本地模型或远程服务。");
    }
    return {};
}

AIError AppleFoundationModelEngine::mapFoundationError(const OnDeviceModelError &error)
{
    using K = OnDeviceModelError::Kind;
    switch (error.kind) {
    case K::exceededContextWindowSize:
        return AIError::of(AIErrorCode::contextTooLong);
    case K::guardrailViolation:
    case K::refusal:
        return AIError::of(AIErrorCode::appleUnavailable,
                           pick("The on-device model declined this prompt due to safety guardrails.",
                                "端侧模型因内容安全策略拒绝了此请求，请换一种表达再试。"));
    case K::unsupportedLanguageOrLocale:
        return AIError::of(AIErrorCode::appleUnavailable,
                           pick("The on-device model does not yet support this language or locale on this device.",
                                "当前设备上的端侧模型暂不支持此语言或地区。"));
    case K::rateLimited:
    case K::timeout:
        return AIError::of(AIErrorCode::appleUnavailable,
                           pick("The on-device model is temporarily busy. Please try again in a moment.",
                                "端侧模型当前繁忙或超时，请稍后重试。"));
    case K::other:
        break;
    }
    return AIError::of(AIErrorCode::appleUnavailable, error.message);
}

QCoro::Task<Result<AIResponse, AIError>> AppleFoundationModelEngine::generate(AIRequest request) const
{
    using Entry = OnDeviceTranscriptEntry;
    const AppleFoundationAvailability state = availability();
    if (state != AppleFoundationAvailability::available)
        co_return Failure{AIError::of(AIErrorCode::appleUnavailable, availabilityDescription(state))};

    QList<Entry> entries{{Entry::Kind::instructions, newId(), request.systemPrompt}};
    for (const AIChatMessage &m : request.history)
        entries.append({m.role == AIChatMessage::Role::assistant ? Entry::Kind::response : Entry::Kind::prompt, newId(), m.text});

    if (const auto window = m_model->contextSize()) {
        const qint64 reserve = std::min<qint64>(request.maximumOutputTokens, 2048) + 96;
        const Entry promptEntry{Entry::Kind::prompt, newId(), request.input};
        for (;;) {
            QList<Entry> counted = entries;
            counted.append(promptEntry);
            auto count = co_await m_model->tokenCount(counted);
            if (!count)
                co_return Failure{mapFoundationError(count.error())};
            if (*count + reserve <= *window)
                break;
            if (entries.size() < 2)
                co_return Failure{AIError::of(AIErrorCode::contextTooLong)};
            entries.removeAt(1);
            if (entries.size() > 1 && entries[1].kind == Entry::Kind::response)
                entries.removeAt(1);
            if (isCancelled(request.cancellation))
                co_return Failure{AIError::cancellation()};
        }
    }

    OnDeviceGenerationOptions options;
    options.greedy = request.sampling == AISamplingProfile::greedy;
    if (!options.greedy) {
        options.probabilityThreshold = 0.85;
        options.temperature = 0.45;
    }
    options.maximumResponseTokens = std::clamp<qint64>(request.maximumOutputTokens, 64, 2048);

    qint64 promptBytes = request.systemPrompt.toUtf8().size() + request.input.toUtf8().size();
    for (const AIChatMessage &m : request.history)
        promptBytes += m.text.toUtf8().size();
    const Date start = m_clock->now();
    const AIResponse empty{QString(), AIProviderKind::appleFoundation, QStringLiteral("apple-foundation"), std::nullopt};

    if (!request.onPartial) {
        auto reply = co_await m_model->respond(entries, request.input, options);
        if (!reply)
            co_return Failure{mapFoundationError(reply.error())};
        const QString text = reply->trimmed();
        if (text.isEmpty())
            co_return Failure{AIError::of(AIErrorCode::emptyReply)};
        AIResponse response = empty;
        response.text = text;
        co_return response;
    }

    const qint64 promptTokens = std::max<qint64>(promptBytes / 3, 1);
    m_telemetry->beginChatGeneration(promptTokens);
    std::optional<Date> firstToken;
    qint64 snapshots = 0;
    QString last;
    bool cancelled = false;
    const auto onPartial = request.onPartial;
    const AICancellationToken cancellation = request.cancellation;
    auto streamed = co_await m_model->streamResponse(entries, request.input, options, [&](const QString &content) {
        if (isCancelled(cancellation)) {
            cancelled = true;
            return false;
        }
        const Date now = m_clock->now();
        if (!firstToken && !content.isEmpty())
            firstToken = now;
        last = content;
        onPartial(content);
        ++snapshots;
        if (snapshots == 2 || snapshots % 5 == 0) {
            const qint64 output = std::max<qint64>(snapshots, content.toUtf8().size() / 3);
            const Date from = firstToken.value_or(start);
            m_telemetry->updateStreaming(output, double(output) / std::max(now.secondsSince(from), 0.02),
                                         from.secondsSince(start) + (firstToken ? 0 : now.secondsSince(start)));
        }
        return true;
    });
    if (cancelled || isCancelled(cancellation)) {
        m_telemetry->cancelChatGeneration();
        co_return Failure{AIError::cancellation()};
    }
    if (!streamed) {
        m_telemetry->cancelChatGeneration();
        co_return Failure{mapFoundationError(streamed.error())};
    }
    const Date now = m_clock->now();
    const qint64 output = std::max<qint64>(snapshots, last.toUtf8().size() / 3);
    const double generationSeconds = firstToken ? now.secondsSince(*firstToken) : now.secondsSince(start);
    const double firstTokenSeconds = std::max(0.0, firstToken ? firstToken->secondsSince(start) : now.secondsSince(start));
    AIInferenceDiagnostics diagnostics;
    diagnostics.modelID = QStringLiteral("apple-foundation");
    diagnostics.inputTokens = promptTokens;
    diagnostics.outputTokens = output;
    diagnostics.tokensPerSecond = double(output) / std::max(generationSeconds, 0.05);
    diagnostics.firstTokenSeconds = firstTokenSeconds;
    m_telemetry->finishChatGeneration(diagnostics);
    const QString text = last.trimmed();
    if (text.isEmpty()) {
        m_telemetry->cancelChatGeneration();
        co_return Failure{AIError::of(AIErrorCode::emptyReply)};
    }
    AIResponse response = empty;
    response.text = text;
    co_return response;
}
