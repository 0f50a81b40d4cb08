#include "Intelligence/UI/TindrelSiriGlassMetrics.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace TindrelSiriGlassMetrics {

const QGradientStops &veilStops()
{
    static const QGradientStops stops = [] {
        const auto black = [](double a) { return QColor::fromRgbF(0, 0, 0, float(a)); };
        return QGradientStops{{0.00, black(0.975)}, {0.08, black(0.992)}, {0.36, black(0.992)}, {0.44, black(0.96)},
                              {0.52, black(0.84)},  {0.60, black(0.62)},  {0.68, black(0.35)},  {0.75, black(0.13)},
                              {0.80, black(0.02)},  {0.85, black(0)},     {1.00, black(0)}};
    }();
    return stops;
}

VeilGeometry veilGeometry(const QSizeF &size)
{
    return {std::max(0.68 * size.width(), 180.0), std::max(0.34 * size.height(), 96.0),
            std::max(std::min(0.28 * size.width(), 110.0), 56.0)};
}

static QColor whiteAt(double alpha)
{
    return QColor::fromRgbF(1, 1, 1, float(alpha));
}

// One pass of a running-sum box blur along rows (or columns) of a premultiplied image.
static void boxBlurPass(QImage &image, int radius, bool horizontal)
{
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    const int window = 2 * radius + 1;
    std::vector<quint32> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> quint32 & {
            return horizontal ? reinterpret_cast<quint32 *>(image.scanLine(l))[i]
                              : reinterpret_cast<quint32 *>(image.scanLine(i))[l];
        };
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = at(i);
        int sum[4] = {0, 0, 0, 0};
        const auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return;
            const quint32 p = line[size_t(i)];
            for (int c = 0; c < 4; ++c)
                sum[c] += sign * int((p >> (8 * c)) & 0xff);
        };
        for (int i = -radius; i <= radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            quint32 out = 0;
            for (int c = 0; c < 4; ++c)
                out |= quint32(std::clamp(sum[c] / window, 0, 255)) << (8 * c);
            at(i) = out;
            add(i - radius, -1);
            add(i + radius + 1, 1);
        }
    }
}

// Three box passes each way come close to a Gaussian of the same spread.
static void blurImage(QImage &image, double radius)
{
    const int box = std::max(1, int(std::lround(radius / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(image, box, true);
        boxBlurPass(image, box, false);
    }
}

// A layer drawn in its frame, blurred by `blur` with room to spread, then added onto `target`.
template <typename Draw>
static void addBlurredLayer(QPainter &target, const QRectF &frame, double scale, double blur,
                            QPainter::CompositionMode mode, Draw draw)
{
    const double pad = 2 * blur;
    const QRectF outer = frame.adjusted(-pad, -pad, pad, pad);
    QImage layer(QSize(int(std::ceil(outer.width() * scale)), int(std::ceil(outer.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(pad, pad);
        p.setClipRect(QRectF(QPointF(0, 0), frame.size()));
        draw(p, QRectF(QPointF(0, 0), frame.size()));
    }
    if (blur > 0)
        blurImage(layer, blur * scale);
    target.save();
    target.setCompositionMode(mode);
    target.drawImage(QRectF(outer.topLeft(), outer.size()), layer);
    target.restore();
}

QImage renderVeil(const QSizeF &size, double scale, double cornerRadius, bool reduceTransparency)
{
    const QSize pixels(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)));
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const double w = size.width();
    const double h = size.height();
    const QRectF bounds(0, 0, w, h);
    if (reduceTransparency) {
        QPainterPath shape;
        shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
        painter.fillPath(shape, Qt::black);
        return image;
    }

    QLinearGradient veil(0, 0, 0, h);
    veil.setStops(veilStops());
    painter.fillRect(bounds, veil);

    // The layers below brighten what lies under them ("plus-lighter").
    QLinearGradient brightening(0, 0, 0, h);
    brightening.setStops({{0, whiteAt(0)}, {0.58, whiteAt(0)}, {0.76, whiteAt(0.045)}, {0.93, whiteAt(0.11)}, {1, whiteAt(0.18)}});
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.fillRect(bounds, brightening);
    painter.restore();

    const VeilGeometry g = veilGeometry(size);
    addBlurredLayer(painter, QRectF(0, h - g.glowHeight, w, g.glowHeight), scale, 12, QPainter::CompositionMode_Plus,
                    [&](QPainter &p, const QRectF &r) {
                        QRadialGradient glow(QPointF(0.5 * r.width(), 1.04 * r.height()), g.glowWidth);
                        glow.setStops({{0, whiteAt(0.38)}, {0.32, whiteAt(0.18)}, {0.62, whiteAt(0.05)}, {1, whiteAt(0)}});
                        p.fillRect(r, glow);
                    });

    // The rim group: two corner glows and a rim light along the bottom edge, added as one.
    const QRectF rim(0, h - 64, w, 64);
    QImage group(QSize(int(std::ceil(w * scale)), int(std::ceil(h * scale))), QImage::Format_ARGB32_Premultiplied);
    group.fill(Qt::transparent);
    {
        QPainter p(&group);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        for (double cx : {0.04, 0.96}) {
            addBlurredLayer(p, rim, scale, 8, QPainter::CompositionMode_SourceOver, [&](QPainter &q, const QRectF &r) {
                QRadialGradient corner(QPointF(cx * r.width(), r.height()), g.cornerGlowRadius);
                corner.setStops({{0, whiteAt(0.22)}, {1, whiteAt(0)}});
                q.fillRect(r, corner);
            });
        }
        addBlurredLayer(p, QRectF(0, h - 10, w, 10), scale, 4.5, QPainter::CompositionMode_SourceOver,
                        [&](QPainter &q, const QRectF &r) {
                            QLinearGradient light(0, 0, r.width(), 0);
                            light.setStops({{0, whiteAt(0)}, {0.24, whiteAt(0.42)}, {0.5, whiteAt(0.68)}, {0.76, whiteAt(0.42)}, {1, whiteAt(0)}});
                            q.fillRect(r, light);
                        });
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.resetTransform();
    painter.drawImage(0, 0, group);
    painter.restore();

    // Clipped to the surface's own rounded shape: nothing of the veil spills past it. The painter
    // composes only where a fill covers, so what lies outside the shape is cleared, not masked.
    QPainterPath shape;
    shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
    QPainterPath outside;
    outside.addRect(bounds);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(outside.subtracted(shape), Qt::black);
    return image;
}

} // namespace TindrelSiriGlassMetrics
