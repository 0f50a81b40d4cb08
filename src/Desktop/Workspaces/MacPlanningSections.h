#pragma once

#include "Desktop/Workspaces/MacPlanningLayout.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>

class TindrelTask;

/** One titled list of the planning page; an empty one is not drawn at all. */
struct MacTaskSection
{
    QString title;
    QList<TindrelTask *> tasks;
};

/**
 * The planning page's bucketing of a whole list of tasks by day, by the rules of
 * `MacPlanningLayout`. Every list keeps the order it is given (the query's, newest created first)
 * and none is capped.
 */
namespace MacPlanningSections {

/** Open tasks: not completed, archived or in Recently Deleted. */
[[nodiscard]] QList<TindrelTask *> activeTasks(const QList<TindrelTask *> &tasks);
[[nodiscard]] bool isActive(const TindrelTask &task);

/** "Overdue", "Due Today" and "Planned Today", in that order, from the active tasks. */
[[nodiscard]] QList<MacTaskSection> todaySections(const QList<TindrelTask *> &active, Date now, const Calendar &calendar);

/** The calendar week holding `now`: its first moment and the first moment of the next week. */
[[nodiscard]] std::optional<std::pair<Date, Date>> weekInterval(Date now, const Calendar &calendar);

/** One section per day of the week holding `now`, by planned date, else deadline. */
[[nodiscard]] QList<MacTaskSection> weekSections(const QList<TindrelTask *> &active, Date now, const Calendar &calendar);

/** The tasks the mode counts, each once; 0 shows the empty state. */
[[nodiscard]] int visibleTaskCount(MacPlanningMode mode, const QList<TindrelTask *> &active, Date now,
                                   const Calendar &calendar);

} // namespace MacPlanningSections
