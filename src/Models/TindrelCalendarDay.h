#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>
#include <unordered_map>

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

/**
 * The days one calendar has been asked about during a pass over many dates (a backup read): each
 * distinct day's start, whether the calendar has it, and its key text are asked once, not once per
 * date, and the key text is one shared buffer. An instant's own day is still asked per date: only
 * the calendar knows where a day begins.
 */
class TindrelCalendarDays
{
public:
    explicit TindrelCalendarDays(const Calendar &calendar) : m_calendar(calendar) {}
    TindrelCalendarDays(const TindrelCalendarDays &) = delete;
    TindrelCalendarDays &operator=(const TindrelCalendarDays &) = delete;

    struct Day
    {
        TindrelCalendarDay day;
        /** Its first moment; nothing when the calendar cannot form the day. */
        std::optional<Date> start;
        /** The calendar has this day: it forms a start, and that start falls on the day itself. */
        bool exists = false;
        QString identifier;
    };

    [[nodiscard]] const Calendar &calendar() const { return m_calendar; }
    /** The day a stored key names, when that day exists in the calendar; null otherwise. */
    [[nodiscard]] const Day *existingDay(const QString &identifier);
    /** The day `date` falls on. */
    [[nodiscard]] const Day &dayOf(Date date);

private:
    const Day &day(const TindrelCalendarDay &day);

    const Calendar &m_calendar;
    std::unordered_map<qint64, Day> m_days;
    QHash<QString, const Day *> m_identifiers;
};
