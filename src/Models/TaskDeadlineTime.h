#pragma once

#include <QtCore/QTimeZone>

class TindrelTask;

/** Whether a task's deadline carries a time of day worth showing. */
namespace TaskDeadlineTime {

/**
 * Only the school site gives a deadline a time; the student's own deadlines are whole days kept at
 * the start of the day, and showing that midnight would read as the day before. A school deadline
 * at midnight is a day as well.
 */
[[nodiscard]] bool hasTimeOfDay(const TindrelTask &task, const QTimeZone &zone);

} // namespace TaskDeadlineTime
