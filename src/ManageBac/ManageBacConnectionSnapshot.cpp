#include "ManageBac/ManageBacConnectionSnapshot.h"

#include "Models/JsonText.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cmath>

namespace {

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> uuidFromText(const QString &text)
{
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QLatin1StringView("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

bool present(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

std::optional<Date> dateValue(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    return Date(value.toDouble());
}

} // namespace

std::optional<Curriculum> ManageBacConnectionSnapshot::detectedCurriculum() const
{
    return detectedCurriculumRawValue ? Curriculum::fromRawValue(*detectedCurriculumRawValue) : std::nullopt;
}

std::optional<ManageBacDetectionConfidence> ManageBacConnectionSnapshot::detectionConfidence() const
{
    return detectionConfidenceRawValue ? ManageBacDetectionConfidence::fromRawValue(*detectionConfidenceRawValue)
                                       : std::nullopt;
}

bool ManageBacConnectionSnapshot::belongsToSameConnection(const std::optional<ManageBacConnectionSnapshot> &other) const
{
    if (!other || other->schoolHost != schoolHost)
        return false;
    if (!connectionID && !other->connectionID)
        return true;
    if (!connectionID || !other->connectionID)
        return false;
    return *connectionID == *other->connectionID;
}

std::optional<QByteArray> ManageBacConnectionSnapshot::toJson() const
{
    const auto finite = [](Date date) { return std::isfinite(date.secondsSinceReference()); };
    if (!finite(lastSyncDate) || (lastFullSyncDate && !finite(*lastFullSyncDate)))
        return std::nullopt;

    QJsonObject object{{QLatin1StringView("schoolHost"), schoolHost},
                       {QLatin1StringView("lastSyncDate"), lastSyncDate.secondsSinceReference()},
                       {QLatin1StringView("courseCount"), courseCount},
                       {QLatin1StringView("taskCount"), taskCount}};
    if (detectedCurriculumRawValue)
        object.insert(QLatin1StringView("detectedCurriculumRawValue"), *detectedCurriculumRawValue);
    if (detectionConfidenceRawValue)
        object.insert(QLatin1StringView("detectionConfidenceRawValue"), *detectionConfidenceRawValue);
    if (skippedItems)
        object.insert(QLatin1StringView("skippedItems"), QJsonArray::fromStringList(*skippedItems));
    if (attendanceOverview)
        object.insert(QLatin1StringView("attendanceOverview"), attendanceOverview->toJson());
    if (connectionID)
        object.insert(QLatin1StringView("connectionID"), uuidText(*connectionID));
    if (lastFullSyncDate)
        object.insert(QLatin1StringView("lastFullSyncDate"), lastFullSyncDate->secondsSinceReference());
    if (lastSyncMode)
        object.insert(QLatin1StringView("lastSyncMode"), lastSyncMode->rawValue());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ManageBacConnectionSnapshot> ManageBacConnectionSnapshot::fromJson(const QByteArray &json)
{
    const auto document = JsonText::parse(json);
    if (!document || !document->isObject())
        return std::nullopt;
    const QJsonObject object = document->object();

    ManageBacConnectionSnapshot record;
    const QJsonValue host = object.value(QLatin1StringView("schoolHost"));
    const auto syncDate = dateValue(object.value(QLatin1StringView("lastSyncDate")));
    const auto courses = JsonText::integer(object.value(QLatin1StringView("courseCount")));
    const auto tasks = JsonText::integer(object.value(QLatin1StringView("taskCount")));
    if (!host.isString() || !syncDate || !courses || !tasks)
        return std::nullopt;
    record.schoolHost = host.toString();
    record.lastSyncDate = *syncDate;
    record.courseCount = *courses;
    record.taskCount = *tasks;

    for (const auto &[key, field] : {std::pair{"detectedCurriculumRawValue", &record.detectedCurriculumRawValue},
                                     std::pair{"detectionConfidenceRawValue", &record.detectionConfidenceRawValue}}) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (!present(value))
            continue;
        if (!value.isString())
            return std::nullopt;
        *field = value.toString();
    }

    if (const QJsonValue value = object.value(QLatin1StringView("skippedItems")); present(value)) {
        if (!value.isArray())
            return std::nullopt;
        QStringList items;
        for (const QJsonValue &item : value.toArray()) {
            if (!item.isString())
                return std::nullopt;
            items.append(item.toString());
        }
        record.skippedItems = items;
    }
    if (const QJsonValue value = object.value(QLatin1StringView("attendanceOverview")); present(value)) {
        if (!value.isObject())
            return std::nullopt;
        record.attendanceOverview = ManageBacAttendanceOverview::fromJson(value.toObject());
        if (!record.attendanceOverview)
            return std::nullopt;
    }
    if (const QJsonValue value = object.value(QLatin1StringView("connectionID")); present(value)) {
        if (!value.isString())
            return std::nullopt;
        record.connectionID = uuidFromText(value.toString());
        if (!record.connectionID)
            return std::nullopt;
    }
    if (const QJsonValue value = object.value(QLatin1StringView("lastFullSyncDate")); present(value)) {
        record.lastFullSyncDate = dateValue(value);
        if (!record.lastFullSyncDate)
            return std::nullopt;
    }
    if (const QJsonValue value = object.value(QLatin1StringView("lastSyncMode")); present(value)) {
        if (!value.isString())
            return std::nullopt;
        record.lastSyncMode = ManageBacSyncMode::fromRawValue(value.toString());
        if (!record.lastSyncMode)
            return std::nullopt;
    }
    return record;
}

bool operator==(const ManageBacConnectionSnapshot &a, const ManageBacConnectionSnapshot &b)
{
    const auto sameMode = [](const std::optional<ManageBacSyncMode> &x, const std::optional<ManageBacSyncMode> &y) {
        return x.has_value() == y.has_value() && (!x || ManageBacSyncMode::Value(*x) == ManageBacSyncMode::Value(*y));
    };
    return a.schoolHost == b.schoolHost && a.lastSyncDate == b.lastSyncDate && a.courseCount == b.courseCount
        && a.taskCount == b.taskCount && a.detectedCurriculumRawValue == b.detectedCurriculumRawValue
        && a.detectionConfidenceRawValue == b.detectionConfidenceRawValue && a.skippedItems == b.skippedItems
        && a.attendanceOverview == b.attendanceOverview && a.connectionID == b.connectionID
        && a.lastFullSyncDate == b.lastFullSyncDate && sameMode(a.lastSyncMode, b.lastSyncMode);
}
