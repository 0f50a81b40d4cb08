#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <array>
#include <optional>

/** How a repeat rule steps. */
class RecurrenceFrequency
{
public:
    enum Value { daily, weekly, biweekly, monthly, custom };

    constexpr RecurrenceFrequency(Value value = weekly) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] static std::optional<RecurrenceFrequency> fromRawValue(QStringView raw);
    [[nodiscard]] static constexpr std::array<RecurrenceFrequency, 5> allCases()
    {
        return {daily, weekly, biweekly, monthly, custom};
    }
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString id() const { return rawValue(); }
    [[nodiscard]] QString title() const;

private:
    Value m_value;
};

/** The unit of a custom repeat rule. */
class RecurrenceUnit
{
public:
    enum Value { day, week, month };

    constexpr RecurrenceUnit(Value value = week) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] static std::optional<RecurrenceUnit> fromRawValue(QStringView raw);
    [[nodiscard]] static constexpr std::array<RecurrenceUnit, 3> allCases() { return {day, week, month}; }
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString id() const { return rawValue(); }
    /** "days", "weeks" or "months", localised. */
    [[nodiscard]] QString title() const;

private:
    Value m_value;
};

/** Where a repeating series ends. */
class RecurrenceEnd
{
public:
    enum Kind { never, onDate, afterCount };

    RecurrenceEnd() = default;
    [[nodiscard]] static RecurrenceEnd makeNever() { return {}; }
    [[nodiscard]] static RecurrenceEnd makeOnDate(Date date) { return RecurrenceEnd(onDate, date, 0); }
    [[nodiscard]] static RecurrenceEnd makeAfterCount(qint64 count) { return RecurrenceEnd(afterCount, {}, count); }

    [[nodiscard]] Kind kind() const { return m_kind; }
    /** The end date of onDate; the reference date otherwise. */
    [[nodiscard]] Date date() const { return m_date; }
    /** The occurrence count of afterCount; 0 otherwise. */
    [[nodiscard]] qint64 count() const { return m_count; }

    /** {"never":{}}, {"onDate":{"_0":seconds}}, {"afterCount":{"_0":n}}. */
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<RecurrenceEnd> fromJson(const QJsonObject &object, QString *error = nullptr);

    friend bool operator==(const RecurrenceEnd &, const RecurrenceEnd &) = default;

private:
    RecurrenceEnd(Kind kind, Date date, qint64 count) : m_kind(kind), m_date(date), m_count(count) {}

    Kind m_kind = never;
    Date m_date;
    qint64 m_count = 0;
};

/** The repeat rule of a task. A default-built rule is the one the task forms start from. */
struct TaskRecurrenceRule
{
    RecurrenceFrequency frequency = RecurrenceFrequency::weekly;
    /** Step in days, weeks or months; below 1 acts as 1 when matching; biweekly ignores it. */
    qint64 interval = 1;
    RecurrenceUnit customUnit = RecurrenceUnit::week;
    /** Weekday numbers 1 = Sunday … 7 = Saturday; empty means the anchor's weekday. */
    QSet<int> weekdays;
    RecurrenceEnd end;
    /** Day keys ("%04d-%02d-%02d") never produced again; absent and empty both exclude nothing. */
    std::optional<QSet<QString>> excludedDayIdentifiers;

    /** The localised one-line description (weekdays, end and exclusions are not part of it). */
    [[nodiscard]] QString summary() const;

    /**
     * The days the rule falls on from the day of `starting` on, ascending, each the start of its
     * day in `calendar`; at most `maximumCount` matching days (excluded days count but are left
     * out), within the end, the horizon (default 90 days for endless rules) and 20 years.
     */
    [[nodiscard]] QList<Date> occurrenceDates(Date starting, const Calendar &calendar, qint64 maximumCount,
                                              std::optional<Date> rollingHorizon = std::nullopt) const;

    /** Compact JSON object, keys in field order; "excludedDayIdentifiers" only when present. */
    [[nodiscard]] std::optional<QByteArray> encode() const;
    [[nodiscard]] static std::optional<TaskRecurrenceRule> decode(const QByteArray &json);
    [[nodiscard]] static std::optional<TaskRecurrenceRule> fromJsonObject(const QJsonObject &object,
                                                                          QString *error = nullptr);

    friend bool operator==(const TaskRecurrenceRule &, const TaskRecurrenceRule &) = default;

private:
    [[nodiscard]] bool matches(Date day, Date anchor, const Calendar &calendar) const;
    [[nodiscard]] static bool matchesMonthly(Date day, Date anchor, qint64 interval, const Calendar &calendar);
    [[nodiscard]] static qint64 weekDistance(Date from, Date to, const Calendar &calendar);
};

size_t qHash(const TaskRecurrenceRule &rule, size_t seed = 0);
