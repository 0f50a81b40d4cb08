#include "Intelligence/Core/MLXLiveTelemetry.h"

#include <QtCore/QVariant>

#include <cmath>

QJsonObject AIInferenceDiagnostics::toJson() const
{
    return {{QStringLiteral("modelID"), modelID},
            {QStringLiteral("modelVersion"), modelVersion},
            {QStringLiteral("loadSeconds"), loadSeconds},
            {QStringLiteral("firstTokenSeconds"), firstTokenSeconds},
            {QStringLiteral("inputTokens"), inputTokens},
            {QStringLiteral("outputTokens"), outputTokens},
            {QStringLiteral("tokensPerSecond"), tokensPerSecond},
            {QStringLiteral("activeMemoryBytes"), activeMemoryBytes},
            {QStringLiteral("peakMemoryBytes"), peakMemoryBytes}};
}

Result<AIInferenceDiagnostics> AIInferenceDiagnostics::fromJson(const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    AIInferenceDiagnostics d;
    for (auto [key, field] : {std::pair{"modelID", &d.modelID}, std::pair{"modelVersion", &d.modelVersion}}) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString())
            return Failure{QStringLiteral("diagnostics lack \"%1\"").arg(QLatin1String(key))};
        *field = v.toString();
    }
    for (auto [key, field] : {std::pair{"loadSeconds", &d.loadSeconds}, std::pair{"firstTokenSeconds", &d.firstTokenSeconds},
                              std::pair{"tokensPerSecond", &d.tokensPerSecond}}) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isDouble())
            return Failure{QStringLiteral("diagnostics lack \"%1\"").arg(QLatin1String(key))};
        *field = v.toDouble();
    }
    for (auto [key, field] : {std::pair{"inputTokens", &d.inputTokens}, std::pair{"outputTokens", &d.outputTokens},
                              std::pair{"activeMemoryBytes", &d.activeMemoryBytes},
                              std::pair{"peakMemoryBytes", &d.peakMemoryBytes}}) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()))
            return Failure{QStringLiteral("diagnostics lack the whole number \"%1\"").arg(QLatin1String(key))};
        *field = qint64(v.toDouble());
    }
    return d;
}

void MLXLiveTelemetry::setGenerating(bool value)
{
    if (m_isGenerating == value)
        return;
    m_isGenerating = value;
    emit isGeneratingChanged();
}

void MLXLiveTelemetry::setSpeed(std::optional<double> value)
{
    if (m_tokensPerSecond == value)
        return;
    m_tokensPerSecond = value;
    emit tokensPerSecondChanged();
}

void MLXLiveTelemetry::setFirstToken(std::optional<double> value)
{
    if (m_firstTokenSeconds == value)
        return;
    m_firstTokenSeconds = value;
    emit firstTokenSecondsChanged();
}

void MLXLiveTelemetry::setCounts(qint64 input, qint64 output)
{
    const qint64 before = contextTokens();
    if (m_inputTokens != input) {
        m_inputTokens = input;
        emit inputTokensChanged();
    }
    if (m_outputTokens != output) {
        m_outputTokens = output;
        emit outputTokensChanged();
    }
    if (contextTokens() != before)
        emit contextTokensChanged();
}

void MLXLiveTelemetry::beginChatGeneration(qint64 promptTokens)
{
    setGenerating(true);
    setCounts(std::max<qint64>(promptTokens, 0), 0);
    setSpeed(std::nullopt);
    setFirstToken(std::nullopt);
}

void MLXLiveTelemetry::updateStreaming(qint64 outputTokens, double tokensPerSecond, double firstTokenSeconds)
{
    setCounts(m_inputTokens, outputTokens);
    if (std::isfinite(tokensPerSecond) && tokensPerSecond > 0)
        setSpeed(tokensPerSecond);
    if (std::isfinite(firstTokenSeconds) && firstTokenSeconds >= 0)
        setFirstToken(firstTokenSeconds);
}

void MLXLiveTelemetry::finishChatGeneration(const AIInferenceDiagnostics &diagnostics)
{
    setGenerating(false);
    setCounts(diagnostics.inputTokens, diagnostics.outputTokens);
    if (diagnostics.tokensPerSecond > 0)
        setSpeed(diagnostics.tokensPerSecond);
    setFirstToken(diagnostics.firstTokenSeconds);
    if (m_peakMemoryBytes != diagnostics.peakMemoryBytes) {
        m_peakMemoryBytes = diagnostics.peakMemoryBytes;
        emit peakMemoryBytesChanged();
    }
}

void MLXLiveTelemetry::cancelChatGeneration() { setGenerating(false); }

#include "moc_MLXLiveTelemetry.cpp"
