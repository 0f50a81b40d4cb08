#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

/** The calendar's week of the year that holds an instant, starting on the locale's first weekday. */
struct DashboardWeek
{
    Date start;
    Date end;

    /** From the start of the day of the first weekday on or before `now`, seven calendar days long (both ends included). */
    [[nodiscard]] static DashboardWeek containing(Date now, const Calendar &calendar);
    [[nodiscard]] bool contains(Date instant) const { return start <= instant && instant <= end; }
};
