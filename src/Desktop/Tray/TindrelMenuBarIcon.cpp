#include "Desktop/Tray/TindrelMenuBarIcon.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QPixmap>
#include <QtGui/QTransform>

#include <algorithm>
#include <optional>

namespace TindrelMenuBarIcon {

QPainterPath path()
{
    // Design units with y upwards: four rows of two bars, each bar 102 high.
    static const QRectF bars[] = {
        {205, 692, 190, 102}, {435, 692, 395, 102}, {140, 532, 450, 102}, {630, 532, 255, 102},
        {125, 372, 175, 102}, {340, 372, 510, 102}, {190, 212, 315, 102}, {545, 212, 235, 102},
    };
    QPainterPath glyph;
    for (const QRectF &bar : bars)
        glyph.addRoundedRect(bar, 36, 36);
    // Counter-clockwise by 12 degrees in y-up units, then flipped so y grows downwards.
    const QPainterPath rotated = QTransform().rotate(12).map(glyph);
    const QPainterPath flipped = QTransform::fromScale(1, -1).map(rotated);
    const QRectF b = flipped.boundingRect();
    const double s = std::min(17 / b.height(), 21 / b.width());
    QTransform fit;
    fit.translate(11, 9);
    fit.scale(s, s);
    fit.translate(-b.center().x(), -b.center().y());
    return fit.map(flipped);
}

namespace {

// Ink that keeps at least 12:1 against the panels desktops ship (black to #303030, #f6f5f4 to white).
const QColor lightInk(0xf4, 0xf4, 0xf4);
const QColor darkInk(0x1c, 0x1c, 0x1c);

QIcon drawn(const QColor &fill, const std::optional<QColor> &outline)
{
    QIcon result;
    const QPainterPath glyph = path();
    for (int scale : {1, 2, 3}) {
        QPixmap pixmap(22 * scale, 22 * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.translate(0, 2); // trays ask for square icons: the 22 × 18 glyph is centred in 22 × 22
        if (outline)
            painter.strokePath(glyph, QPen(*outline, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(glyph, fill);
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace

QIcon icon(const QColor &color)
{
    return drawn(color, std::nullopt);
}

QIcon glyph(Panel panel)
{
    switch (panel) {
    case Panel::dark:
        return icon(lightInk);
    case Panel::light:
        return icon(darkInk);
    case Panel::unknown:
        break;
    }
    // Light bars edged in dark ink: the edge reads on a light panel, the bars on a dark one.
    return drawn(lightInk, darkInk);
}

QIcon trayIcon(Panel panel, bool hostTintsNamedIcons)
{
    if (!hostTintsNamedIcons)
        return glyph(panel);
    const QString name = QString::fromLatin1(symbolicName);
    const QIcon fallback = glyph(Panel::unknown);
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name, fallback) : fallback;
}

} // namespace TindrelMenuBarIcon
