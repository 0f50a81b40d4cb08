#pragma once

#include <QtCore/QRectF>

#include <span>

/** The easing and keyframe functions every layer of the entrance film is computed with. */
namespace EntranceTimeline {

struct Key
{
    double time;
    double value;
};

struct RectKey
{
    double time;
    QRectF value;
};

/** Progress of `t` through [a, b], clamped to 0…1; 0 for a not-a-number progress. */
[[nodiscard]] double unit(double t, double a, double b);
/** The quintic smoothstep over [a, b]: flat at both ends. */
[[nodiscard]] double smooth(double t, double a, double b);
/** A quartic ease-out over [a, b]. */
[[nodiscard]] double out(double t, double a, double b);
/** a + (b − a)·p, p not clamped. */
[[nodiscard]] double mix(double a, double b, double p);
/** Mixes x, y, width and height separately. */
[[nodiscard]] QRectF mix(const QRectF &a, const QRectF &b, double p);
/** Smoothly interpolated keyframes in ascending time order; 0 without keys. */
[[nodiscard]] double track(double t, std::span<const Key> keys);
/** `track` for rectangles; the zero rectangle without keys. */
[[nodiscard]] QRectF rect(double t, std::span<const RectKey> keys);
/** Rises over the first `ramp` seconds of [start, end] and falls over its last. */
[[nodiscard]] double visibility(double t, double start, double end, double ramp);
/** A scale factor that dips to 0.965 in the middle of [start, end] and is 1 outside it. */
[[nodiscard]] double press(double t, double start, double end);

} // namespace EntranceTimeline
