#include "Dashboard/CalendarPreviewSnapshot.h"

#include "Models/TindrelTask.h"
#include "Models/TindrelTaskOrdering.h"

#include <algorithm>

std::optional<Date> CalendarPreviewSnapshot::monthStart(Date date, const Calendar &calendar)
{
    DateComponents first = calendar.components(date);
    first.day = 1;
    first.hour = first.minute = first.second = 0;
    const std::optional<Date> midnight = calendar.date(first);
    // A zone may skip midnight of the first day; the day's start is its first valid instant.
    return midnight ? std::optional<Date>(calendar.startOfDay(*midnight)) : std::nullopt;
}

CalendarPreviewSnapshot CalendarPreviewSnapshot::build(const QList<TindrelTask *> &tasks, Date monthDate,
                                                       std::optional<Date> selectedDate, const Calendar &calendar)
{
    CalendarPreviewSnapshot snapshot;
    snapshot.calendar = calendar;
    const std::optional<Date> start = monthStart(monthDate, calendar);
    if (!start)
        return snapshot;
    const Date end = calendar.adding(Calendar::Unit::Month, 1, *start);

    // The month's day starts once, and a deadline's day by search: one pass without calendar look-ups.
    QList<Date> dayStarts;
    const int days = calendar.daysInMonth(*start);
    dayStarts.reserve(days + 1);
    for (int d = 0; d < days; ++d)
        dayStarts.append(calendar.adding(Calendar::Unit::Day, d, *start));
    dayStarts.append(end);

    QMap<Date, QList<TindrelTask *>> tasksByDay;
    for (TindrelTask *task : tasks) {
        const std::optional<Date> deadline = task->deadline();
        if (!deadline || *deadline < *start || *deadline > end)
            continue;
        ++snapshot.monthTaskCount;
        if (!snapshot.firstDeadline || *deadline < *snapshot.firstDeadline)
            snapshot.firstDeadline = deadline;
        const Date day = *(std::upper_bound(dayStarts.cbegin(), dayStarts.cend(), *deadline) - 1);
        tasksByDay[day].append(task);
        QList<ModelColor> &tints = snapshot.taskTintsByDay[day];
        if (tints.size() < maximumTintsPerDay)
            tints.append(task->type().tint());
    }

    if (selectedDate) {
        const auto day = tasksByDay.constFind(calendar.startOfDay(*selectedDate));
        if (day != tasksByDay.constEnd())
            snapshot.selectedTasks = tindrelSorted(*day, TindrelTaskOrdering::areInCalendarDayOrder);
    }

    // Monday first, whatever the locale prefers.
    const int blanks = (calendar.weekday(*start) + 5) % 7;
    snapshot.calendarDays.reserve(blanks + days);
    for (int i = 0; i < blanks; ++i)
        snapshot.calendarDays.append(std::nullopt);
    for (int d = 0; d < days; ++d)
        snapshot.calendarDays.append(dayStarts.at(d));
    return snapshot;
}

QList<ModelColor> CalendarPreviewSnapshot::taskTints(Date date) const
{
    return taskTintsByDay.value(calendar.startOfDay(date));
}

std::optional<Date> CalendarPreviewSnapshot::initialSelection(const QList<TindrelTask *> &tasks, Date monthDate,
                                                              Date now, const Calendar &calendar)
{
    const DateComponents shown = calendar.components(monthDate);
    const DateComponents today = calendar.components(now);
    if (shown.year == today.year && shown.month == today.month)
        return now;
    const CalendarPreviewSnapshot snapshot = build(tasks, monthDate, std::nullopt, calendar);
    if (snapshot.firstDeadline)
        return snapshot.firstDeadline;
    return monthStart(monthDate, calendar);
}
