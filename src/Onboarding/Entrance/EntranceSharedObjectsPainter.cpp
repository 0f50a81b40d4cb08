#include "Onboarding/Entrance/EntranceSharedObjectsPainter.h"

#include "Onboarding/Entrance/EntranceInterfaceScenes.h"
#include "Onboarding/Entrance/EntrancePalette.h"
#include "Onboarding/Entrance/EntranceSharedObjects.h"
#include "Onboarding/Entrance/EntranceTimeline.h"

#include <QtGui/QLinearGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace EntranceTimeline;
using namespace EntranceSharedObjects;
using Ctx = EntrancePaintContext;

namespace {

const QColor systemBlue = QColor::fromRgbF(0.0f, 0.48f, 1.0f);
const QColor systemRed = QColor::fromRgbF(1.0f, 0.23f, 0.19f);
const QColor systemTeal = QColor::fromRgbF(0.19f, 0.69f, 0.78f);

} // namespace

void EntranceSharedObjectsPainter::paint(EntrancePaintContext &c, double t)
{
    QPainter &p = c.painter();
    const double dark = EntranceInterfaceScenes::dark(t);
    const QColor text = EntrancePalette::text(dark);
    const QRectF hero = heroRect(t);
    const double visible = heroVisibility(t);
    if (visible > 0.001) {
        Ctx::Layer layer(p, visible);
        const double scale = heroScale(t);
        p.save();
        p.translate(600, 400);
        p.scale(scale, scale);
        p.translate(-600, -400);
        c.surface(hero, dark, heroRadius(t), visibility(t, 2.9, 3.3, 0.12) + visibility(t, 4.92, 5.65, 0.12));
        p.restore();
        heroLabel(c, t, hero, text);
    }
    if (const double body = visibility(t, 3.2, 3.75, 0.12); body > 0.001) {
        Ctx::Layer layer(p, body);
        messageBody(c);
    }
    if (const double deadline = visibility(t, 3.1, 4.9, 0.12); deadline > 0.001) {
        Ctx::Layer layer(p, deadline);
        deadlineAnchor(c, t);
    }
    if (const double sync = visibility(t, 6.5, 8.32, 0.12); sync > 0.001) {
        Ctx::Layer layer(p, sync);
        syncAnchor(c, t, text);
    }
    if (const double newTask = visibility(t, 7.5, 8.55, 0.12); newTask > 0.001) {
        Ctx::Layer layer(p, newTask);
        newTaskAnchor(c, t);
    }
}

void EntranceSharedObjectsPainter::heroLabel(EntrancePaintContext &c, double t, const QRectF &r, const QColor &text)
{
    QPainter &p = c.painter();
    const double f = heroTitleSize(t);
    const double v = heroCompact(t);
    const double l = smooth(t, 5.75, 6.28);
    const double o = smooth(t, 8, 8.3);
    const double progress = heroWordProgress(t);
    const double x0 = r.x() + 62 * (1 - v) + 12 * v;
    const double y0 = r.y() + 24;

    if (v < 1) {
        p.save();
        p.translate(600, 400);
        p.scale(1 - v, 1 - v);
        p.translate(-600, -400);
        c.symbolTile(QStringLiteral("books.vertical.fill"), {r.x() + 30, r.y() + 37}, EntrancePalette::blue(), 38);
        p.restore();
    }

    // The first title word swaps inside a clipped box: "Global " leaves left, "Comparing " enters right.
    // The box and the travel grow to the words' widths, so a wider system font never shows both at once.
    const QString global = QStringLiteral("Global ");
    const QString comparing = QStringLiteral("Comparing ");
    const double globalWidth = c.textWidth(global, f, Ctx::Semibold);
    const double comparingWidth = c.textWidth(comparing, f, Ctx::Semibold);
    const double boxWidthFirst = std::max(5.7 * f, comparingWidth);
    const double travel = std::max({6 * f, globalWidth, comparingWidth});
    const QRectF box(x0, y0 - 0.7 * f, boxWidthFirst, 1.4 * f);
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    const double globalShift = -travel * std::min(2 * progress, 1.0);
    const double comparingShift = travel * (1 - std::clamp(2 * progress - 1, 0.0, 1.0));
    const double top = y0 - Ctx::lineHeight(f) / 2;
    if (progress < 0.5)
        c.line(global, {box.right() - globalWidth + globalShift, top}, f, Ctx::Semibold, text);
    if (progress > 0.5)
        c.line(comparing, {box.right() - comparingWidth + comparingShift, top}, f, Ctx::Semibold, text);
    p.restore();
    const double secondX = x0 + boxWidthFirst * (1 - v);
    c.line(QStringLiteral("Perspectives"), {secondX, y0 + 1.5 * f * v - Ctx::lineHeight(f) / 2}, f, Ctx::Semibold,
           text);

    const double subtitleOpacity = 1 - l * (1 - o);
    const double boxWidth = std::max(r.width() - 80 + 56 * v, 20.0);
    const double subtitleSize = 12 - 2 * v;
    const QString subtitle = t < 1.75 ? tr("Ilse Varrow") : tr("Global Perspectives");
    c.textBlock(subtitle, {x0, y0 + 25 + 32 * v - Ctx::lineHeight(subtitleSize) / 2}, boxWidth, subtitleSize,
                Ctx::Regular, text, 2, 0.55 * subtitleOpacity);
    if (v > 0)
        c.textCentred(QStringLiteral("7:30 AM"), {r.x() + 40, r.bottom() - 18}, 11, Ctx::Medium, systemBlue, v);
    if (const double dot = visibility(t, 2.45, 3.17, 0.12); dot > 0.001) {
        const QPointF centre(r.x() + std::min(r.width() - 24, 350.0), r.y() + 25);
        c.roundedRect(QRectF(centre.x() - 3.5, centre.y() - 3.5, 7, 7), 3.5, Ctx::withAlpha(systemRed, dot));
    }
    if (const double badge = visibility(t, 2.5, 3.14, 0.12); badge > 0.001)
        c.textCentred(tr("New Task"), {r.x() + std::min(r.width() - 64, 340.0), r.y() + 57}, 10, Ctx::Medium, systemBlue,
                      badge);
}

