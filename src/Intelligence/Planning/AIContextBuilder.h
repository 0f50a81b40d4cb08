#pragma once

#include "Intelligence/Planning/AIPlanningRecords.h"

#include <QtCore/QLocale>

class Calendar;

/**
 * The task list as the AI features need it: the planner's candidates, the coming week, the overdue
 * tasks, and two renderings for a model (compact English text, JSON) that fit a UTF-8 byte budget
 * by dropping whole lines or rows. Pure; every sort is stable over the given order.
 */
namespace AIContextBuilder {
/** At most 30 tasks due within 7 days (overdue ones included) or undated, earliest deadline first. */
[[nodiscard]] QList<AIPlanningTask> upcoming(const QList<AIPlanningTask> &tasks, Date now, const Calendar &calendar);
/** Tasks whose planned date, else deadline, lies in the seven calendar days from today. */
[[nodiscard]] QList<AIPlanningTask> upcomingSevenDays(const QList<AIPlanningTask> &tasks, Date now, const Calendar &calendar);
/** Tasks due before today, the most recently missed first. */
[[nodiscard]] QList<AIPlanningTask> overdue(const QList<AIPlanningTask> &tasks, Date now, const Calendar &calendar);
[[nodiscard]] QString chatSummary(const QList<AIPlanningTask> &tasks, Date now, const Calendar &calendar, qsizetype maxBytes);
/** `locale` writes the dates' weekday names (the interface's preferred locale by default). */
[[nodiscard]] QString fullTasksJSON(const QList<AIPlanningTask> &tasks, Date now, const Calendar &calendar,
                                    qsizetype maxBytes, const std::optional<QLocale> &locale = std::nullopt);
/** The instant in ISO 8601 with the calendar's offset ("Z" for none), to the second. */
[[nodiscard]] QString iso8601(Date date, const Calendar &calendar);
} // namespace AIContextBuilder
