// The desktop act of the interface scenes: calendar, task table, inspector, course page, sync sheet.
#include "Onboarding/Entrance/EntranceScenePainter.h"

#include "Onboarding/Entrance/EntranceContentModel.h"
#include "Onboarding/Entrance/EntranceInterfaceScenes.h"
#include "Onboarding/Entrance/EntrancePalette.h"
#include "Onboarding/Entrance/EntranceTimeline.h"

#include <QtCore/QLocale>

using namespace EntranceTimeline;
using Ctx = EntrancePaintContext;

void EntranceScenePainter::calendar(EntrancePaintContext &c, const QColor &text)
{
    const QRectF frame(690 - 416, 417 - 232.5, 832, 465);
    double y = frame.y();
    c.line(tr("Calendar Preview"), {frame.x(), y}, 25, Ctx::Bold, text);
    const QString range = tr("Sep 21 – 27");
    const double rangeWidth = c.textWidth(range, 13);
    const double headerMid = y + Ctx::lineHeight(25) / 2;
    c.symbol(QStringLiteral("chevron.right"), QRectF(frame.right() - 12, headerMid - 6, 12, 12), text);
    c.line(range, {frame.right() - 12 - 8 - rangeWidth, headerMid - Ctx::lineHeight(13) / 2}, 13, Ctx::Regular, text);
    c.symbol(QStringLiteral("chevron.left"), QRectF(frame.right() - 12 - 16 - rangeWidth - 12, headerMid - 6, 12, 12),
             text);
    y += Ctx::lineHeight(25) + 20;

    const QString weekdays[7] = {tr("MON"), tr("TUE"), tr("WED"), tr("THU"), tr("FRI"), tr("SAT"), tr("SUN")};
    const QLocale locale;
    for (int day = 21; day <= 27; ++day) {
        const double x = frame.x() + (day - 21) * (112 + 8);
        double cy = y;
        c.line(weekdays[day - 21], {x, cy}, 10, Ctx::Semibold, text, 0.5);
        cy += Ctx::lineHeight(10) + 12;
        if (day != 24)
            c.line(locale.toString(day), {x, cy}, 28, Ctx::Semibold, text);
        cy += 34 + 12;
        for (const EntranceTaskModel &task : EntranceContentModel::tasks()) {
            if (task.day != day || task.id == 8)
                continue;
            if (task.id == 0) {
                cy += 130 + 12;
                continue;
            }
            const QColor tint = task.type.tint().light;
            const double inner = 112 - 24;
            double ty = cy + 12;
            // Measured first with nothing drawn, so the chip's fill lies under its texts.
            const double titleHeight = c.textBlock(task.title, {x + 12, ty}, inner, 13, Ctx::Semibold, text, 3, 0);
            const double courseHeight = c.textBlock(task.course, {x + 12, ty}, inner, 10, Ctx::Regular, text, 0, 0);
            ty += titleHeight + 9 + courseHeight + 9;
            const double chipHeight = std::max(110.0, ty + Ctx::lineHeight(11) + 12 - cy);
            c.roundedRect(QRectF(x, cy, 112, chipHeight), 12, Ctx::withAlpha(tint, 0.15));
            c.textBlock(task.title, {x + 12, cy + 12}, inner, 13, Ctx::Semibold, text, 3);
            c.textBlock(task.course, {x + 12, cy + 12 + titleHeight + 9}, inner, 10, Ctx::Regular, text, 0, 0.6);
            c.line(EntranceInterfaceScenes::chipTime(task.deadline),
                   {x + 12, cy + 12 + titleHeight + 9 + courseHeight + 9}, 11, Ctx::Medium, tint);
            cy += chipHeight + 12;
        }
    }
}

