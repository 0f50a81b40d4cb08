#include "Dashboard/HomeWeekCalendarSchedule.h"

#include "Models/TindrelTask.h"

#include <algorithm>

namespace HomeWeekCalendarSchedule {

QList<Date> days(Date containing, const Calendar &calendar)
{
    const Date today = calendar.startOfDay(containing);
    const int sinceMonday = (calendar.weekday(containing) + 5) % 7;
    const Date monday = calendar.adding(Calendar::Unit::Day, -sinceMonday, today);
    QList<Date> week;
    week.reserve(7);
    for (int offset = 0; offset < 7; ++offset)
        week.append(calendar.adding(Calendar::Unit::Day, offset, monday));
    return week;
}

std::optional<Date> date(const TindrelTask &task)
{
    return task.hasDeadline() ? task.deadline() : task.plannedDate();
}

QList<TindrelTask *> tasks(const QList<TindrelTask *> &tasks, Date day, const Calendar &calendar)
{
    struct Placed
    {
        Date at;
        QString id;
        TindrelTask *task;
    };
    // The day's bounds once, so each task costs two comparisons rather than two calendar look-ups.
    const Date start = calendar.startOfDay(day);
    const Date end = calendar.adding(Calendar::Unit::Day, 1, start);
    QList<Placed> placed;
    for (TindrelTask *task : tasks) {
        if (task->isDeleted() || task->isArchived())
            continue;
        const std::optional<Date> at = date(*task);
        if (at && start <= *at && *at < end)
            placed.append({*at, task->id().toString(QUuid::WithoutBraces).toUpper(), task});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return a.at != b.at ? a.at < b.at : a.id < b.id;
    });
    QList<TindrelTask *> result;
    result.reserve(placed.size());
    for (const Placed &entry : std::as_const(placed))
        result.append(entry.task);
    return result;
}

Date moving(Date date, int weeks, const Calendar &calendar)
{
    return calendar.adding(Calendar::Unit::Week, weeks, date);
}

} // namespace HomeWeekCalendarSchedule
