#pragma once

#include "Intelligence/Core/AIProvider.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <functional>
#include <optional>

class Clock;
class MLXLiveTelemetry;

/** Whether the system's on-device model can be used, and if not, why. */
enum class AppleFoundationAvailability { available, appleIntelligenceNotEnabled, modelNotReady, deviceNotEligible, unsupportedOS };

/** One entry of the conversation handed to the system model. */
struct OnDeviceTranscriptEntry
{
    enum class Kind { instructions, prompt, response };
    Kind kind = Kind::prompt;
    QString id;
    QString text;
};

struct OnDeviceGenerationOptions
{
    bool greedy = true;
    double probabilityThreshold = 0; // random sampling only
    std::optional<double> temperature;
    qint64 maximumResponseTokens = 0;
    friend bool operator==(const OnDeviceGenerationOptions &, const OnDeviceGenerationOptions &) = default;
};

/** A failure the system model reports. */
struct OnDeviceModelError
{
    enum class Kind { exceededContextWindowSize, guardrailViolation, refusal, unsupportedLanguageOrLocale, rateLimited, timeout, other };
    Kind kind = Kind::other;
    QString message;
};

/**
 * The operating system's on-device language model, as the engine needs it. This system has none
 * (NoOnDeviceLanguageModel); a provider that offers one implements this interface.
 */
class OnDeviceLanguageModel
{
public:
    virtual ~OnDeviceLanguageModel() = default;
    [[nodiscard]] virtual AppleFoundationAvailability availability() const = 0;
    /** The model's context size when the system reports one; then prompts are counted and trimmed. */
    [[nodiscard]] virtual std::optional<qint64> contextSize() const = 0;
    [[nodiscard]] virtual bool supportsLocale(const QLocale &locale) const = 0;
    virtual QCoro::Task<Result<qint64, OnDeviceModelError>> tokenCount(QList<OnDeviceTranscriptEntry> entries) = 0;
    virtual QCoro::Task<Result<QString, OnDeviceModelError>> respond(QList<OnDeviceTranscriptEntry> transcript, QString input,
                                                                      OnDeviceGenerationOptions options) = 0;
    /** Calls `onSnapshot` with the whole answer so far; the stream stops when it returns false. */
    virtual QCoro::Task<Result<void, OnDeviceModelError>> streamResponse(QList<OnDeviceTranscriptEntry> transcript, QString input,
                                                                          OnDeviceGenerationOptions options,
                                                                          std::function<bool(const QString &)> onSnapshot) = 0;
};

/** No on-device model on this system. */
class NoOnDeviceLanguageModel final : public OnDeviceLanguageModel
{
public:
    [[nodiscard]] AppleFoundationAvailability availability() const override { return AppleFoundationAvailability::unsupportedOS; }
    [[nodiscard]] std::optional<qint64> contextSize() const override { return std::nullopt; }
    [[nodiscard]] bool supportsLocale(const QLocale &) const override { return false; }
    QCoro::Task<Result<qint64, OnDeviceModelError>> tokenCount(QList<OnDeviceTranscriptEntry>) override;
    QCoro::Task<Result<QString, OnDeviceModelError>> respond(QList<OnDeviceTranscriptEntry>, QString, OnDeviceGenerationOptions) override;
    QCoro::Task<Result<void, OnDeviceModelError>> streamResponse(QList<OnDeviceTranscriptEntry>, QString, OnDeviceGenerationOptions,
                                                                  std::function<bool(const QString &)>) override;
};

/**
 * Answers requests with the system's on-device model: builds the transcript, trims old turns
 * until the prompt fits, streams into the live statistics and maps the model's failures.
 */
class AppleFoundationModelEngine
{
public:
    static constexpr qint64 fallbackContextWindow = 4096;

    AppleFoundationModelEngine(OnDeviceLanguageModel *model, MLXLiveTelemetry *telemetry, Clock *clock);

    [[nodiscard]] AppleFoundationAvailability availability() const;
    [[nodiscard]] std::optional<qint64> contextWindowTokens() const;
    [[nodiscard]] bool supportsCurrentLocale() const;
    [[nodiscard]] static QString displayName();
    [[nodiscard]] QString availabilityDescription(AppleFoundationAvailability availability) const;

    QCoro::Task<Result<AIResponse, AIError>> generate(AIRequest request) const;
    [[nodiscard]] static AIError mapFoundationError(const OnDeviceModelError &error);

private:
    OnDeviceLanguageModel *m_model;
    MLXLiveTelemetry *m_telemetry;
    Clock *m_clock;
};
