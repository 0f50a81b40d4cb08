#pragma once

#include "Platform/Date.h"

#include <QtCore/QString>

#include <optional>

class Calendar;

/** The instants of a date interval, start before or at end. */
struct ManageBacDateInterval
{
    Date start;
    Date end;
    friend bool operator==(const ManageBacDateInterval &, const ManageBacDateInterval &) = default;
};

/** Reads every date text of the school site. */
namespace ManageBacDateParser {

/**
 * The trimmed text as an internet date-time (with fractional seconds, then without), else by the
 * site's eight English patterns ("yyyy-MM-dd HH:mm", "MMM d, yyyy h:mm a", "d MMM yyyy", …) in the
 * calendar's time zone; a text without a time is the start of its day. Nothing when none reads it.
 */
[[nodiscard]] std::optional<Date> date(const QString &text, const Calendar &calendar);

} // namespace ManageBacDateParser
