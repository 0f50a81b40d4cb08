#pragma once

#include "Platform/Date.h"

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

/**
 * The shared formatters: the only place where the application chooses a locale for formatting.
 * The one-argument forms use instances created once per process on first use with
 * TindrelLocalization::preferredLocale() as it was then; the forms taking a locale build afresh.
 */
namespace TindrelFormat {

/** The date in the locale's best pattern for an ICU skeleton ("yMMMd", "EEEEMMMd"). */
[[nodiscard]] QString skeletonDate(Date date, const char *skeleton, const QLocale &locale, const QTimeZone &timeZone);

/** Abbreviated month and day in the locale's order ("Mar 8", "3月8日"), in the system time zone. */
[[nodiscard]] QString monthDay(Date date);
[[nodiscard]] QString monthDay(Date date, const QLocale &locale, const QTimeZone &timeZone);

/** Full month name and four-digit year ("March 2026"), in the system time zone. */
[[nodiscard]] QString monthYear(Date date);
[[nodiscard]] QString monthYear(Date date, const QLocale &locale, const QTimeZone &timeZone);

/** A date in the locale's best pattern for an ICU skeleton ("MMdd", "EEEd", "yMMMdjm"), in the given zone. */
[[nodiscard]] QString skeleton(Date date, const char *skeleton, const QLocale &locale, const QTimeZone &timeZone);

/** A fraction (1 = 100 per cent) clamped to 0…1 as a whole percentage ("50%"); "—" when not finite. */
[[nodiscard]] QString percent(double value);
[[nodiscard]] QString percent(double value, const QLocale &locale);

/** The locale's very short weekday names, Monday first ("M", "T", "W", "T", "F", "S", "S"). */
[[nodiscard]] QStringList weekdays();
[[nodiscard]] QStringList weekdays(const QLocale &locale);

/** The text shown for a subject name: built-in keys ("通用", "补习", …) become interface texts. */
[[nodiscard]] QString subjectDisplayName(const QString &name);

} // namespace TindrelFormat
