#pragma once

#include "Platform/Date.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

#include <memory>
#include <optional>

/** Wall-clock fields of an instant in a calendar's time zone. `weekday` counts 1 = Sunday … 7 = Saturday. */
struct DateComponents
{
    int year = 0;
    int month = 0;   // 1…12
    int day = 0;     // 1…31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0; // filled by Calendar::components(); ignored by Calendar::date()

    friend bool operator==(const DateComponents &, const DateComponents &) = default;
};

/**
 * Gregorian calendar arithmetic in one time zone and locale, over ICU.
 * Wall-clock times that fall in a daylight-saving gap resolve to the first valid moment after the gap;
 * a repeated wall-clock hour resolves to its first occurrence. An instance is used by one thread
 * at a time (it keeps ICU state); copies are independent.
 */
class Calendar
{
public:
    enum class Unit { Second, Minute, Hour, Day, Week, Month, Year };

    /** The system time zone and the default locale. */
    Calendar();
    Calendar(const QTimeZone &timeZone, const QLocale &locale);
    Calendar(const Calendar &other);
    Calendar &operator=(const Calendar &other);
    ~Calendar();

    /** A calendar for the system time zone and default locale as they are now (re-read on each call). */
    [[nodiscard]] static Calendar current();

    [[nodiscard]] QTimeZone timeZone() const;
    [[nodiscard]] QLocale locale() const;
    /** The locale's first day of the week, 1 = Sunday … 7 = Saturday. */
    [[nodiscard]] int firstWeekday() const;

    [[nodiscard]] DateComponents components(Date date) const;
    /** The instant of the given wall-clock fields; nullopt when a field is out of range (month 13, day 32, 31 February). */
    [[nodiscard]] std::optional<Date> date(const DateComponents &components) const;
    /** Like date(), but out-of-range fields roll over (day 32 of January is 1 February). */
    [[nodiscard]] Date dateLenient(const DateComponents &components) const;
    /** The instant at `hour:minute:second` on the calendar day of `date`. */
    [[nodiscard]] Date dateBySetting(Date date, int hour, int minute, int second = 0) const;

    [[nodiscard]] Date startOfDay(Date date) const;
    /** Adds `value` units; months and years clamp to the month's end (31 January + 1 month = 28/29 February). */
    [[nodiscard]] Date adding(Unit unit, int value, Date date) const;
    [[nodiscard]] int weekday(Date date) const;
    [[nodiscard]] bool isSameDay(Date a, Date b) const;
    /** Whole calendar days from the day of `from` to the day of `to` (negative when `to` is earlier). */
    [[nodiscard]] int daysBetween(Date from, Date to) const;
    /** Days in the month of `date`. */
    [[nodiscard]] int daysInMonth(Date date) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
