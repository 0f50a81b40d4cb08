#pragma once

#include <QtCore/QList>

#include <utility>

class Calendar;
class TindrelScheduleEvent;

/** The school week of the most recently synced lesson, Monday to Friday. */
namespace ManageBacWeeklyTimetable {

/**
 * Exactly five (weekday, lessons) pairs, weekdays 2…6 (Monday…Friday), each day's lessons by start,
 * then title in the standard name order; nothing without lessons. The week runs from Monday
 * whatever the calendar's own first weekday.
 */
[[nodiscard]] QList<std::pair<int, QList<const TindrelScheduleEvent *>>> days(const QList<const TindrelScheduleEvent *> &events,
                                                                              const Calendar &calendar);

} // namespace ManageBacWeeklyTimetable