void EntranceSharedObjectsPainter::messageBody(EntrancePaintContext &c)
{
    const double height = Ctx::lineHeight(12) + 8 + 2 * Ctx::lineHeight(19) + 4;
    const QPointF topLeft(690 - 325, 299 - height / 2);
    c.line(tr("Ilse Varrow"), topLeft, 12, Ctx::Semibold, Qt::white, 0.65);
    c.textBlock(tr("Compare two sources and decide\nwhich perspective is more reliable."),
                {topLeft.x(), topLeft.y() + Ctx::lineHeight(12) + 8}, 650, 19, Ctx::Regular, Qt::white, 0, 1, 4);
}

void EntranceSharedObjectsPainter::deadlineAnchor(EntrancePaintContext &c, double t)
{
    const QRectF r = deadlineRect(t);
    const double size = deadlineNumberSize(t);
    c.roundedRect(r, 12, Ctx::withAlpha(systemBlue, 0.15));
    c.textCentred(tr("24"), r.center(), size, Ctx::Semibold, systemBlue);
    if (const double side = 1 - smooth(t, 3.45, 3.7); side > 0.001) {
        const double width = std::max(r.width() - 18, 1.0);
        const double top = r.center().y() - Ctx::lineHeight(12) / 2;
        c.line(tr("Sep"), {r.center().x() - width / 2, top}, 12, Ctx::Medium, systemBlue, side);
        c.textRight(tr("7:30 AM"), {r.center().x() + width / 2, top}, 12, Ctx::Medium, systemBlue, side);
    }
}

void EntranceSharedObjectsPainter::syncAnchor(EntrancePaintContext &c, double t, const QColor &text)
{
    QPainter &p = c.painter();
    const double s = smooth(t, 7.25, 7.95);
    const double progress = syncProgress(t);
    const double width = 440 - 138 * s;
    const double height = Ctx::lineHeight(38) + 13 + 7;
    const QPointF centre(635 - 35 * s, 359 - 97 * s);
    const double x = centre.x() - width / 2;
    const double y = centre.y() - height / 2;
    const double countWidth = c.line(QLocale().toString(syncCount(t)), {x, y}, 38, Ctx::Bold, text);
    c.line(tr("/ 9"), {x + countWidth + 8, y + Ctx::lineHeight(38) - Ctx::lineHeight(22) - 4}, 22, Ctx::Regular, text,
           0.5);
    const bool done = t >= 7.2;
    const QPointF symbolCentre(x + width - 14, y + Ctx::lineHeight(38) / 2);
    p.save();
    p.translate(symbolCentre);
    if (!done)
        p.rotate((t - 6.5) * 720);
    c.symbol(done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("arrow.triangle.2.circlepath"),
             QRectF(-13, -13, 26, 26), systemTeal);
    p.restore();
    const QRectF track(x, y + Ctx::lineHeight(38) + 13, width, 7);
    c.capsule(track, Ctx::withAlpha(systemTeal, 0.15));
    if (progress > 0) {
        const QRectF bar(track.x(), track.y(), progress * width, 7);
        QLinearGradient gradient(bar.topLeft(), bar.topRight());
        gradient.setColorAt(0, EntrancePalette::blue());
        gradient.setColorAt(1, EntrancePalette::teal());
        c.capsule(bar, gradient);
    }
}

void EntranceSharedObjectsPainter::newTaskAnchor(EntrancePaintContext &c, double t)
{
    QPainter &p = c.painter();
    const double a = smooth(t, 7.95, 8.32);
    const double squeeze = 1 - smooth(t, 8.32, 8.5);
    if (squeeze <= 0.001)
        return;
    p.save();
    p.translate(0, 400);
    p.scale(squeeze, 1);
    p.translate(0, -400);
    c.textCentred(tr("1"), {744 - 276 * a, 432 - 170 * a}, 21 + 13 * a, Ctx::Bold, EntrancePalette::blue());
    p.restore();
}
