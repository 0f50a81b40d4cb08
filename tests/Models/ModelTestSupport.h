#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QByteArray>
#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

// Shared by the data model's tests: one pinned zone with daylight-saving changes, and JSON
// cases that read without escapes.
namespace ModelTestSupport {

/** JSON written with single quotes: J("{'a':1}") is {"a":1}. */
inline QByteArray J(const char *text)
{
    return QByteArray(text).replace('\'', '"');
}

inline Calendar newYork(const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedStates))
{
    return Calendar(QTimeZone("America/New_York"), locale);
}

/** A wall-clock time in New York. */
inline Date at(int year, int month, int day, int hour = 0, int minute = 0)
{
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    return *newYork().date(c);
}

} // namespace ModelTestSupport
