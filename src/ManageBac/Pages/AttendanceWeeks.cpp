#include "ManageBac/Pages/AttendanceWeeks.h"

#include "ManageBac/ManageBacAttendanceOverview.h"
#include "ManageBac/ManageBacDateParser.h"
#include "Models/TindrelScheduleEvent.h"
#include "Platform/Calendar.h"

#include <algorithm>

Date AttendanceWeeks::weekStart(Date date, const Calendar &calendar)
{
    const Date day = calendar.startOfDay(date);
    const int daysAfterMonday = (calendar.weekday(day) + 5) % 7;
    return calendar.startOfDay(calendar.adding(Calendar::Unit::Day, -daysAfterMonday, day));
}

Date AttendanceWeeks::weekEnd(Date week, const Calendar &calendar)
{
    return calendar.adding(Calendar::Unit::Day, 7, week);
}

QList<Date> AttendanceWeeks::weeks(const QList<const TindrelScheduleEvent *> &events, Date now,
                                   const std::optional<ManageBacAttendanceOverview> &overview, const Calendar &calendar)
{
    QList<Date> result;
    for (const TindrelScheduleEvent *event : events)
        result.append(weekStart(event->startDate(), calendar));
    result.append(weekStart(now, calendar));
    // The period start is offered as given: a period that does not start on a Monday is a choice of its own.
    if (overview && overview->periodStart)
        if (const auto start = ManageBacDateParser::date(*overview->periodStart, calendar))
            result.append(*start);
    std::sort(result.begin(), result.end(), std::greater<>());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

Date AttendanceWeeks::syncedWeek(const std::optional<ManageBacAttendanceOverview> &overview, Date now, const Calendar &calendar)
{
    if (overview && overview->periodStart)
        if (const auto start = ManageBacDateParser::date(*overview->periodStart, calendar))
            return weekStart(*start, calendar);
    return weekStart(now, calendar);
}

QList<const TindrelScheduleEvent *> AttendanceWeeks::lessons(const QList<const TindrelScheduleEvent *> &events, Date week,
                                                             const Calendar &calendar)
{
    const Date end = weekEnd(week, calendar);
    QList<const TindrelScheduleEvent *> result;
    for (const TindrelScheduleEvent *event : events)
        if (event->startDate() >= week && event->startDate() < end)
            result.append(event);
    return result;
}

std::optional<ManageBacAttendanceOverview>
AttendanceWeeks::matchingOverview(Date week, const std::optional<ManageBacAttendanceOverview> &overview, const Calendar &calendar)
{
    if (!overview)
        return std::nullopt;
    const Date start = weekStart(week, calendar);
    if (!overview->matches(ManageBacDateInterval{start, weekEnd(start, calendar)}, calendar))
        return std::nullopt;
    return overview;
}

QList<std::pair<QString, QList<const TindrelScheduleEvent *>>>
AttendanceWeeks::sections(const QList<const TindrelScheduleEvent *> &lessons)
{
    QList<std::pair<QString, QList<const TindrelScheduleEvent *>>> result;
    for (const TindrelScheduleEvent *lesson : lessons) {
        auto it = std::find_if(result.begin(), result.end(), [&](const auto &section) { return section.first == lesson->title(); });
        if (it == result.end())
            result.append({lesson->title(), {lesson}});
        else
            it->second.append(lesson);
    }
    // Code-point order, not UTF-16 units: a title beyond the BMP sorts after every BMP title.
    std::stable_sort(result.begin(), result.end(),
                     [](const auto &a, const auto &b) { return a.first.toUcs4() < b.first.toUcs4(); });
    return result;
}

QList<const TindrelScheduleEvent *> RecentAttendanceWindow::recentEvents(const QList<const TindrelScheduleEvent *> &events,
                                                                         Date now, const Calendar &calendar)
{
    const ManageBacDateInterval window = interval(now, calendar);
    QList<const TindrelScheduleEvent *> result;
    for (const TindrelScheduleEvent *event : events)
        if (event->startDate() >= window.start && event->startDate() <= window.end)
            result.append(event);
    return result;
}
