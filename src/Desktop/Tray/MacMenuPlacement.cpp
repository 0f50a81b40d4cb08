#include "Desktop/Tray/MacMenuPlacement.h"

#include <algorithm>

namespace MacMenuPlacement {

std::optional<QRectF> menuFrame(const QRectF &anchor, const QRectF &visible, const QSizeF &content)
{
    const double w = content.width();
    const double h = content.height();
    if (!(w > 0) || !(h > 0) || visible.isEmpty())
        return std::nullopt;
    // When the panel is wider than the screen allows, the left margin wins.
    const double x = std::min(std::max(anchor.center().x() - w / 2, visible.left() + 8),
                              std::max(visible.left() + 8, visible.right() - w - 8));
    const double top = std::max(visible.top(), anchor.bottom()) + 5;
    const double y = std::min(top, visible.bottom() - 8 - h);
    return QRectF(x, y, w, h);
}

QRectF chatCompactFrame(std::optional<QRectF> visible, std::optional<double> anchorCenterX)
{
    const QRectF v = visible.value_or(QRectF(0, 0, 800, 700));
    const double w = std::min(v.width() - 32, 456.0);
    const double h = std::min(v.height() - 32, 600.0);
    const double ax = anchorCenterX.value_or(v.right());
    const double x = std::min(std::max(ax - w / 2, v.left() + 16), v.right() - w - 16);
    return QRectF(x, v.top() + 12, w, h);
}

QSizeF chatMinimumSize(const QRectF &compact)
{
    return QSizeF(std::min(compact.width(), 350.0), std::min(compact.height(), 410.0));
}

QRectF chatRestoredFrame(std::optional<QRectF> compact, std::optional<QRectF> visible)
{
    const QRectF v = visible.value_or(QRectF(0, 0, 1200, 800));
    const QRectF t = compact.value_or(QRectF(v.center().x() - 228, v.center().y() - 300, 456, 600));
    const double x = std::min(std::max(t.left(), v.left() + 12), std::max(v.left() + 12, v.right() - t.width() - 12));
    const double y = std::min(std::max(t.top(), v.top() + 12), std::max(v.top() + 12, v.bottom() - t.height() - 12));
    return QRectF(x, y, std::min(v.width() - 24, t.width()), std::min(v.height() - 24, t.height()));
}

std::optional<QRectF> chatExpandedFrame(std::optional<QRectF> visible)
{
    const QRectF v = visible.value_or(QRectF(0, 0, 1200, 800));
    if (!(v.width() > 80) || !(v.height() > 80))
        return std::nullopt;
    return v.adjusted(16, 16, -16, -16);
}

} // namespace MacMenuPlacement
