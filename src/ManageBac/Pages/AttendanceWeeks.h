#pragma once

#include "ManageBac/ManageBacSyncPresentation.h"
#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>

class Calendar;
class TindrelScheduleEvent;
struct ManageBacAttendanceOverview;

/**
 * The attendance screen's weeks: Monday 00:00 to the next Monday 00:00 in the calendar's time
 * zone, whatever the locale's own first weekday.
 */
namespace AttendanceWeeks {

/** Monday 00:00 of the week that holds `date`. */
[[nodiscard]] Date weekStart(Date date, const Calendar &calendar);
/** Seven calendar days on, so a week across a clock change still ends at Monday 00:00. */
[[nodiscard]] Date weekEnd(Date week, const Calendar &calendar);
/**
 * The picker's weeks, newest first and without repeats: each lesson's week, the current week and
 * the overview's parsed period start as it stands.
 */
[[nodiscard]] QList<Date> weeks(const QList<const TindrelScheduleEvent *> &events, Date now,
                                const std::optional<ManageBacAttendanceOverview> &overview, const Calendar &calendar);
/**
 * The week a sync read: the week that holds the overview's parsed period start, else the week of
 * `now`. The sync sheet counts it as the attendance screen counts its chosen week.
 */
[[nodiscard]] Date syncedWeek(const std::optional<ManageBacAttendanceOverview> &overview, Date now, const Calendar &calendar);
/** The lessons starting at or after `week` and before seven days later, in the given order. */
[[nodiscard]] QList<const TindrelScheduleEvent *> lessons(const QList<const TindrelScheduleEvent *> &events, Date week,
                                                          const Calendar &calendar);
/** The overview when its period is exactly the week that holds `week`. */
[[nodiscard]] std::optional<ManageBacAttendanceOverview> matchingOverview(Date week,
                                                                          const std::optional<ManageBacAttendanceOverview> &overview,
                                                                          const Calendar &calendar);
/** The lessons grouped by exact title, titles in code-point order, lessons in the given order. */
[[nodiscard]] QList<std::pair<QString, QList<const TindrelScheduleEvent *>>>
sections(const QList<const TindrelScheduleEvent *> &lessons);

} // namespace AttendanceWeeks

/** The home card's window (`interval`, beside the sync's presentation): today and the six calendar days before it, up to now. */
namespace RecentAttendanceWindow {

/** The lessons whose start lies in the window, both bounds inside, in the given order. */
[[nodiscard]] QList<const TindrelScheduleEvent *> recentEvents(const QList<const TindrelScheduleEvent *> &events, Date now,
                                                               const Calendar &calendar);

} // namespace RecentAttendanceWindow
