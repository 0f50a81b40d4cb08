#include "Models/AcademicMilestone.h"

#include "Models/JsonText.h"

#include <algorithm>

QString AcademicMilestone::localizedTitle() const
{
    return TaskType::localizedStageName(title);
}

QList<AcademicMilestone> AcademicMilestone::defaults(TaskType type, Date createdDate, std::optional<Date> deadline)
{
    const QStringList stages = type.stageOptions();
    const qsizetype n = stages.size();
    QList<AcademicMilestone> milestones;
    milestones.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        AcademicMilestone milestone;
        milestone.title = stages[i];
        if (deadline) {
            const Date start = std::min(createdDate, *deadline);
            const double span = deadline->secondsSince(start);
            milestone.targetDate = start.addingSeconds(double(i + 1) / double(n) * span);
        }
        milestones.append(milestone);
    }
    return milestones;
}

std::optional<QByteArray> AcademicMilestone::encodedDefaults(TaskType type, Date createdDate,
                                                             std::optional<Date> deadline)
{
    return encodeList(defaults(type, createdDate, deadline));
}

std::optional<QByteArray> AcademicMilestone::encodeList(const QList<AcademicMilestone> &milestones)
{
    QList<QByteArray> elements;
    for (const AcademicMilestone &milestone : milestones) {
        JsonText::ObjectWriter writer;
        writer.add("id", JsonText::value(milestone.id.toString(QUuid::WithoutBraces).toUpper()));
        writer.add("title", JsonText::value(milestone.title));
        if (milestone.targetDate) {
            const auto seconds = JsonText::number(milestone.targetDate->secondsSinceReference());
            if (!seconds)
                return std::nullopt;
            writer.add("targetDate", *seconds);
        }
        writer.add("isCompleted", JsonText::value(milestone.isCompleted));
        elements.append(writer.finish());
    }
    return JsonText::array(elements);
}

std::optional<AcademicMilestone> AcademicMilestone::fromJsonObject(const QJsonObject &object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue target = object.value(QStringLiteral("targetDate"));
    const QJsonValue completed = object.value(QStringLiteral("isCompleted"));
    if (!id.isString() || !title.isString() || !completed.isBool())
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(id.toString());
    if (uuid.isNull() || id.toString().size() != 36)
        return std::nullopt;
    AcademicMilestone milestone;
    milestone.id = uuid;
    milestone.title = title.toString();
    milestone.isCompleted = completed.toBool();
    if (!target.isUndefined() && !target.isNull()) {
        if (!target.isDouble())
            return std::nullopt;
        milestone.targetDate = Date(target.toDouble());
    }
    return milestone;
}

std::optional<QList<AcademicMilestone>> AcademicMilestone::decodeList(const QByteArray &json)
{
    const auto document = JsonText::parse(json);
    if (!document || !document->isArray())
        return std::nullopt;
    QList<AcademicMilestone> milestones;
    for (const QJsonValue &element : document->array()) {
        if (!element.isObject())
            return std::nullopt;
        const auto milestone = fromJsonObject(element.toObject());
        if (!milestone)
            return std::nullopt;
        milestones.append(*milestone);
    }
    return milestones;
}

size_t qHash(const AcademicMilestone &milestone, size_t seed)
{
    return qHashMulti(seed, milestone.id, milestone.title,
                      milestone.targetDate ? milestone.targetDate->secondsSinceReference() : qQNaN(),
                      milestone.isCompleted);
}
