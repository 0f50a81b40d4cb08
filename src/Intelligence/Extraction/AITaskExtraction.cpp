#include "Intelligence/Extraction/AITaskExtraction.h"

#include "Models/JsonText.h"

#include <QtCore/QJsonArray>

#include <cmath>

namespace {
std::optional<AITaskDraft> draftFromJson(const QJsonObject &o)
{
    AITaskDraft d;
    QString *texts[] = {&d.title, &d.subject, &d.type, &d.requirements, &d.deadlineText};
    const char *keys[] = {"title", "subject", "type", "requirements", "deadlineText"};
    for (int i = 0; i < 5; ++i) {
        const QJsonValue v = o.value(QLatin1String(keys[i]));
        if (!v.isString())
            return std::nullopt;
        *texts[i] = v.toString();
    }
    // A JSON integer: 45.5 is no estimate. QJsonValue keeps integers up to 2^53 exactly.
    const QJsonValue minutes = o.value(QLatin1String("estimatedMinutes"));
    const QJsonValue confidence = o.value(QLatin1String("confidence"));
    if (!minutes.isDouble() || minutes.toDouble() != std::trunc(minutes.toDouble()) || std::fabs(minutes.toDouble()) > 9.0e15
        || !confidence.isDouble())
        return std::nullopt;
    d.estimatedMinutes = qint64(minutes.toDouble());
    d.confidence = confidence.toDouble();
    if (!JsonText::optionalText(o, "deadlineISO", d.deadlineISO) || !JsonText::optionalText(o, "importanceSignal", d.importanceSignal)
        || !JsonText::optionalText(o, "customTypeName", d.customTypeName))
        return std::nullopt;
    return d;
}
} // namespace

QJsonObject AITaskDraft::toJson() const
{
    QJsonObject o{{QStringLiteral("title"), title},
                  {QStringLiteral("subject"), subject},
                  {QStringLiteral("type"), type},
                  {QStringLiteral("requirements"), requirements},
                  {QStringLiteral("deadlineText"), deadlineText},
                  {QStringLiteral("estimatedMinutes"), estimatedMinutes},
                  {QStringLiteral("confidence"), confidence}};
    if (deadlineISO)
        o.insert(QStringLiteral("deadlineISO"), *deadlineISO);
    if (importanceSignal)
        o.insert(QStringLiteral("importanceSignal"), *importanceSignal);
    if (customTypeName)
        o.insert(QStringLiteral("customTypeName"), *customTypeName);
    return o;
}

std::optional<AITaskExtraction> AITaskExtraction::fromJson(const QJsonObject &object)
{
    const QJsonValue tasks = object.value(QLatin1String("tasks"));
    if (!tasks.isArray())
        return std::nullopt;
    AITaskExtraction extraction;
    for (const QJsonValue &value : tasks.toArray()) {
        if (!value.isObject())
            return std::nullopt;
        auto draft = draftFromJson(value.toObject());
        if (!draft)
            return std::nullopt;
        extraction.tasks.append(std::move(*draft));
    }
    return extraction;
}

QJsonObject AITaskExtraction::toJson() const
{
    QJsonArray array;
    for (const AITaskDraft &d : tasks)
        array.append(d.toJson());
    return {{QStringLiteral("tasks"), array}};
}
