#include "Onboarding/Entrance/EntranceFilmFrame.h"

#include "Onboarding/Entrance/EntranceFilmKeyframes.h"
#include "Onboarding/Entrance/EntranceTimeline.h"

#include <algorithm>

using namespace EntranceTimeline;

namespace EntranceFilmFrame {

double darkness(double t)
{
    return std::min(smooth(t, 10.2, 10.8) + smooth(t, 1.7, 2.65) * (1 - smooth(t, 7.25, 7.95)), 1.0);
}

QRectF deviceRect(double t)
{
    return rect(t, EntranceFilmKeyframes::device());
}

double deviceOpacity(double t)
{
    return 1 - smooth(t, 9.85, 10.4);
}

double stageZoom(double t)
{
    return track(t, EntranceFilmKeyframes::stageZoom());
}

double stageLift(double t)
{
    return track(t, EntranceFilmKeyframes::stageLift());
}

double bottomBarOpacity(double t)
{
    return 1 - smooth(t, 1.75, 2.2) + visibility(t, 8.08, 8.7, 0.12);
}

double opacity(double t)
{
    return 1 - smooth(t, 15.15, 15.3);
}

QTransform stageToCanvas(const EntranceViewport &viewport)
{
    const double s = viewport.scale();
    const QPointF f = viewport.focus();
    const double zoom = stageZoom(viewport.time);
    QTransform transform;
    transform.translate(viewport.size.width() / 2, viewport.size.height() / 2);
    transform.scale(s, s);
    transform.translate(-f.x(), -f.y());
    // The stage group: scaled about its centre, then moved down by the lift.
    transform.translate(600, 400 + stageLift(viewport.time));
    transform.scale(zoom, zoom);
    transform.translate(-600, -400);
    return transform;
}

EntranceLanding stageLanding(const EntranceLanding &canvasLanding, const EntranceViewport &viewport)
{
    EntranceLanding landing;
    if (!viewport.isDrawable())
        return landing;
    for (const auto &[id, rect] : canvasLanding) {
        const QRectF stage = viewport.stageRect(rect);
        if (EntranceLandingIDs::isUsable(stage))
            landing[id] = stage;
    }
    return landing;
}

} // namespace EntranceFilmFrame
