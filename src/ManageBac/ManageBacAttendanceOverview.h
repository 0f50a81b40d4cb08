#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <optional>

class Calendar;
struct ManageBacDateInterval;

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

    /** Counts without a period; negative present, late and absent counts are raised to 0. */
    [[nodiscard]] static ManageBacAttendanceOverview counted(qint64 present, qint64 late, qint64 absent,
                                                             qint64 unrecorded);

    /** Lessons with a mark: present + late + absent. */
    [[nodiscard]] qint64 recorded() const { return present + late + absent; }
    /** (present + late) / recorded; nothing when no lesson has a mark. */
    [[nodiscard]] std::optional<double> rate() const;
    /** Both period texts parse and each lies less than a second from the interval's end. */
    [[nodiscard]] bool matches(const ManageBacDateInterval &interval, const Calendar &calendar) const;

    /** The four counts always, the period texts only when present. */
    [[nodiscard]] QJsonObject toJson() const;
    /** The four counts are required integers; the period texts may be missing or null. */
    [[nodiscard]] static std::optional<ManageBacAttendanceOverview> fromJson(const QJsonObject &object);

    friend bool operator==(const ManageBacAttendanceOverview &, const ManageBacAttendanceOverview &) = default;
};
