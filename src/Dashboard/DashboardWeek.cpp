#include "Dashboard/DashboardWeek.h"

DashboardWeek DashboardWeek::containing(Date now, const Calendar &calendar)
{
    const Date today = calendar.startOfDay(now);
    const int back = (calendar.weekday(now) - calendar.firstWeekday() + 7) % 7;
    const Date start = calendar.adding(Calendar::Unit::Day, -back, today);
    // The week's end is the next week's start: seven calendar days, so a daylight-saving change is kept.
    return {start, calendar.adding(Calendar::Unit::Day, 7, start)};
}
