#include "Onboarding/Entrance/EntranceCameraState.h"

#include "Onboarding/Entrance/EntranceTimeline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace EntranceTimeline;

EntranceCameraState::Projection EntranceCameraState::project(double px, double py, double pz) const
{
    const double k = focalLength / std::max(pz + focalLength - z, 450.0);
    const double dx = (px - x) * k;
    const double dy = (py - y) * k;
    const double c = std::cos(roll * std::numbers::pi / 180);
    const double n = std::sin(roll * std::numbers::pi / 180);
    return {{c * dx - n * dy + 600, n * dx + c * dy + 400}, k};
}

EntranceCameraState EntranceCameraState::highway(double t)
{
    const double m = std::max(t - 10.2, 0.0);
    const double g = smooth(t, 13.25, 14);
    const double h = smooth(t, 12.65, 13.25);
    const double l = 1 - g;
    return {mix(35 * m * l, -760, h), -14 * m * l, mix(60 * m * l, -1000, h), 1100, -11 - g};
}
