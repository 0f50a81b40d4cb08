#pragma once

#include "Onboarding/Entrance/EntranceLandingID.h"
#include "Onboarding/Entrance/EntranceViewport.h"

#include <QtGui/QTransform>

/** What one frame of the film places on its stage at film time `t`, before any drawing. */
namespace EntranceFilmFrame {

inline constexpr double duration = 15.3;

/** Opacity of the night over the paper background. */
[[nodiscard]] double darkness(double t);
[[nodiscard]] QRectF deviceRect(double t);
[[nodiscard]] double deviceOpacity(double t);
[[nodiscard]] double stageZoom(double t);
[[nodiscard]] double stageLift(double t);
[[nodiscard]] double bottomBarOpacity(double t);
[[nodiscard]] inline bool showsSharedObjects(double t) { return t < 8.95; }
[[nodiscard]] inline bool showsHighway(double t) { return t >= 8.94; }
/** The whole frame's opacity: the film fades away over its last 0.15 s. */
[[nodiscard]] double opacity(double t);
/** Stage coordinates → canvas coordinates: the stage zoom and lift, then the viewport. */
[[nodiscard]] QTransform stageToCanvas(const EntranceViewport &viewport);
/** The landing rectangles in stage coordinates; empty for a canvas that cannot be drawn into. */
[[nodiscard]] EntranceLanding stageLanding(const EntranceLanding &canvasLanding, const EntranceViewport &viewport);

} // namespace EntranceFilmFrame
