#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QMetaType>
#include <QtCore/QTimeZone>

#include <optional>

// Test rows carry optional dates; declared once, before any file of the folder uses one.
Q_DECLARE_METATYPE(std::optional<Date>)

/**
 * The school's calendar in the ManageBac tests: Shanghai has no daylight saving, so local
 * wall-clock texts map to one instant.
 */
inline Calendar shanghai()
{
    return Calendar(QTimeZone("Asia/Shanghai"), QLocale(QLocale::English, QLocale::UnitedStates));
}

/** A wall-clock time in Shanghai (UTC+8). */
inline Date local(int year, int month, int day, int hour = 0, int minute = 0)
{
    return Date::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Asia/Shanghai")));
}
