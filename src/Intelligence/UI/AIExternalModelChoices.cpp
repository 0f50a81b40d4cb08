#include "Intelligence/UI/AIExternalModelChoices.h"

#include "Intelligence/Core/AIExternalBackend.h"

#include <QtCore/QLocale>

#include <algorithm>

QList<qint64> AIExternalModelChoices::standardWindows()
{
    return {2048, 4096, 8192, 16384, 32768, 65536, 128000, 262144, 1048576};
}

AIExternalAPIProfile AIExternalModelChoices::profile(const QVariantMap &fields)
{
    AIExternalAPIProfile p;
    p.preset = AIExternalAPIPresets::fromId(fields.value(QStringLiteral("preset")).toString()).value_or(AIExternalAPIPreset::custom);
    p.baseURL = fields.value(QStringLiteral("baseURL"), AIExternalAPIPresets::defaultBaseURL(p.preset)).toString();
    p.modelName = fields.value(QStringLiteral("modelName")).toString();
    p.thinking = AIExternalThinkingLevels::fromId(fields.value(QStringLiteral("thinking")).toString());
    const QVariant window = fields.value(QStringLiteral("contextWindow"));
    if (window.isValid() && !window.isNull() && window.toLongLong() > 0)
        p.contextWindow = window.toLongLong();
    return p;
}

QVariantList AIExternalModelChoices::suggestedModels(const QVariantMap &fields)
{
    const AIExternalAPIPreset preset = profile(fields).preset;
    QVariantList list;
    for (const QString &model : AIExternalAPIPresets::suggestedModels(preset))
        list.append(QVariantMap{{QStringLiteral("id"), model}, {QStringLiteral("title"), AIExternalAPIPresets::modelTitle(preset, model)}});
    return list;
}

QString AIExternalModelChoices::modelSelection(const QVariantMap &fields, const QString &modelName)
{
    const QString trimmed = modelName.trimmed();
    return !trimmed.isEmpty() && AIExternalAPIPresets::suggestedModels(profile(fields).preset).contains(trimmed) ? trimmed : QString();
}

bool AIExternalModelChoices::supportsThinking(const QVariantMap &fields)
{
    return profile(fields).supportsThinking();
}

QVariantList AIExternalModelChoices::thinkingLevels()
{
    QVariantList list;
    for (AIExternalThinking level : AIExternalThinkingLevels::allCases())
        list.append(QVariantMap{{QStringLiteral("id"), AIExternalThinkingLevels::id(level)},
                                {QStringLiteral("title"), AIExternalThinkingLevels::title(level)}});
    return list;
}

QVariantList AIExternalModelChoices::contextChoices(const QVariant &contextWindow)
{
    QList<qint64> values = standardWindows();
    if (contextWindow.isValid() && !contextWindow.isNull() && !values.contains(contextWindow.toLongLong()))
        values.append(contextWindow.toLongLong());
    std::sort(values.begin(), values.end());
    QVariantList list;
    for (qint64 value : values)
        list.append(QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("title"), grouped(value)}});
    return list;
}

QString AIExternalModelChoices::knownContextWindow(const QVariantMap &fields)
{
    return grouped(profile(fields).knownContextWindow());
}

QString AIExternalModelChoices::grouped(qint64 value)
{
    return QLocale().toString(value);
}

#include "moc_AIExternalModelChoices.cpp"
