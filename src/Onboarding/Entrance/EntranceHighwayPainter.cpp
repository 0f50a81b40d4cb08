#include "Onboarding/Entrance/EntranceHighwayPainter.h"

#include "Onboarding/Entrance/EntranceFilmPainter.h"
#include "Onboarding/Entrance/EntrancePalette.h"
#include "Onboarding/Entrance/EntranceTimeline.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtGui/QLinearGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace EntranceTimeline;
using Ctx = EntrancePaintContext;

void EntranceHighwayPainter::paint(EntrancePaintContext &c, double t, const EntranceLanding &landing, bool homeIsDark)
{
    struct Placed
    {
        const EntranceTaskModel *task;
        EntranceStripPose pose;
        double opacity;
    };
    std::vector<Placed> placed;
    for (const EntranceTaskModel &task : EntranceContentModel::tasks()) {
        const double opacity = EntranceHighwayGeometry::stripOpacity(task, t);
        if (opacity > 0.001)
            placed.push_back({&task, EntranceHighwayGeometry::pose(task, t, landing), opacity});
    }
    // Nearer lanes cover farther ones; on equal depth the later task stays on top.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed &a, const Placed &b) { return a.pose.depth > b.pose.depth; });
    for (const Placed &p : placed) {
        Ctx::Layer layer(c.painter(), p.opacity);
        strip(c, *p.task, t, p.pose, homeIsDark);
    }
    completionLabel(c, t);
    progressLabels(c, t);
}

std::pair<QColor, QColor> EntranceHighwayPainter::stripColors(double t, bool homeIsDark)
{
    if (t < 10.2)
        return {EntrancePalette::blue(homeIsDark), EntrancePalette::teal(homeIsDark)};
    const double lock = smooth(t, 13.25, 14);
    const double h = smooth(t, 14.55, 15.15);
    const double f = homeIsDark ? 0.15 : 1.0;
    auto colour = [&](double r, double g, double b) {
        return QColor::fromRgbF(float(mix(r - 0.3 * lock, f, h)), float(mix(g - 0.15 * lock, f, h)),
                                float(mix(b - 0.05 * lock, f, h)));
    };
    return {colour(0.93, 0.97, 1.0), colour(0.78, 0.88, 0.95)};
}

void EntranceHighwayPainter::strip(EntrancePaintContext &c, const EntranceTaskModel &task, double t,
                                   const EntranceStripPose &pose, bool homeIsDark)
{
    QPainter &p = c.painter();
    const QRectF r = pose.rect;
    const double w = std::max(r.width(), 0.01);
    const double h = std::max(r.height(), 0.01);
    if (w < 0.05)
        return;
    const double expand = smooth(t, 10.2, 10.55);
    const double lock = smooth(t, 13.25, 14);
    const double radius = 8 + (std::min(0.34 * r.height(), 24.0) - 8) * expand;
    const QColor tint = task.type.tint().resolved(false);

    p.save();
    p.translate(r.center());
    if (task.id == 0) {
        const double s = press(t, 9.04, 9.22);
        p.scale(s, s);
    }
    p.rotate(pose.roll);
    // The turn about the vertical axis is drawn as its horizontal foreshortening: a perspective
    // transform would send every later primitive down the rasterizer's slowest path.
    p.scale(std::cos(pose.yaw * std::numbers::pi / 180), 1);
    const QRectF body(-w / 2, -h / 2, w, h);

    if (const double echo = visibility(t, 11.45, 13.25, 0.12) * (pose.depth < 0 ? 1 : 0.25); echo > 0.001) {
        // Faint enough that unsmoothed edges do not show, at a fraction of the cost.
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 2; i >= 1; --i)
            c.roundedRect(body.translated(13 * i, 0), radius, Ctx::withAlpha(tint, 0.09 / i * echo));
        p.setRenderHint(QPainter::Antialiasing, true);
    }
    c.shadow(body, radius, 0.16 * expand * (1 - lock), 12, 8);
    const auto [top, bottom] = stripColors(t, homeIsDark);
    if (expand <= 0.001) {
        QLinearGradient gradient(body.topLeft(), body.bottomRight());
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        c.roundedRect(body, radius, gradient);
        p.restore();
        return;
    }

    // Cards are laid out at their full highway size and scaled with the strip. A card is drawn
    // upright into an image and then turned with the strip: turned text would be outlined again
    // glyph by glyph in every frame.
    const double k = h / std::max(152 - 85 * smooth(t, 12.55, 13.25), 1.0);
    const QSizeF base(w / k, h / k);
    const double deviceScale = std::sqrt(std::abs(p.worldTransform().determinant())) * k;
    const double resolution = std::exp2(std::round(std::log2(std::clamp(deviceScale, 0.25, 3.0)) * 6) / 6);
    const QSize pixels(std::max(1, int(std::ceil(base.width() * resolution))),
                       std::max(1, int(std::ceil(base.height() * resolution))));
    // Between the rise and the first fading text a card only changes with its resolution.
    const bool settled = t >= 10.55 && t < 12.48;
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1|%2|%3x%4").arg(task.id).arg(resolution).arg(pixels.width()).arg(pixels.height());
    QImage image;
    if (settled)
        image = cache.value(key);
    if (image.isNull()) {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter imagePainter(&image);
        imagePainter.setRenderHint(QPainter::Antialiasing);
        imagePainter.setRenderHint(QPainter::TextAntialiasing);
        imagePainter.scale(resolution, resolution);
        EntrancePaintContext imageContext(imagePainter, c.symbols());
        const QRectF card(QPointF(0, 0), base);
        const double cardRadius = radius / k;
        QLinearGradient gradient(card.topLeft(), card.bottomRight());
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        imageContext.roundedRect(card, cardRadius, gradient);
        imagePainter.setBrush(Qt::NoBrush);
        imagePainter.setPen(QPen(QColor::fromRgbF(1, 1, 1, float(0.3 * expand)), 0.8 / k));
        const double rr = std::clamp(cardRadius - 0.4 / k, 0.0, std::min(base.width(), base.height()) / 2);
        imagePainter.drawRoundedRect(card.adjusted(0.4 / k, 0.4 / k, -0.4 / k, -0.4 / k), rr, rr);
        {
            Ctx::Layer contents(imagePainter, expand);
            stripContents(imageContext, task, t, base);
        }
        imagePainter.end();
        if (settled) {
            if (cache.size() > 96)
                cache.clear();
            cache.insert(key, image);
        }
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(body, image);
    p.restore();
}

