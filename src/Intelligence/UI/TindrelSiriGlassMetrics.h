#pragma once

#include <QtGui/QGradientStops>
#include <QtGui/QImage>
#include <QtCore/QSize>

/**
 * The obsidian-glass look of the assistant's surfaces: the veil's stops and the veil itself,
 * drawn into an image (the plus-lighter layers and their blurs are our own, as the scene graph
 * of this Qt has neither).
 */
namespace TindrelSiriGlassMetrics {

/** The corner radius of both tray panels. */
inline constexpr double panelCornerRadius = 28;

/** Black from almost opaque at the top to clear from 85 % down; built once. */
[[nodiscard]] const QGradientStops &veilStops();

/** The veil's glow sizes for a view of `size`: glow width and height, corner glow radius. */
struct VeilGeometry
{
    double glowWidth;
    double glowHeight;
    double cornerGlowRadius;
};
[[nodiscard]] VeilGeometry veilGeometry(const QSizeF &size);

/**
 * The veil for a view of `size` points at `scale` pixels per point, clipped to a rounded
 * rectangle of `cornerRadius`; plain black with reduced transparency.
 */
[[nodiscard]] QImage renderVeil(const QSizeF &size, double scale, double cornerRadius, bool reduceTransparency);

} // namespace TindrelSiriGlassMetrics
