#pragma once

#include "Platform/Date.h"

#include <QtCore/QString>

#include <optional>

class Calendar;

/**
 * Deadlines read from a notice's own wording, in English or Chinese, instead of a date a model
 * computed: the model's wording is found in the notice and widened to the phrase the notice
 * uses, and that phrase is read relative to a reference moment. Weeks start on Monday.
 */
namespace AIDeadlineMapping {
/** The notice's phrase for the model's wording, widened by a following time or zone; none when absent or ambiguous. */
[[nodiscard]] std::optional<QString> evidence(const QString &text, const QString &source);
/** The phrase as a moment: an ISO date-time, a numeric or Chinese date, or a relative day, with an optional time. */
[[nodiscard]] std::optional<Date> date(const QString &text, Date reference, const Calendar &calendar);
/** "2026-05-04T09:30:00+08:00 (Monday)": the moment in the calendar's zone and its English weekday. */
[[nodiscard]] QString referenceLabel(Date date, const Calendar &calendar);
/** An internet date-time with "Z" or an offset; fractional seconds only when `fractions`. */
[[nodiscard]] std::optional<Date> isoDateTime(const QString &text, bool fractions);
} // namespace AIDeadlineMapping