void EntranceHighwayPainter::stripContents(EntrancePaintContext &c, const EntranceTaskModel &task, double t,
                                           const QSizeF &base)
{
    QPainter &p = c.painter();
    const double w = base.width();
    const double h = base.height();
    const double abstract = smooth(t, 12.5, 13.3);
    const double lock = smooth(t, 13.25, 14);
    const QColor tint = task.type.tint().resolved(false);
    p.setClipRect(QRectF(0, 0, w, h));

    // The text column, wiped away from the right as the card turns into a block.
    const double columnWidth = std::max(w * (1 - smooth(t, 12.85, 13.26)), 0.0);
    if (columnWidth > 0.5) {
        p.save();
        p.setClipRect(QRectF(0, 0, columnWidth, h), Qt::IntersectClip);
        const double x = 20 + 49;
        const double textWidth = std::max(w - x - 20, 10.0);
        const QColor ink = EntrancePalette::ink();
        double y = 18;
        p.save();
        p.translate(x, 0);
        p.scale(1 - 0.75 * smooth(t, 12.84, 13.2), 1);
        const double titleHeight = c.textBlock(task.title, {0, y}, textWidth, 18, Ctx::Semibold, ink, 2);
        p.restore();
        y += titleHeight + 7;
        p.save();
        p.setClipRect(QRectF(x, y, textWidth * (1 - smooth(t, 12.73, 12.94)), Ctx::lineHeight(12)), Qt::IntersectClip);
        c.line(task.course, {x, y}, 12, Ctx::Regular, ink, 0.6);
        p.restore();
        y += Ctx::lineHeight(12) + 7;
        c.line(task.deadline, {x, y}, 12, Ctx::Medium, tint, 1 - smooth(t, 12.63, 12.8));
        y += Ctx::lineHeight(12) + 7;
        const double typeWidth = c.line(task.type.title(), {x, y}, 10, Ctx::Semibold, ink, 1 - smooth(t, 12.68, 12.85));
        c.line(tr("· Medium"), {x + typeWidth + 4, y}, 10, Ctx::Regular, ink, 1 - smooth(t, 12.56, 12.73));
        c.textRight(tr("0%"), {x + textWidth, y}, 10, Ctx::Semibold, ink, 1 - smooth(t, 12.48, 12.62));
        p.restore();
    }
    // The type tile grows from a 38-point square into the whole strip.
    if (const double tileOpacity = 1 - lock; tileOpacity > 0.001) {
        Ctx::Layer tileLayer(p, tileOpacity);
        const double tw = (1 - abstract) * 38 + abstract * w;
        const double th = (1 - abstract) * 38 + abstract * h;
        const QRectF tile(16 * (1 - abstract), (h - th) / 2, tw, th);
        c.roundedRect(tile, 10 + 16 * abstract, Ctx::withAlpha(tint, 0.22));
        const double side = 20 * std::max(1 - abstract, 0.001);
        const QPointF centre(tile.x() + 19, h / 2);
        c.symbol(task.type.symbol(), QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), tint);
    }
}

