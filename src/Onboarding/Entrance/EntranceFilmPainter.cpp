#include "Onboarding/Entrance/EntranceFilmPainter.h"

#include "Onboarding/Entrance/EntranceBottomBar.h"
#include "Onboarding/Entrance/EntranceContentModel.h"
#include "Onboarding/Entrance/EntranceFilmFrame.h"
#include "Onboarding/Entrance/EntranceHighwayGeometry.h"
#include "Onboarding/Entrance/EntranceHighwayPainter.h"
#include "Onboarding/Entrance/EntranceLogoFormation.h"
#include "Onboarding/Entrance/EntrancePalette.h"
#include "Onboarding/Entrance/EntranceScenePainter.h"
#include "Onboarding/Entrance/EntranceSharedObjectsPainter.h"
#include "Onboarding/Entrance/EntranceTimeline.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainterPath>

#include <cmath>

using namespace EntranceTimeline;
using Ctx = EntrancePaintContext;

EntranceFilmPainter::EntranceFilmPainter(EntranceSymbolDrawer symbols) : m_symbols(std::move(symbols)) {}

void EntranceFilmPainter::paintFrame(QPainter &painter, const QSizeF &canvas, double t,
                                     const EntranceLanding &landing, bool homeIsDark) const
{
    const EntranceViewport viewport{canvas, t};
    const double frameOpacity = EntranceFilmFrame::opacity(t);
    if (!viewport.isDrawable() || canvas.isEmpty() || frameOpacity <= 0)
        return;
    const double s = viewport.scale();
    EntrancePaintContext context(painter, m_symbols);
    Ctx::Layer frame(painter, frameOpacity);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(QRectF(QPointF(0, 0), canvas));

    // The night over the paper, mixed once: one opaque fill instead of two blended ones.
    const double darkness = EntranceFilmFrame::darkness(t);
    const QColor paper = EntrancePalette::paper();
    const QColor night = EntrancePalette::night();
    painter.fillRect(QRectF(QPointF(0, 0), canvas),
                     QColor::fromRgbF(float(mix(paper.redF(), night.redF(), darkness)),
                                      float(mix(paper.greenF(), night.greenF(), darkness)),
                                      float(mix(paper.blueF(), night.blueF(), darkness))));

    painter.setTransform(EntranceFilmFrame::stageToCanvas(viewport), true);
    {
        Ctx::Layer device(painter, EntranceFilmFrame::deviceOpacity(t));
        if (EntranceFilmFrame::deviceOpacity(t) > 0)
            context.surface(EntranceFilmFrame::deviceRect(t), darkness, 38);
    }
    EntranceBlocks::logoFormation(context, t, QSizeF(canvas.width() / s, canvas.height() / s), homeIsDark);
    EntranceScenePainter::paint(context, t);
    if (EntranceFilmFrame::showsSharedObjects(t))
        EntranceSharedObjectsPainter::paint(context, t);
    if (EntranceFilmFrame::showsHighway(t))
        EntranceHighwayPainter::paint(context, t, EntranceFilmFrame::stageLanding(landing, viewport), homeIsDark);
    {
        const double barOpacity = EntranceFilmFrame::bottomBarOpacity(t);
        Ctx::Layer bar(painter, barOpacity);
        if (barOpacity > 0.001)
            EntranceBlocks::bottomBar(context, t, {600, 733});
    }
}

void EntranceFilmPainter::paintReducedMotion(QPainter &painter, const QSizeF &canvas, double t) const
{
    const double opacity = 1 - smooth(t, 0.12, 0.4);
    if (canvas.isEmpty() || opacity <= 0)
        return;
    EntrancePaintContext context(painter, m_symbols);
    Ctx::Layer layer(painter, opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), canvas), EntrancePalette::paper());
    const double scale = 0.28 + 0.008 * smooth(t, 0, 0.4);
    painter.translate(canvas.width() / 2, canvas.height() / 2);
    painter.scale(scale, scale);
    painter.translate(-600, -400);
    EntranceBlocks::logoFormation(context, 14.45, {1200, 800}, false);
    for (int i = 0; i < 8; ++i) {
        const QRectF r = EntranceMarkGeometry::rect(i, 500);
        painter.save();
        painter.translate(r.center());
        painter.rotate(-12);
        context.roundedRect(QRectF(-r.width() / 2, -r.height() / 2, r.width(), r.height()), 18,
                            QColor::fromRgbF(1, 1, 1, 0.65f));
        painter.restore();
    }
}

