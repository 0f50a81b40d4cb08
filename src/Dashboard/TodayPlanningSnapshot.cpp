#include "Dashboard/TodayPlanningSnapshot.h"

#include "Dashboard/TindrelPlanningSorter.h"
#include "Models/TindrelTask.h"

namespace {

bool isOpen(const TindrelTask &task)
{
    return !task.isCompleted() && !task.isArchived() && !task.isDeleted();
}

} // namespace

TodayPlanningSnapshot TodayPlanningSnapshot::build(const QList<TindrelTask *> &tasks, Date now,
                                                   const Calendar &calendar)
{
    TodayPlanningSnapshot snapshot;
    snapshot.titleDate = now;
    const Date start = calendar.startOfDay(now);
    // A fixed length, as the day is shown: on a daylight-saving day it ends an hour off midnight.
    // The end itself is tomorrow: a deadline picked for tomorrow is stored at that very instant, and
    // the Today page, which counts by calendar days, does not list it either.
    const Date end = start.addingSeconds(86400);
    const auto isToday = [&](Date instant) { return start <= instant && instant < end; };
    for (TindrelTask *task : tasks) {
        if (!isOpen(*task))
            continue;
        const auto deadline = task->deadline();
        if (task->hasDeadline() && deadline && *deadline < start)
            snapshot.overdue.append(task);
        if (deadline && isToday(*deadline)) {
            snapshot.dueToday.append(task);
            continue;
        }
        if (const auto planned = task->plannedDate(); planned && isToday(*planned))
            snapshot.plannedToday.append(task);
    }
    snapshot.overdue = TindrelPlanningSorter::sorted(snapshot.overdue);
    snapshot.dueToday = TindrelPlanningSorter::sorted(snapshot.dueToday);
    snapshot.plannedToday = TindrelPlanningSorter::sorted(snapshot.plannedToday);
    return snapshot;
}
