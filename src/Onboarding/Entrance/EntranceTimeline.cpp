#include "Onboarding/Entrance/EntranceTimeline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace EntranceTimeline {

double unit(double t, double a, double b)
{
    const double u = (t - a) / std::max(b - a, 0.0001);
    if (!(u >= 0))
        return 0;
    return std::min(u, 1.0);
}

double smooth(double t, double a, double b)
{
    const double u = unit(t, a, b);
    return u * u * u * (u * (6 * u - 15) + 10);
}

double out(double t, double a, double b)
{
    const double v = 1 - unit(t, a, b);
    return 1 - v * v * v * v;
}

double mix(double a, double b, double p)
{
    return a + (b - a) * p;
}

QRectF mix(const QRectF &a, const QRectF &b, double p)
{
    return {mix(a.x(), b.x(), p), mix(a.y(), b.y(), p), mix(a.width(), b.width(), p),
            mix(a.height(), b.height(), p)};
}

namespace {

template<typename K, typename V>
V interpolate(double t, std::span<const K> keys, V zero)
{
    if (keys.empty())
        return zero;
    if (t <= keys.front().time)
        return keys.front().value;
    for (size_t k = 1; k < keys.size(); ++k) {
        if (keys[k].time > t)
            return mix(keys[k - 1].value, keys[k].value, smooth(t, keys[k - 1].time, keys[k].time));
    }
    return keys.back().value;
}

} // namespace

double track(double t, std::span<const Key> keys)
{
    return interpolate(t, keys, 0.0);
}

QRectF rect(double t, std::span<const RectKey> keys)
{
    return interpolate(t, keys, QRectF(0, 0, 0, 0));
}

double visibility(double t, double start, double end, double ramp)
{
    return smooth(t, start, start + ramp) * (1 - smooth(t, end - ramp, end));
}

double press(double t, double start, double end)
{
    return 1 - 0.035 * std::sin(std::numbers::pi * unit(t, start, end));
}

} // namespace EntranceTimeline