void EntranceScenePainter::taskTable(EntrancePaintContext &c, const QColor &text)
{
    const double x = 265;
    const double w = 490;
    double y = 146;
    c.line(tr("Tasks"), {x, y}, 27, Ctx::Bold, text);
    y += Ctx::lineHeight(27) + 20;
    double tx = x;
    tx += c.line(tr("In Progress"), {tx, y}, 13, Ctx::Semibold, EntrancePalette::blue()) + 22;
    tx += c.line(tr("Completed"), {tx, y}, 13, Ctx::Semibold, text) + 22;
    c.line(tr("Archived"), {tx, y}, 13, Ctx::Semibold, text);
    y += Ctx::lineHeight(13) + 18;
    c.line(tr("Task"), {x, y}, 11, Ctx::Regular, text, 0.55);
    c.textCentred(tr("Course"), {x + w / 2, y + Ctx::lineHeight(11) / 2}, 11, Ctx::Regular, text, 0.55);
    c.textRight(tr("Deadline"), {x + w, y}, 11, Ctx::Regular, text, 0.55);
    y += Ctx::lineHeight(11) + 10 + 60;
    for (int id = 1; id <= 6; ++id) {
        const EntranceTaskModel &task = EntranceContentModel::tasks()[size_t(id)];
        const double rowHeight = 14 + Ctx::lineHeight(13) + 14;
        c.symbol(task.type.symbol(), QRectF(x, y + 14 + 1, 15, 15), task.type.tint().light);
        c.line(task.title, {x + 23, y + 14}, 13, Ctx::Regular, text);
        c.hairline(x, y + rowHeight - 1, w, QColor::fromRgbF(1, 1, 1, 0.08f));
        y += rowHeight;
    }
}

void EntranceScenePainter::inspector(EntrancePaintContext &c, double t, const QColor &text)
{
    struct Row
    {
        QString label;
        QString value;
    };
    static const Row rows[] = {
        {QStringLiteral("Type"), QStringLiteral("Assignment")},
        {QStringLiteral("ManageBac Course"), QStringLiteral("Global Perspectives")},
        {QStringLiteral("Deadline"), QStringLiteral("Sep 24 · 7:30 AM")},
        {QStringLiteral("Priority"), QStringLiteral("Medium")},
        {QStringLiteral("Progress"), QStringLiteral("0%")},
        {QStringLiteral("Source"), QStringLiteral("ManageBac")},
        {QStringLiteral("Reminder"), QStringLiteral("Not Set")},
    };
    const double blockHeight = Ctx::lineHeight(11) + 7 + Ctx::lineHeight(14) + 7 + 9 + 1 + 13;
    const QString title = QStringLiteral("Comparing Perspectives");
    const double titleHeight = c.textBlock(title, {0, 0}, 272, 24, Ctx::Bold, text, 0, 0);
    const double height = 24 + Ctx::lineHeight(13) + 26 + titleHeight + 12 + Ctx::lineHeight(14) + 26
                        + 7 * blockHeight + 24;
    const QRectF panel(936 - 160 + EntranceInterfaceScenes::inspectorOffset(t), 433 - height / 2, 320, height);
    c.surface(panel, 1, 24);
    const double x = panel.x() + 24;
    const double w = panel.width() - 48;
    double y = panel.y() + 24;
    c.line(tr("Task Details"), {x, y}, 13, Ctx::Regular, text, 0.5);
    y += Ctx::lineHeight(13) + 26;
    c.textBlock(title, {x, y}, w, 24, Ctx::Bold, text);
    y += titleHeight + 12;
    c.line(QStringLiteral("Global Perspectives"), {x, y}, 14, Ctx::Regular, text, 0.6);
    y += Ctx::lineHeight(14) + 26;
    for (const Row &row : rows) {
        c.line(row.label, {x, y}, 11, Ctx::Regular, text, 0.5);
        y += Ctx::lineHeight(11) + 7;
        c.line(row.value, {x, y}, 14, Ctx::Medium, text);
        y += Ctx::lineHeight(14) + 7 + 9;
        c.hairline(x, y, w, QColor::fromRgbF(1, 1, 1, 0.07f));
        y += 1 + 13;
    }
}

