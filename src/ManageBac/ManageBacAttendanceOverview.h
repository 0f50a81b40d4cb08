#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <optional>

/** The student's attendance counts for one period (one timetable week). */
struct ManageBacAttendanceOverview
{
    qint64 present = 0;
    qint64 late = 0;
    qint64 absent = 0;
    qint64 unrecorded = 0;
    /** Date texts of the period's start and end, as the timetable page gave them. */
    std::optional<QString> periodStart;
    std::optional<QString> periodEnd;

    /** The four counts always, the period texts only when present. */
    [[nodiscard]] QJsonObject toJson() const;
    /** The four counts are required integers; the period texts may be missing or null. */
    [[nodiscard]] static std::optional<ManageBacAttendanceOverview> fromJson(const QJsonObject &object);

    friend bool operator==(const ManageBacAttendanceOverview &, const ManageBacAttendanceOverview &) = default;
};