namespace EntranceBlocks {

void logoFormation(EntrancePaintContext &context, double t, const QSizeF &canvasSize, bool homeIsDark)
{
    const EntranceLogoFormation logo{t, canvasSize, homeIsDark};
    const double opacity = logo.opacity();
    if (opacity <= 0)
        return;
    QPainter &p = context.painter();
    Ctx::Layer layer(p, opacity);
    const QSizeF size = logo.size();
    const QRectF tile(600 - size.width() / 2, 400 - size.height() / 2, size.width(), size.height());
    const double r = logo.cornerRadius();
    const double e = logo.brightening();
    context.shadow(tile, r, logo.shadowOpacity(), 32, 18);

    QPainterPath clip;
    clip.addRoundedRect(tile, r, r);
    p.save();
    p.setClipPath(clip, Qt::IntersectClip);
    QLinearGradient body(tile.topLeft(), tile.bottomRight());
    body.setColorAt(0, QColor::fromRgbF(float(0.04 + 0.17 * e), float(0.07 + 0.24 * e), float(0.1 + 0.38 * e)));
    body.setColorAt(1, QColor::fromRgbF(0.025f, float(0.065 + 0.38 * e), float(0.09 + 0.38 * e)));
    p.fillRect(tile, body);

    if (logo.glintOpacity() > 0 && logo.glintTravel() > 0 && logo.glintTravel() < 1) {
        p.save();
        p.setOpacity(p.opacity() * logo.glintOpacity());
        p.translate(tile.center().x() + logo.glintOffset(), tile.center().y());
        p.rotate(-25);
        p.scale(0.8, 1.8);
        const QRectF g(-tile.width() / 2, -tile.height() / 2, tile.width(), tile.height());
        QLinearGradient glint(g.topLeft(), g.bottomRight());
        glint.setColorAt(0, Qt::transparent);
        glint.setColorAt(0.3, QColor::fromRgbF(1, 1, 1, 0.02f));
        glint.setColorAt(0.48, QColor::fromRgbF(1, 1, 1, 0.5f));
        glint.setColorAt(0.68, QColor::fromRgbF(0, 1, 1, 0.12f));
        glint.setColorAt(1, Qt::transparent);
        // A band across the whole tile: the gradient's own rectangle would show its edges, which a
        // blur would otherwise hide.
        p.fillRect(g.adjusted(-g.width(), -g.height(), g.width(), g.height()), glint);
        p.restore();
    }
    if (e > 0) {
        QLinearGradient sheen(tile.topLeft(), tile.bottomLeft());
        sheen.setColorAt(0, Qt::transparent);
        sheen.setColorAt(1, QColor::fromRgbF(0, 1, 1, float(0.18 * e)));
        p.fillRect(tile, sheen);
    }
    if (logo.homeOpacity() > 0) {
        const float level = float(logo.homeLevel());
        p.fillRect(tile, QColor::fromRgbF(level, level, level, float(logo.homeOpacity())));
    }
    p.restore();
}

void bottomBar(EntrancePaintContext &context, double t, QPointF centre)
{
    struct Item
    {
        const char *symbol;
        const char *label;
    };
    static constexpr Item items[EntranceBottomBar::itemCount] = {
        {"house.fill", "Home"}, {"checklist", "Tasks"}, {"plus", "New"},
        {"books.vertical.fill", "Courses"}, {"magnifyingglass", "Search"}};
    QPainter &p = context.painter();
    const QRectF bar(centre.x() - 182, centre.y() - 33, 364, 66);
    context.shadow(bar, 33, 0.1, 18, 8);
    context.capsule(bar, QColor::fromRgbF(1, 1, 1, 0.92f));

    const double hs = EntranceBottomBar::highlightScale(t);
    const QRectF highlight(bar.x() + EntranceBottomBar::highlightOffset(t), bar.center().y() - 27, 66, 54);
    const QPointF hc = highlight.center();
    context.capsule(QRectF(hc.x() - 33 * hs, hc.y() - 27 * hs, 66 * hs, 54 * hs),
                    Ctx::withAlpha(EntrancePalette::teal(), 0.16));

    for (int i = 0; i < EntranceBottomBar::itemCount; ++i) {
        const QRectF cell(bar.x() + 7 + 70 * i, bar.center().y() - 28, 70, 56);
        const QColor color = EntranceBottomBar::isHighlighted(t, i) ? EntrancePalette::teal()
                                                                    : Ctx::withAlpha(EntrancePalette::ink(), 0.65);
        const double side = 21 * EntranceBottomBar::symbolScale(t, i);
        const QPointF symbolCentre(cell.center().x(), cell.y() + 19);
        context.symbol(QString::fromLatin1(items[i].symbol),
                       QRectF(symbolCentre.x() - side / 2, symbolCentre.y() - side / 2, side, side), color);
        context.textCentred(QString::fromLatin1(items[i].label), {cell.center().x(), cell.y() + 42}, 9, Ctx::Semibold,
                            color);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1));
    p.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 32.5, 32.5);
}

