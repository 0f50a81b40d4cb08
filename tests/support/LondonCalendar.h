#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

/**
 * The calendar of a student in London, for tests whose days and hours must not depend on the
 * machine's zone: Europe/London keeps daylight saving (29 March and 25 October 2026), which the
 * series and reminder rules must cross correctly.
 */
inline const Calendar &london()
{
    static const Calendar calendar(QTimeZone("Europe/London"), QLocale(QLocale::English, QLocale::UnitedKingdom));
    return calendar;
}

/** The instant of a wall-clock time in London. */
inline Date local(int year, int month, int day, int hour = 0, int minute = 0)
{
    return *london().date({year, month, day, hour, minute, 0, 0});
}
