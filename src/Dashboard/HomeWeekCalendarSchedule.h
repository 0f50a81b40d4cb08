#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QList>

#include <optional>

class TindrelTask;

/** Which days the week strip shows, which tasks fall on a day and in which order. */
namespace HomeWeekCalendarSchedule {

/** The starts of the seven days, Monday first, of the week that holds `date`, whatever the locale's first weekday. */
[[nodiscard]] QList<Date> days(Date containing, const Calendar &calendar);
/** The deadline when the task's deadline switch is on (none without a date), else its planned date. */
[[nodiscard]] std::optional<Date> date(const TindrelTask &task);
/**
 * The live tasks placed on the day of `day`, completed ones included, by placing instant; equal
 * instants by the upper-case text of their identifiers, so the input order does not matter.
 */
[[nodiscard]] QList<TindrelTask *> tasks(const QList<TindrelTask *> &tasks, Date day, const Calendar &calendar);
/** `date` moved by whole weeks, keeping its weekday and time of day. */
[[nodiscard]] Date moving(Date date, int weeks, const Calendar &calendar);

} // namespace HomeWeekCalendarSchedule
