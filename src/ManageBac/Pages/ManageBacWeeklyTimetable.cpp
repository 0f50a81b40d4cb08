#include "ManageBac/Pages/ManageBacWeeklyTimetable.h"

#include "ManageBac/Pages/AttendanceWeeks.h"
#include "ManageBac/Pages/ManageBacStandardCompare.h"
#include "Models/TindrelScheduleEvent.h"
#include "Platform/Calendar.h"

#include <algorithm>

QList<std::pair<int, QList<const TindrelScheduleEvent *>>>
ManageBacWeeklyTimetable::days(const QList<const TindrelScheduleEvent *> &events, const Calendar &calendar)
{
    QList<std::pair<int, QList<const TindrelScheduleEvent *>>> result;
    if (events.isEmpty())
        return result;
    // The anchor is the latest-synced lesson, the later start among equals, the first among full ties.
    const TindrelScheduleEvent *anchor = events.first();
    for (const TindrelScheduleEvent *event : events)
        if (event->lastSyncDate() > anchor->lastSyncDate()
            || (event->lastSyncDate() == anchor->lastSyncDate() && event->startDate() > anchor->startDate()))
            anchor = event;
    const Date week = AttendanceWeeks::weekStart(anchor->startDate(), calendar);
    const QList<const TindrelScheduleEvent *> kept = AttendanceWeeks::lessons(events, week, calendar);
    for (int weekday = 2; weekday <= 6; ++weekday) {
        QList<const TindrelScheduleEvent *> day;
        for (const TindrelScheduleEvent *event : kept)
            if (calendar.weekday(event->startDate()) == weekday)
                day.append(event);
        std::stable_sort(day.begin(), day.end(), [](const TindrelScheduleEvent *a, const TindrelScheduleEvent *b) {
            if (a->startDate() != b->startDate())
                return a->startDate() < b->startDate();
            return manageBacStandardCompare(a->title(), b->title()) < 0;
        });
        result.append({weekday, day});
    }
    return result;
}
