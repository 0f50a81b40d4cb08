#pragma once

#include <QtCore/QVariantMap>

class TindrelTask;

/** The one-line task row of the desktop pages, as the values its view shows. */
namespace MacCompactTaskRow {
/** {id, symbol, title, subject, result, date}: the date is the planned date, else the deadline. */
[[nodiscard]] QVariantMap values(const TindrelTask &task);
} // namespace MacCompactTaskRow
