#pragma once

#include "Platform/Result.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>

#include <optional>

/** The figures of one finished generation, whatever back-end produced it. */
struct AIInferenceDiagnostics
{
    QString modelID;
    QString modelVersion;
    double loadSeconds = 0;
    double firstTokenSeconds = 0;
    qint64 inputTokens = 0;
    qint64 outputTokens = 0;
    double tokensPerSecond = 0;
    qint64 activeMemoryBytes = 0;
    qint64 peakMemoryBytes = 0;

    [[nodiscard]] QJsonObject toJson() const;
    /** Every key is required. */
    [[nodiscard]] static Result<AIInferenceDiagnostics> fromJson(const QJsonValue &value);
    friend bool operator==(const AIInferenceDiagnostics &, const AIInferenceDiagnostics &) = default;
};

/**
 * The live statistics of the streamed reply of any back-end, shown by the chat window. Lives on
 * the main thread; a generation on another thread posts its calls here.
 */
class MLXLiveTelemetry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY isGeneratingChanged)
    Q_PROPERTY(QVariant tokensPerSecond READ tokensPerSecondValue NOTIFY tokensPerSecondChanged)
    Q_PROPERTY(qint64 inputTokens READ inputTokens NOTIFY inputTokensChanged)
    Q_PROPERTY(qint64 outputTokens READ outputTokens NOTIFY outputTokensChanged)
    Q_PROPERTY(QVariant firstTokenSeconds READ firstTokenSecondsValue NOTIFY firstTokenSecondsChanged)
    Q_PROPERTY(qint64 peakMemoryBytes READ peakMemoryBytes NOTIFY peakMemoryBytesChanged)
    Q_PROPERTY(qint64 contextTokens READ contextTokens NOTIFY contextTokensChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool isGenerating() const { return m_isGenerating; }
    [[nodiscard]] std::optional<double> tokensPerSecond() const { return m_tokensPerSecond; }
    [[nodiscard]] qint64 inputTokens() const { return m_inputTokens; }
    [[nodiscard]] qint64 outputTokens() const { return m_outputTokens; }
    [[nodiscard]] std::optional<double> firstTokenSeconds() const { return m_firstTokenSeconds; }
    [[nodiscard]] qint64 peakMemoryBytes() const { return m_peakMemoryBytes; }
    [[nodiscard]] qint64 contextTokens() const { return m_inputTokens + m_outputTokens; }

    void beginChatGeneration(qint64 promptTokens);
    void updateStreaming(qint64 outputTokens, double tokensPerSecond, double firstTokenSeconds);
    void finishChatGeneration(const AIInferenceDiagnostics &diagnostics);
    void cancelChatGeneration();

signals:
    void isGeneratingChanged();
    void tokensPerSecondChanged();
    void inputTokensChanged();
    void outputTokensChanged();
    void firstTokenSecondsChanged();
    void peakMemoryBytesChanged();
    void contextTokensChanged();

private:
    [[nodiscard]] QVariant tokensPerSecondValue() const { return m_tokensPerSecond ? QVariant(*m_tokensPerSecond) : QVariant(); }
    [[nodiscard]] QVariant firstTokenSecondsValue() const
    {
        return m_firstTokenSeconds ? QVariant(*m_firstTokenSeconds) : QVariant();
    }
    void setGenerating(bool value);
    void setSpeed(std::optional<double> value);
    void setCounts(qint64 input, qint64 output);
    void setFirstToken(std::optional<double> value);

    bool m_isGenerating = false;
    std::optional<double> m_tokensPerSecond;
    qint64 m_inputTokens = 0;
    qint64 m_outputTokens = 0;
    std::optional<double> m_firstTokenSeconds;
    qint64 m_peakMemoryBytes = 0;
};
