#include "Onboarding/Entrance/EntranceSharedObjects.h"

#include "Onboarding/Entrance/EntranceTimeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace EntranceTimeline;

namespace EntranceSharedObjects {

QRectF heroRect(double t)
{
    static const std::array<RectKey, 16> keys{{
        {0, {425, 251, 350, 82}},
        {1.7, {425, 251, 350, 82}},
        {2.65, {280, 186, 810, 86}},
        {3.08, {280, 186, 810, 86}},
        {3.32, {302, 180, 770, 224}},
        {3.8, {370, 190, 660, 200}},
        {4.05, {633, 303, 112, 130}},
        {4.55, {633, 303, 112, 130}},
        {4.95, {265, 242, 490, 60}},
        {5.65, {265, 242, 490, 60}},
        {6.25, {360, 300, 670, 100}},
        {6.7, {365, 220, 540, 380}},
        {7.95, {568, 410, 64, 50}},
        {8.35, {425, 225, 350, 145}},
        {8.55, {425, 180, 350, 145}},
        {8.95, {425, -60, 350, 145}},
    }};
    return rect(t, keys);
}

double heroRadius(double t)
{
    static constexpr std::array<Key, 7> keys{{{0, 22}, {2.65, 12}, {3.35, 24}, {4.15, 12}, {4.95, 8}, {6.35, 26},
                                              {8.4, 24}}};
    return track(t, keys);
}

double heroVisibility(double t)
{
    return std::min(visibility(t, 0.95, 3.8, 0.12) + visibility(t, 4.02, 6.68, 0.12)
                        + visibility(t, 8.05, 8.94, 0.12),
                    1.0);
}

double heroTitleSize(double t)
{
    static constexpr std::array<Key, 8> keys{{{0, 17}, {2.65, 19}, {3.35, 24}, {4.15, 13}, {4.95, 16}, {5.65, 16},
                                              {6.22, 32}, {8.25, 21}}};
    return track(t, keys);
}

double heroCompact(double t)
{
    return visibility(t, 3.93, 4.7, 0.2);
}

double heroWordProgress(double t)
{
    const double l = smooth(t, 5.75, 6.28);
    return (1 - l) * smooth(t, 1.75, 2.5) + smooth(t, 8, 8.3);
}

double heroScale(double t)
{
    return press(t, 1.34, 1.62) * press(t, 2.88, 3.02) * (1 + 0.025 * std::sin(std::numbers::pi * unit(t, 4.15, 4.52)));
}

QRectF deadlineRect(double t)
{
    static const std::array<RectKey, 5> keys{{
        {0, {354, 346, 190, 35}},
        {3.45, {354, 346, 190, 35}},
        {3.78, {480, 285, 240, 180}},
        {4.15, {633, 254, 66, 35}},
        {4.75, {633, 254, 66, 35}},
    }};
    return rect(t, keys);
}

double deadlineNumberSize(double t)
{
    static constexpr std::array<Key, 3> keys{{{3.45, 14}, {3.78, 112}, {4.15, 28}}};
    return track(t, keys);
}

double syncProgress(double t)
{
    static constexpr std::array<Key, 5> keys{{{6.5, 1.0 / 9}, {6.65, 1.0 / 9}, {6.78, 3.0 / 9}, {6.9, 6.0 / 9}, {7.2, 1}}};
    return track(t, keys);
}

int syncCount(double t)
{
    return int(std::round(syncProgress(t) * 9));
}

} // namespace EntranceSharedObjects
