#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QList>

class TindrelTask;

/** Today's three buckets of open tasks: overdue, due today and planned for today. */
struct TodayPlanningSnapshot
{
    /** The instant the snapshot was built for. */
    Date titleDate;
    QList<TindrelTask *> overdue;
    QList<TindrelTask *> dueToday;
    /** Open tasks not due today whose planned date lies within today. */
    QList<TindrelTask *> plannedToday;

    /** Today is the closed interval from its start to 86,400 seconds later. */
    [[nodiscard]] static TodayPlanningSnapshot build(const QList<TindrelTask *> &tasks, Date now,
                                                     const Calendar &calendar);
    [[nodiscard]] bool isEmpty() const { return overdue.isEmpty() && dueToday.isEmpty() && plannedToday.isEmpty(); }
};