void EntranceHighwayPainter::completionLabel(EntrancePaintContext &c, double t)
{
    const double opacity = visibility(t, 8.94, 9.4, 0.12);
    if (opacity <= 0.001)
        return;
    QPainter &p = c.painter();
    Ctx::Layer layer(p, opacity);
    const double s = press(t, 9.04, 9.22);
    p.save();
    p.translate(600, 680);
    p.scale(s, s);
    const QString label = tr("Mark Complete");
    const double labelWidth = c.textWidth(label, 17, Ctx::Semibold);
    const double total = 18 + 12 + labelWidth;
    const double pop = 1 + 0.14 * std::sin(std::numbers::pi * unit(t, 9.08, 9.22));
    const double side = 18 * pop;
    c.symbol(QStringLiteral("checkmark"), QRectF(-total / 2 + 9 - side / 2, -side / 2, side, side), Qt::white);
    c.line(label, {-total / 2 + 30, -Ctx::lineHeight(17) / 2}, 17, Ctx::Semibold, Qt::white);
    p.restore();
}

void EntranceHighwayPainter::progressLabels(EntrancePaintContext &c, double t)
{
    QPainter &p = c.painter();
    const QColor ink = EntrancePalette::ink();
    if (const double readouts = visibility(t, 9.35, 9.99, 0.12); readouts > 0.001) {
        Ctx::Layer layer(p, readouts);
        const QString course = tr("Global Perspectives");
        const QString week = tr("This Week");
        const double left = std::max(c.textWidth(course, 17, Ctx::Semibold), c.textWidth(QStringLiteral("82%"), 44, Ctx::Bold));
        const double right = std::max(c.textWidth(week, 17, Ctx::Semibold),
                                      c.textWidth(QStringLiteral("40"), 44, Ctx::Bold) + 8
                                          + c.textWidth(tr("/ 45"), 26));
        const double height = Ctx::lineHeight(17) + 7 + 1.3 * 44;
        const double x = 600 - (left + 90 + right) / 2;
        const double y = 364 - height / 2;
        c.line(course, {x, y}, 17, Ctx::Semibold, ink);
        EntranceBlocks::rollingNumber(c, QStringLiteral("81%"), QStringLiteral("82%"), smooth(t, 9.45, 9.78), 44,
                                      {x, y + Ctx::lineHeight(17) + 7}, ink);
        const double rx = x + left + 90;
        c.line(week, {rx, y}, 17, Ctx::Semibold, ink);
        EntranceBlocks::rollingNumber(c, QStringLiteral("39"), QStringLiteral("40"), smooth(t, 9.46, 9.79), 44,
                                      {rx, y + Ctx::lineHeight(17) + 7}, ink);
        c.line(tr("/ 45"), {rx + c.textWidth(QStringLiteral("40"), 44, Ctx::Bold) + 8, y + Ctx::lineHeight(17) + 7 + 22},
               26, Ctx::Regular, ink, 0.5);
    }
    if (const double list = visibility(t, 9.8, 10.5, 0.12); list > 0.001) {
        Ctx::Layer layer(p, list);
        const double height = Ctx::lineHeight(28) + 34 + 6 * 61 + 20 + Ctx::lineHeight(16);
        const double x = 300 - 180 * smooth(t, 10.2, 10.48);
        // The rows line up with the bars, whose first one lies at y 232.
        double y = 401 - height / 2;
        c.line(tr("Learning Progress"), {x, y}, 28, Ctx::Bold, ink);
        y += Ctx::lineHeight(28) + 34;
        const QLocale locale;
        for (int index : EntranceContentModel::progressOrder()) {
            const EntranceCourseModel &course = EntranceContentModel::courses()[size_t(index)];
            c.line(course.title, {x, y}, 16, Ctx::Medium, ink);
            c.textRight(locale.toString(course.progress) + QLatin1Char('%'), {x + 600, y}, 16, Ctx::Medium, ink);
            y += 61;
        }
        c.line(tr("This Week     40 / 45 tasks"), {x, y + 20}, 16, Ctx::Semibold, ink);
    }
}
