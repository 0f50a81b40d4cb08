#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <array>
#include <map>
#include <optional>

/** The five places of the home dashboard on which the film's blocks land. */
enum class EntranceLandingID { today, week, focus, upcoming, calendar };

/** Landing rectangles by id, in canvas or stage coordinates; may be empty or partial. */
using EntranceLanding = std::map<EntranceLandingID, QRectF>;

namespace EntranceLandingIDs {

[[nodiscard]] constexpr std::array<EntranceLandingID, 5> allCases()
{
    return {EntranceLandingID::today, EntranceLandingID::week, EntranceLandingID::focus,
            EntranceLandingID::upcoming, EntranceLandingID::calendar};
}
/** "today", "week", "focus", "upcoming" or "calendar": the names the dashboard registers under. */
[[nodiscard]] QString name(EntranceLandingID id);
[[nodiscard]] std::optional<EntranceLandingID> fromName(const QString &name);
/** The anchor of the highway strip with that index; anything past the table lands on the calendar. */
[[nodiscard]] EntranceLandingID forStrip(int index);
/**
 * Landing rectangles from a map of names to QRectF values. Unknown names, rectangles with a
 * non-finite coordinate and negative sizes are dropped, so the film falls back instead of
 * flying to nowhere.
 */
[[nodiscard]] EntranceLanding fromVariantMap(const QVariantMap &map);
/** Keeps only the rectangles whose four values are finite. */
[[nodiscard]] bool isUsable(const QRectF &rect);

} // namespace EntranceLandingIDs
