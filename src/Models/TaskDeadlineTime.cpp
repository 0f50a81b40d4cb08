#include "Models/TaskDeadlineTime.h"

#include "Models/TindrelTask.h"

namespace TaskDeadlineTime {

bool hasTimeOfDay(const TindrelTask &task, const QTimeZone &zone)
{
    const std::optional<Date> date = task.deadline();
    return task.hasDeadline() && date && task.isManageBacTask() && date->toDateTime().toTimeZone(zone).time() != QTime(0, 0);
}

} // namespace TaskDeadlineTime
