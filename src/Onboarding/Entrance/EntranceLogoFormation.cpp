#include "Onboarding/Entrance/EntranceLogoFormation.h"

#include "Onboarding/Entrance/EntranceTimeline.h"

#include <algorithm>

using namespace EntranceTimeline;

double EntranceLogoFormation::brightening() const
{
    return smooth(time, 13.8, 14.45);
}

double EntranceLogoFormation::reveal() const
{
    return smooth(time, 14.55, 15.15);
}

double EntranceLogoFormation::glintTravel() const
{
    return smooth(time, 13.95, 14.52);
}

double EntranceLogoFormation::cornerRadius() const
{
    return mix(122, 0, reveal());
}

QSizeF EntranceLogoFormation::size() const
{
    const double f = reveal();
    return {mix(500, std::max(canvasSize.width(), 1200.0), f), mix(500, std::max(canvasSize.height(), 800.0), f)};
}

double EntranceLogoFormation::shadowOpacity() const
{
    return 0.25 * brightening() * (1 - reveal());
}

double EntranceLogoFormation::glintOffset() const
{
    return glintTravel() * 1160 - 580;
}

double EntranceLogoFormation::glintOpacity() const
{
    return 1 - reveal();
}

double EntranceLogoFormation::opacity() const
{
    return smooth(time, 10.2, 10.55);
}