double courseRow(EntrancePaintContext &context, int index, QPointF topLeft, double width, const QColor &text)
{
    const EntranceCourseModel &course = EntranceContentModel::courses()[size_t(index)];
    const double height = 14 + 40 + 14;
    context.surface(QRectF(topLeft, QSizeF(width, height)), 0, 18);
    context.symbolTile(QStringLiteral("books.vertical.fill"), {topLeft.x() + 14 + 20, topLeft.y() + height / 2},
                       EntrancePalette::blue());
    const double x = topLeft.x() + 14 + 40 + 14;
    context.line(course.title, {x, topLeft.y() + 14}, 16, Ctx::Semibold, text);
    context.line(course.teacher, {x, topLeft.y() + 14 + 24}, 12, Ctx::Regular, text, 0.55);
    context.symbol(QStringLiteral("chevron.right"), QRectF(topLeft.x() + width - 14 - 12, topLeft.y() + height / 2 - 6, 12, 12),
                   Ctx::withAlpha(text, 0.55));
    return height;
}

double messageRow(EntrancePaintContext &context, int index, QPointF topLeft, double width, const QColor &text)
{
    const EntranceMessageModel &message = EntranceContentModel::messages()[size_t(index)];
    const double y = topLeft.y() + 15;
    context.symbol(QStringLiteral("envelope"), QRectF(topLeft.x(), y, 21, 21), EntrancePalette::blue());
    const double x = topLeft.x() + 21 + 16;
    const double todayWidth = context.textWidth(EntranceFilmPainter::tr("Today"), 11);
    context.textBlock(message.title, {x, y}, width - (x - topLeft.x()) - todayWidth - 16, 16, Ctx::Semibold, text, 1);
    const double senderY = y + Ctx::lineHeight(16) + 5;
    context.line(message.sender, {x, senderY}, 12, Ctx::Regular, text, 0.65);
    const double detailY = senderY + Ctx::lineHeight(12) + 5;
    context.line(message.detail, {x, detailY}, 13, Ctx::Regular, text, 0.65);
    context.textRight(EntranceFilmPainter::tr("Today"), {topLeft.x() + width, y}, 11, Ctx::Regular, text, 0.45);
    const double height = detailY + Ctx::lineHeight(13) + 15 - topLeft.y();
    context.hairline(topLeft.x(), topLeft.y() + height - 1, width, QColor::fromRgbF(1, 1, 1, 0.08f));
    return height;
}

void rollingNumber(EntrancePaintContext &context, const QString &before, const QString &after, double progress,
                   double size, QPointF topLeft, const QColor &color)
{
    QPainter &p = context.painter();
    const double frameHeight = 1.3 * size;
    const double width = std::max(context.textWidth(before, size, Ctx::Bold), context.textWidth(after, size, Ctx::Bold));
    p.save();
    p.setClipRect(QRectF(topLeft.x() - 2, topLeft.y(), width + 4, frameHeight), Qt::IntersectClip);
    const double top = topLeft.y() + (frameHeight - Ctx::lineHeight(size)) / 2;
    if (progress < 1)
        context.line(before, {topLeft.x(), top - 1.3 * size * progress}, size, Ctx::Bold, color);
    if (progress > 0)
        context.line(after, {topLeft.x(), top + 1.3 * size * (1 - progress)}, size, Ctx::Bold, color);
    p.restore();
}

} // namespace EntranceBlocks
