#pragma once

#include <QtCore/QVariantMap>

class QLocale;
class QTimeZone;

class TindrelTask;

/** The one-line task row of the desktop pages, as the values its view shows. */
namespace MacCompactTaskRow {
/**
 * {id, symbol, title, subject, date, and the school fields of the result label: externalSource,
 * remoteStatus, remoteGrade, remoteScoreEarned, remoteScorePossible}. The date is the planned
 * date, else the deadline (whatever the deadline flag), as the locale's abbreviated date.
 */
[[nodiscard]] QVariantMap values(const TindrelTask &task);
/** As above in the given locale and zone, read once for a whole list rather than once per row. */
[[nodiscard]] QVariantMap values(const TindrelTask &task, const QLocale &locale, const QTimeZone &zone);
} // namespace MacCompactTaskRow
