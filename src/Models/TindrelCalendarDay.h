#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QString>

#include <optional>

/** The calendar-day key of a date; its text form "%04d-%02d-%02d" is what tasks store. */
struct TindrelCalendarDay
{
    int year = 1970;
    int month = 1;
    int day = 1;

    /** The year, month and day of `date` in the calendar's time zone. */
    [[nodiscard]] static TindrelCalendarDay fromDate(Date date, const Calendar &calendar);
    /**
     * Parses a key: pieces between hyphens that are base-10 whole numbers, exactly three of them,
     * month 1…12 and day 1…31. The day is not checked against its month.
     */
    [[nodiscard]] static std::optional<TindrelCalendarDay> fromIdentifier(QStringView identifier);

    [[nodiscard]] QString identifier() const;
    /** The key of the day `date` falls on, or nothing without a date. */
    [[nodiscard]] static std::optional<QString> identifier(const std::optional<Date> &date, const Calendar &calendar)
    {
        if (!date)
            return std::nullopt;
        return fromDate(*date, calendar).identifier();
    }
    /** The first moment of the day in the calendar, or nothing when the calendar cannot form it (31 February). */
    [[nodiscard]] std::optional<Date> date(const Calendar &calendar) const;

    friend bool operator==(const TindrelCalendarDay &, const TindrelCalendarDay &) = default;
};
