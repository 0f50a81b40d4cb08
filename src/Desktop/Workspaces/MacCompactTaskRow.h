#pragma once

#include <QtCore/QVariantMap>

class TindrelTask;

/** The one-line task row of the desktop pages, as the values its view shows. */
namespace MacCompactTaskRow {
/**
 * {id, symbol, title, subject, date, and the school fields of the result label: externalSource,
 * remoteStatus, remoteGrade, remoteScoreEarned, remoteScorePossible}. The date is the planned
 * date, else the deadline (whatever the deadline flag), as the locale's abbreviated date.
 */
[[nodiscard]] QVariantMap values(const TindrelTask &task);
} // namespace MacCompactTaskRow
