#include "ManageBac/ManageBacAttendanceOverview.h"

#include "ManageBac/ManageBacDateParser.h"
#include "Models/JsonText.h"

#include <algorithm>
#include <cmath>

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

ManageBacAttendanceOverview ManageBacAttendanceOverview::counted(qint64 present, qint64 late, qint64 absent,
                                                                 qint64 unrecorded)
{
    ManageBacAttendanceOverview overview;
    overview.present = std::max<qint64>(present, 0);
    overview.late = std::max<qint64>(late, 0);
    overview.absent = std::max<qint64>(absent, 0);
    overview.unrecorded = unrecorded;
    return overview;
}

std::optional<double> ManageBacAttendanceOverview::rate() const
{
    const qint64 marked = recorded();
    if (marked == 0)
        return std::nullopt;
    return double(present + late) / double(marked);
}

bool ManageBacAttendanceOverview::matches(const ManageBacDateInterval &interval, const Calendar &calendar) const
{
    if (!periodStart || !periodEnd)
        return false;
    const auto start = ManageBacDateParser::date(*periodStart, calendar);
    const auto end = ManageBacDateParser::date(*periodEnd, calendar);
    return start && end && std::abs(start->secondsSince(interval.start)) < 1.0
           && std::abs(end->secondsSince(interval.end)) < 1.0;
}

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