void EntranceScenePainter::courseContext(EntrancePaintContext &c, double t, const QColor &text)
{
    QPainter &p = c.painter();
    const double buttonHeight = 16 + Ctx::lineHeight(15) + 16;
    const double height = Ctx::lineHeight(11) + 22 + 60 + 22 + Ctx::lineHeight(17) + 22 + Ctx::lineHeight(14) + 22
                        + buttonHeight;
    const double x = 370;
    double y = 400 - height / 2;
    c.line(tr("COURSE"), {x, y}, 11, Ctx::Bold, text, 0.5);
    y += Ctx::lineHeight(11) + 22 + 60 + 22;
    c.line(tr("Ilse Varrow"), {x, y}, 17, Ctx::Regular, text, 0.6);
    y += Ctx::lineHeight(17) + 22;
    double tx = x;
    tx += c.line(tr("Tasks"), {tx, y}, 14, Ctx::Regular, text) + 20;
    tx += c.line(tr("Units"), {tx, y}, 14, Ctx::Regular, text) + 20;
    c.line(tr("Learning Progress"), {tx, y}, 14, Ctx::Regular, text);
    y += Ctx::lineHeight(14) + 22;

    const QString label = tr("Sync ManageBac");
    const double buttonWidth = 16 + 18 + 10 + c.textWidth(label, 15, Ctx::Semibold) + 16;
    const QRectF button(x, y, buttonWidth, buttonHeight);
    const double pressScale = press(t, 6.35, 6.48);
    p.save();
    p.translate(button.center());
    p.scale(pressScale, pressScale);
    p.translate(-button.center());
    c.capsule(button, Ctx::withAlpha(EntrancePalette::blue(), 0.25));
    const QPointF symbolCentre(button.x() + 16 + 9, button.center().y());
    p.save();
    p.translate(symbolCentre);
    p.rotate(800 * std::max(0.0, t - 6.45));
    c.symbol(QStringLiteral("arrow.triangle.2.circlepath"), QRectF(-9, -9, 18, 18), text);
    p.restore();
    c.line(label, {button.x() + 16 + 18 + 10, button.y() + 16}, 15, Ctx::Semibold, text);
    p.restore();
}

void EntranceScenePainter::syncSupport(EntrancePaintContext &c, double t, double dark, const QColor &text)
{
    static const QString steps[] = {QStringLiteral("Verify student account"),
                                    QStringLiteral("Read courses · Identify curriculum"),
                                    QStringLiteral("Read tasks · Read messages"), QStringLiteral("Finish Sync")};
    const double q = smooth(t, 7.25, 7.95);
    const QRectF r = mix(QRectF(365, 220, 540, 380), QRectF(412, 85, 376, 625), q);
    c.surface(r, dark, 28 + 12 * q);

    const bool connected = t >= 7.2;
    const double headerWidth = r.width() - 64;
    const double headerHeight = Ctx::lineHeight(23) + 18 + Ctx::lineHeight(14);
    const double hx = r.center().x() - headerWidth / 2;
    const double hy = r.y() + 66 - headerHeight / 2;
    c.symbol(connected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("arrow.triangle.2.circlepath"),
             QRectF(hx, hy + 3, 22, 22), text);
    c.line(QStringLiteral("ManageBac"), {hx + 30, hy}, 23, Ctx::Bold, text);
    c.line(connected ? tr("Connected") : tr("Syncing your learning space"), {hx, hy + Ctx::lineHeight(23) + 18}, 14,
           Ctx::Regular, text, 0.6);

    if (q < 1) {
        Ctx::Layer stepsLayer(c.painter(), 1 - q);
        const double stepHeight = Ctx::lineHeight(13);
        const double height = 4 * stepHeight + 3 * 16;
        double y = 464 - height / 2;
        for (int i = 0; i < 4; ++i) {
            const double opacity = out(t, 6.54 + 0.18 * i, 6.66 + 0.18 * i);
            if (opacity > 0) {
                Ctx::Layer step(c.painter(), opacity);
                c.symbol(QStringLiteral("checkmark.circle.fill"), QRectF(415, y, 15, 15), EntrancePalette::teal());
                c.line(steps[i], {415 + 22, y}, 13, Ctx::Regular, text);
            }
            y += stepHeight + 16;
        }
    }
    if (q > 0) {
        Ctx::Layer countsLayer(c.painter(), q);
        const double rowHeight = 17 + Ctx::lineHeight(21) + 17;
        const double x = 600 - 151;
        double y = 489 - 3 * rowHeight;
        const auto counts = EntranceContentModel::syncCounts();
        for (int i = 0; i < 6; ++i) {
            const double opacity = out(t, 7.46 + 0.06 * i, 7.58 + 0.06 * i);
            if (opacity > 0) {
                Ctx::Layer row(c.painter(), opacity);
                c.line(counts[size_t(i)].label, {x, y + rowHeight / 2 - Ctx::lineHeight(15) / 2}, 15, Ctx::Regular, text);
                if (i != 1)
                    c.textRight(counts[size_t(i)].value, {x + 302, y + 17}, 21, Ctx::Bold, text);
                c.hairline(x, y + rowHeight - 1, 302, QColor::fromRgbF(0.56f, 0.56f, 0.58f, 0.12f));
            }
            y += rowHeight;
        }
    }
}
