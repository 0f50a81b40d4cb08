#include "ManageBac/ManageBacAttendanceOverview.h"

#include "Models/JsonText.h"

namespace {

bool readCount(const QJsonObject &object, QLatin1StringView key, qint64 &out)
{
    const auto value = JsonText::integer(object.value(key));
    if (!value)
        return false;
    out = *value;
    return true;
}

bool readOptionalText(const QJsonObject &object, QLatin1StringView key, std::optional<QString> &out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

} // namespace

QJsonObject ManageBacAttendanceOverview::toJson() const
{
    QJsonObject object{{QLatin1StringView("present"), present},
                       {QLatin1StringView("late"), late},
                       {QLatin1StringView("absent"), absent},
                       {QLatin1StringView("unrecorded"), unrecorded}};
    if (periodStart)
        object.insert(QLatin1StringView("periodStart"), *periodStart);
    if (periodEnd)
        object.insert(QLatin1StringView("periodEnd"), *periodEnd);
    return object;
}

std::optional<ManageBacAttendanceOverview> ManageBacAttendanceOverview::fromJson(const QJsonObject &object)
{
    ManageBacAttendanceOverview overview;
    if (!readCount(object, QLatin1StringView("present"), overview.present)
        || !readCount(object, QLatin1StringView("late"), overview.late)
        || !readCount(object, QLatin1StringView("absent"), overview.absent)
        || !readCount(object, QLatin1StringView("unrecorded"), overview.unrecorded)
        || !readOptionalText(object, QLatin1StringView("periodStart"), overview.periodStart)
        || !readOptionalText(object, QLatin1StringView("periodEnd"), overview.periodEnd))
        return std::nullopt;
    return overview;
}
