#include "Dashboard/WeekPlanningSnapshot.h"

#include "Dashboard/DashboardText.h"
#include "Dashboard/DashboardWeek.h"
#include "Dashboard/TindrelPlanningSorter.h"
#include "Models/TindrelTask.h"
#include "Theme/TindrelLocalization.h"

#include <algorithm>

WeekPlanningSnapshot WeekPlanningSnapshot::build(const QList<TindrelTask *> &tasks, Date now,
                                                 const Calendar &calendar)
{
    WeekPlanningSnapshot snapshot;
    snapshot.calendar = calendar;
    const Date start = DashboardWeek::containing(now, calendar).start;
    // The week's days are contiguous: a placement falls on day k when it lies between that day's
    // start and the next one's, which spares a calendar computation per task.
    QList<Date> dayStarts;
    for (int offset = 0; offset < 7; ++offset) {
        const Date day = calendar.adding(Calendar::Unit::Day, offset, start);
        snapshot.days.append(day);
        dayStarts.append(calendar.startOfDay(day));
    }
    dayStarts.append(calendar.startOfDay(calendar.adding(Calendar::Unit::Day, 1, snapshot.days.last())));

    qsizetype openCount = 0;
    for (TindrelTask *task : tasks) {
        if (task->isCompleted() || task->isArchived() || task->isDeleted())
            continue;
        ++openCount;
        if (!task->plannedDate())
            snapshot.unscheduled.append(task);
        const std::optional<Date> placement = task->plannedDate() ? task->plannedDate() : task->deadline();
        if (!placement)
            continue;
        if (*placement < dayStarts.first() || !(*placement < dayStarts.last()))
            continue;
        const auto next = std::upper_bound(dayStarts.cbegin(), dayStarts.cend(), *placement);
        snapshot.tasksByDay[(next - 1)->secondsSinceReference()].append(task);
    }
    for (auto it = snapshot.tasksByDay.begin(); it != snapshot.tasksByDay.end(); ++it)
        *it = TindrelPlanningSorter::sorted(*it);

    std::optional<Date> busiest;
    qsizetype busiestCount = 0;
    for (const Date day : std::as_const(snapshot.days)) {
        const qsizetype count = snapshot.tasksByDay.value(calendar.startOfDay(day).secondsSinceReference()).size();
        if (!busiest || count > busiestCount) {
            busiest = day;
            busiestCount = count;
        }
    }
    if (busiest && busiestCount >= 1) {
        const QString weekday = calendar.locale().toString(busiest->toDateTime().toTimeZone(calendar.timeZone()), QStringLiteral("dddd"));
        snapshot.summaryText = DashboardText::counted(QT_TRANSLATE_N_NOOP("Tindrel", "busiest_day_format"), busiestCount,
                                                     {weekday, QVariant(qint64(busiestCount))});
    } else {
        snapshot.summaryText = openCount == 0 ? DashboardText::text("No tasks this week")
                                              : DashboardText::text("No scheduled tasks this week");
    }
    return snapshot;
}

QList<TindrelTask *> WeekPlanningSnapshot::tasks(Date on) const
{
    return tasksByDay.value(calendar.startOfDay(on).secondsSinceReference());
}
