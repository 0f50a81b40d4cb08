#include "Onboarding/Entrance/EntranceBottomBar.h"

#include "Onboarding/Entrance/EntranceTimeline.h"

#include <cmath>

using namespace EntranceTimeline;

namespace EntranceBottomBar {

double selection(double t)
{
    return t < 2 ? 3 * out(t, 0.15, 0.78) : 1;
}

double highlightOffset(double t)
{
    return 70 * selection(t) + 7;
}

double highlightScale(double t)
{
    return 1 + 0.018 * std::sin(28 * t) * (1 - smooth(t, 0.6, 0.95));
}

bool isHighlighted(double t, int index)
{
    return std::abs(selection(t) - index) < 0.3;
}

double symbolScale(double t, int index)
{
    return index == 3 && t < 2 ? 1 + 0.08 * smooth(t, 0.6, 0.78) : 1;
}

} // namespace EntranceBottomBar
