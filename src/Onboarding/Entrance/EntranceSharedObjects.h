#pragma once

#include <QtCore/QRectF>

/** The keyframed values of the objects that travel across several interface scenes. */
namespace EntranceSharedObjects {

/** The hero card's rectangle: the card of "Comparing Perspectives" as it moves between screens. */
[[nodiscard]] QRectF heroRect(double t);
[[nodiscard]] double heroRadius(double t);
/** Opacity of the hero card, 0 to 1. */
[[nodiscard]] double heroVisibility(double t);
[[nodiscard]] double heroTitleSize(double t);
/** The compact (calendar chip) layout of the hero label, 0 to 1. */
[[nodiscard]] double heroCompact(double t);
/** Progress of the title's first word from "Global" to "Comparing", 0 to 1 (and back). */
[[nodiscard]] double heroWordProgress(double t);
[[nodiscard]] double heroScale(double t);
[[nodiscard]] QRectF deadlineRect(double t);
[[nodiscard]] double deadlineNumberSize(double t);
/** Fraction of the sync card's bar. */
[[nodiscard]] double syncProgress(double t);
/** The sync card's count, 1 to 9. */
[[nodiscard]] int syncCount(double t);

} // namespace EntranceSharedObjects
