#include "Onboarding/Entrance/EntranceViewport.h"

#include "Onboarding/Entrance/EntranceFilmKeyframes.h"
#include "Onboarding/Entrance/EntranceTimeline.h"

#include <algorithm>
#include <cmath>

using namespace EntranceTimeline;

double EntranceViewport::scale() const
{
    const double w = size.width();
    const double h = size.height();
    if (w >= 600)
        return std::min(w / 1200, h / 800);
    const double base = std::min(w / 430, h / 780);
    return base * (1 - 0.3 * smooth(time, 9.8, 10.55) * (1 - smooth(time, 13.8, 14.3)));
}

QPointF EntranceViewport::focus() const
{
    if (size.width() >= 600)
        return {600, 400};
    return {track(time, EntranceFilmKeyframes::focusX()), track(time, EntranceFilmKeyframes::focusY())};
}

bool EntranceViewport::isDrawable() const
{
    const double s = scale();
    return std::isfinite(s) && s > 0;
}

QRectF EntranceViewport::stageRect(const QRectF &r) const
{
    const double s = scale();
    const QPointF f = focus();
    return {(r.x() - size.width() / 2) / s + f.x(), (r.y() - size.height() / 2) / s + f.y(), r.width() / s,
            r.height() / s};
}

QPointF EntranceViewport::canvasPoint(const QPointF &p) const
{
    const double s = scale();
    const QPointF f = focus();
    return {size.width() / 2 + s * (p.x() - f.x()), size.height() / 2 + s * (p.y() - f.y())};
}
