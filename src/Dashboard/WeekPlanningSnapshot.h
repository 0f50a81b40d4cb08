#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class TindrelTask;

/** The seven days of the current calendar week with the open tasks on each, and the unscheduled ones. */
struct WeekPlanningSnapshot
{
    /** The days from the week's start (the locale's first weekday), each at the start of its day. */
    QList<Date> days;
    /** Open tasks without a planned date, in input order. */
    QList<TindrelTask *> unscheduled;
    QString summaryText;
    /** By the start of a day of this week; only days that received a task. */
    QHash<double, QList<TindrelTask *>> tasksByDay;
    /** The calendar the snapshot was built with, so day lookups agree with the placement. */
    Calendar calendar;

    [[nodiscard]] static WeekPlanningSnapshot build(const QList<TindrelTask *> &tasks, Date now,
                                                    const Calendar &calendar);
    /** The tasks of the day that holds `date`, in planning order; empty outside the week. */
    [[nodiscard]] QList<TindrelTask *> tasks(Date on) const;
};
