#include "Desktop/Workspaces/MacPlanningSections.h"

#include "Models/TindrelTask.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace {

bool isOverdue(const TindrelTask &task, Date startOfToday)
{
    // A missing deadline counts as the distant future.
    return task.hasDeadline() && task.deadline() && *task.deadline() < startOfToday;
}

/** One calendar day as the instants it spans: the calendar is asked once, not once per task. */
struct Day
{
    Date start;
    Date end;
    Day(Date within, const Calendar &calendar)
        : start(calendar.startOfDay(within)), end(calendar.startOfDay(calendar.adding(Calendar::Unit::Day, 1, start)))
    {
    }
    [[nodiscard]] bool contains(const std::optional<Date> &date) const { return date && start <= *date && *date < end; }
};

} // namespace

QList<TindrelTask *> MacPlanningSections::activeTasks(const QList<TindrelTask *> &tasks)
{
    QList<TindrelTask *> active;
    for (TindrelTask *task : tasks)
        if (!task->isCompleted() && !task->isArchived() && !task->isDeleted())
            active.append(task);
    return active;
}

QList<MacTaskSection> MacPlanningSections::todaySections(const QList<TindrelTask *> &active, Date now,
                                                         const Calendar &calendar)
{
    const Day today(now, calendar);
    MacTaskSection overdue{QCoreApplication::translate("MacPlanningView", "Overdue"), {}};
    MacTaskSection dueToday{QCoreApplication::translate("MacPlanningView", "Due Today"), {}};
    MacTaskSection plannedToday{QCoreApplication::translate("MacPlanningView", "Planned Today"), {}};
    for (TindrelTask *task : active) {
        if (isOverdue(*task, today.start))
            overdue.tasks.append(task);
        if (today.contains(task->deadline()))
            dueToday.tasks.append(task);
        else if (today.contains(task->plannedDate()))
            plannedToday.tasks.append(task);
    }
    return {overdue, dueToday, plannedToday};
}

std::optional<std::pair<Date, Date>> MacPlanningSections::weekInterval(Date now, const Calendar &calendar)
{
    const int back = (calendar.weekday(now) - calendar.firstWeekday() + 7) % 7;
    const Date start = calendar.startOfDay(calendar.adding(Calendar::Unit::Day, -back, now));
    const Date end = calendar.startOfDay(calendar.adding(Calendar::Unit::Day, 7, start));
    if (!(start <= now && now < end))
        return std::nullopt;
    return std::pair{start, end};
}

QList<MacTaskSection> MacPlanningSections::weekSections(const QList<TindrelTask *> &active, Date now,
                                                        const Calendar &calendar)
{
    const std::optional<std::pair<Date, Date>> week = weekInterval(now, calendar);
    const Date start = week ? week->first : calendar.startOfDay(now);
    QList<MacTaskSection> sections;
    QList<Day> days;
    for (int offset = 0; offset < 7; ++offset) {
        const Date day = calendar.adding(Calendar::Unit::Day, offset, start);
        sections.append({TindrelFormat::skeletonDate(day, "EEEEMMMd", calendar.locale(), calendar.timeZone()), {}});
        days.append(Day(day, calendar));
    }
    for (TindrelTask *task : active) {
        const std::optional<Date> key = task->plannedDate() ? task->plannedDate() : task->deadline();
        for (int offset = 0; offset < days.size(); ++offset)
            if (days[offset].contains(key))
                sections[offset].tasks.append(task);
    }
    return sections;
}

int MacPlanningSections::visibleTaskCount(MacPlanningMode mode, const QList<TindrelTask *> &active, Date now,
                                          const Calendar &calendar)
{
    if (mode == MacPlanningMode::today) {
        const Day today(now, calendar);
        return int(std::count_if(active.begin(), active.end(), [&](const TindrelTask *task) {
            return isOverdue(*task, today.start) || today.contains(task->deadline()) || today.contains(task->plannedDate());
        }));
    }
    const std::optional<std::pair<Date, Date>> week = weekInterval(now, calendar);
    if (!week)
        return 0;
    // Both ends of the interval count, as the week's interval test does; the day lists look at the key date only.
    const auto within = [&](const std::optional<Date> &date) {
        return date && week->first <= *date && *date <= week->second;
    };
    return int(std::count_if(active.begin(), active.end(), [&](const TindrelTask *task) {
        return within(task->plannedDate()) || within(task->deadline());
    }));
}
