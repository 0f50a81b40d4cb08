#pragma once

#include "Models/ModelColor.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QMap>

#include <optional>

class TindrelTask;

/**
 * The figures of one month of the calendar preview: the tasks due in it, the Monday-first grid of
 * its days, up to three type colours a day and the tasks of the selected day. Only deadlines count.
 */
struct CalendarPreviewSnapshot
{
    /** Dots drawn for one day, however many tasks are due. */
    static constexpr qsizetype maximumTintsPerDay = 3;

    qint64 monthTaskCount = 0;
    QList<TindrelTask *> selectedTasks;
    /** One absent entry per leading blank, then the start of each day; no trailing blanks. */
    QList<std::optional<Date>> calendarDays;
    std::optional<Date> firstDeadline;
    QMap<Date, QList<ModelColor>> taskTintsByDay;
    Calendar calendar;

    /**
     * `tasks` in the caller's order, each read by its stored deadline. The month runs from its first
     * instant to the first instant of the next, both included, so a deadline at that very instant
     * counts here although no cell of this grid shows it.
     */
    [[nodiscard]] static CalendarPreviewSnapshot build(const QList<TindrelTask *> &tasks, Date monthDate,
                                                       std::optional<Date> selectedDate, const Calendar &calendar);

    /** The colours of the day of `date` in the snapshot's own calendar. */
    [[nodiscard]] QList<ModelColor> taskTints(Date date) const;
    /** Rows of the grid below the weekday headers. */
    [[nodiscard]] qsizetype rowCount() const { return (calendarDays.size() + 6) / 7; }

    /** The first instant of the month that holds `date`. */
    [[nodiscard]] static std::optional<Date> monthStart(Date date, const Calendar &calendar);
    /**
     * The day the month calendar selects when it is shown or its month changes: now in the current
     * month, else that month's earliest deadline, else its first day.
     */
    [[nodiscard]] static std::optional<Date> initialSelection(const QList<TindrelTask *> &tasks, Date monthDate,
                                                              Date now, const Calendar &calendar);
};
