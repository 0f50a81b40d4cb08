#pragma once

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <optional>

/**
 * Where the tray's two panels go, in screen coordinates with y growing downwards. The tray item's
 * own rectangle is known only on some hosts; elsewhere the pointer's position stands for it.
 */
namespace MacMenuPlacement {

/** The menu panel hangs 5 below the item, 8 inside the visible area; a panel too tall grows upwards. */
[[nodiscard]] std::optional<QRectF> menuFrame(const QRectF &anchor, const QRectF &visible, const QSizeF &content);

/** The Ask-AI panel's compact frame: under the item, 12 below the top of the visible area. */
[[nodiscard]] QRectF chatCompactFrame(std::optional<QRectF> visible, std::optional<double> anchorCenterX);
/** The smallest the Ask-AI panel may be resized to: never larger than its compact size. */
[[nodiscard]] QSizeF chatMinimumSize(const QRectF &compact);
/** Back to the remembered compact frame, kept 12 inside the visible area and shrunk to fit it. */
[[nodiscard]] QRectF chatRestoredFrame(std::optional<QRectF> compact, std::optional<QRectF> visible);
/** The visible area less 16 on every side; none on a visible area of 80 or less either way. */
[[nodiscard]] std::optional<QRectF> chatExpandedFrame(std::optional<QRectF> visible);

} // namespace MacMenuPlacement
