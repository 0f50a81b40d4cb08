#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <compare>
#include <optional>

/** An instant as seconds since 2001-01-01T00:00:00Z, the form every stored date takes. */
class Date
{
public:
    /** Seconds between the Unix epoch and the reference date 2001-01-01T00:00:00Z. */
    static constexpr double referenceToUnix = 978307200.0;

    constexpr Date() = default;
    constexpr explicit Date(double secondsSinceReference) : m_seconds(secondsSinceReference) {}

    [[nodiscard]] static Date now();
    [[nodiscard]] static constexpr Date fromUnixTime(double unixSeconds) { return Date(unixSeconds - referenceToUnix); }
    [[nodiscard]] static Date fromDateTime(const QDateTime &dateTime);
    /** Parses ISO-8601 with whole seconds ("2026-03-08T07:30:00Z", or with an offset); fractions are refused. */
    [[nodiscard]] static std::optional<Date> fromIso8601(const QString &text);

    [[nodiscard]] constexpr double secondsSinceReference() const { return m_seconds; }
    [[nodiscard]] constexpr double unixTime() const { return m_seconds + referenceToUnix; }
    [[nodiscard]] QDateTime toDateTime() const;
    /** UTC, whole seconds (fractions truncated toward the past): "2026-03-08T07:30:00Z". */
    [[nodiscard]] QString toIso8601() const;

    [[nodiscard]] constexpr Date addingSeconds(double seconds) const { return Date(m_seconds + seconds); }
    [[nodiscard]] constexpr double secondsSince(Date other) const { return m_seconds - other.m_seconds; }

    constexpr auto operator<=>(const Date &) const = default;

private:
    double m_seconds = 0.0;
};

Q_DECLARE_METATYPE(Date)
