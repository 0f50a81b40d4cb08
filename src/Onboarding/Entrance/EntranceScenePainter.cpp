#include "Onboarding/Entrance/EntranceScenePainter.h"

#include "Onboarding/Entrance/EntranceContentModel.h"
#include "Onboarding/Entrance/EntranceFilmFrame.h"
#include "Onboarding/Entrance/EntranceFilmPainter.h"
#include "Onboarding/Entrance/EntranceInterfaceScenes.h"
#include "Onboarding/Entrance/EntrancePalette.h"
#include "Onboarding/Entrance/EntranceTimeline.h"

#include <QtGui/QPainterPath>

using namespace EntranceTimeline;
using Ctx = EntrancePaintContext;
using Scene = EntranceInterfaceScenes::Scene;

namespace {

const QColor systemOrange = QColor::fromRgbF(1.0f, 0.58f, 0.0f);

} // namespace

void EntranceScenePainter::paint(EntrancePaintContext &context, double t)
{
    const double dark = EntranceInterfaceScenes::dark(t);
    const QColor text = EntrancePalette::text(dark);
    for (const auto &[scene, opacity] : EntranceInterfaceScenes::schedule(t)) {
        if (opacity <= 0.001)
            continue;
        Ctx::Layer layer(context.painter(), opacity);
        switch (scene) {
        case Scene::phoneHome: phoneHome(context, text); break;
        case Scene::courses: courses(context, text); break;
        case Scene::macChrome: macChrome(context, text); break;
        case Scene::messages: messages(context, t, text); break;
        case Scene::calendar: calendar(context, text); break;
        case Scene::taskTable: taskTable(context, text); break;
        case Scene::inspector: inspector(context, t, text); break;
        case Scene::courseContext: courseContext(context, t, text); break;
        case Scene::syncSupport: syncSupport(context, t, dark, text); break;
        case Scene::phoneTasks: phoneTasks(context, t, text); break;
        case Scene::phoneTask: phoneTask(context, t, text); break;
        }
    }
}

void EntranceScenePainter::phoneHome(EntrancePaintContext &c, const QColor &text)
{
    const double x = 425;
    const double w = 350;
    double y = 92.5;
    c.line(tr("Hello, Jorie"), {x, y}, 30, Ctx::Bold, text);
    y += Ctx::lineHeight(30) + 18;

    const double tileWidth = (w - 8) / 2;
    struct Tile
    {
        const char *symbol;
        QString title;
        QColor tint;
    };
    const Tile tiles[2] = {{"sun.max.fill", QStringLiteral("Today"), systemOrange},
                           {"calendar", QStringLiteral("This Week"), EntrancePalette::blue()}};
    const double tileHeight = 16 + 20 + 12 + Ctx::lineHeight(15) + 12 + Ctx::lineHeight(10) + 16;
    for (int i = 0; i < 2; ++i) {
        const QRectF tile(x + i * (tileWidth + 8), y, tileWidth, tileHeight);
        c.surface(tile, 0, 20);
        c.symbol(QString::fromLatin1(tiles[i].symbol), QRectF(tile.x() + 16, tile.y() + 16, 20, 20), tiles[i].tint);
        c.line(tiles[i].title, {tile.x() + 16, tile.y() + 16 + 20 + 12}, 15, Ctx::Semibold, text);
        c.line(tr("Your learning, in motion"), {tile.x() + 16, tile.y() + 16 + 32 + Ctx::lineHeight(15) + 12}, 10,
               Ctx::Regular, text, 0.55);
    }
    y += tileHeight + 18;

    const double cardHeight = 20 + Ctx::lineHeight(11) + 18 + Ctx::lineHeight(22) + 18 + Ctx::lineHeight(14) + 18
                            + Ctx::lineHeight(13) + 18 + 5 + 20;
    c.surface(QRectF(x, y, w, cardHeight));
    double cy = y + 20;
    c.line(tr("CURRENT FOCUS"), {x + 20, cy}, 11, Ctx::Bold, EntrancePalette::blue());
    cy += Ctx::lineHeight(11) + 18;
    c.line(tr("Comparing Perspectives"), {x + 20, cy}, 22, Ctx::Bold, text);
    cy += Ctx::lineHeight(22) + 18;
    c.line(tr("Global Perspectives"), {x + 20, cy}, 14, Ctx::Regular, text, 0.55);
    cy += Ctx::lineHeight(14) + 18;
    c.line(tr("Your next milestone starts here."), {x + 20, cy}, 13, Ctx::Regular, text, 0.55);
    cy += Ctx::lineHeight(13) + 18;
    c.capsule(QRectF(x + 20, cy, w - 40, 5), Ctx::withAlpha(EntrancePalette::blue(), 0.12));
    y += cardHeight + 18;

    c.line(tr("Upcoming Tasks"), {x, y}, 17, Ctx::Bold, text);
    y += Ctx::lineHeight(17) + 18;
    c.surface(QRectF(x, y, w, 20 + Ctx::lineHeight(16) + 20));
    c.line(QStringLiteral("Motion Lab Report"), {x + 20, y + 20}, 16, Ctx::Semibold, text);
}

void EntranceScenePainter::courses(EntrancePaintContext &c, const QColor &text)
{
    const double x = 425;
    const double w = 350;
    // Its height follows the content; the stack is centred at y 386.
    const double rowHeight = 68;
    const double height = Ctx::lineHeight(32) + 4 + 12 + (12 + Ctx::lineHeight(13) + 12) + 12
                        + (4 + Ctx::lineHeight(13) + 4) + 12 + 82 + 5 * (rowHeight + 12) - 12;
    double y = 386 - height / 2;
    c.line(tr("Courses"), {x, y}, 32, Ctx::Bold, text);
    y += Ctx::lineHeight(32) + 4 + 12;
    const QRectF toggle(x, y, w, 12 + Ctx::lineHeight(13) + 12);
    c.capsule(toggle, QColor::fromRgbF(1, 1, 1, 0.75f));
    c.line(tr("Courses"), {x + 12, y + 12}, 13, Ctx::Bold, text);
    c.textRight(tr("Timetable"), {x + w - 12, y + 12}, 13, Ctx::Regular, text, 0.55);
    y += toggle.height() + 12;
    c.symbol(QStringLiteral("checkmark.circle.fill"), QRectF(x, y + 4, 16, 16), EntrancePalette::teal());
    c.line(tr("ManageBac Connected"), {x + 22, y + 4}, 13, Ctx::Regular, text);
    y += 4 + Ctx::lineHeight(13) + 4 + 12 + 82 + 12;
    for (int course = 1; course <= 5; ++course)
        y += EntranceBlocks::courseRow(c, course, {x, y}, w, text) + 12;
}

void EntranceScenePainter::macChrome(EntrancePaintContext &c, const QColor &text)
{
    const QRectF frame(70, 110, 1060, 650);
    c.painter().fillRect(QRectF(frame.x(), frame.y(), 164, 650), QColor::fromRgbF(1, 1, 1, 0.035f));
    double y = frame.y() + 22;
    const double x = frame.x() + 22;
    c.line(QStringLiteral("Tindrel"), {x, y}, 24, Ctx::Bold, text);
    y += Ctx::lineHeight(24) + 12 + 25;
    auto label = [&](const char *symbol, const QString &title) {
        c.symbol(QString::fromLatin1(symbol), QRectF(x, y + 1, 16, 16), text);
        c.line(title, {x + 24, y}, 14, Ctx::Medium, text);
        y += Ctx::lineHeight(14) + 25;
    };
    label("house", tr("Home"));
    label("checklist", tr("Tasks"));
    label("books.vertical", tr("Courses"));
    label("calendar.badge.checkmark", tr("Attendance"));
    label("envelope", tr("Messages"));
    y += 20;
    c.line(tr("PLAN"), {x, y}, 10, Ctx::Regular, text, 0.45);
    y += Ctx::lineHeight(10) + 25;
    label("sun.max", tr("Today"));
    label("calendar", tr("This Week"));
    y = frame.bottom() - 22 - Ctx::lineHeight(14);
    label("person.crop.circle", QStringLiteral("Jorie"));

    const double toolbarY = frame.y() - 46 + 23 - 9;
    c.symbol(QStringLiteral("sidebar.left"), QRectF(frame.x() + 24, toolbarY, 18, 18), text);
    c.symbol(QStringLiteral("plus"), QRectF(frame.x() + 24 + 26, toolbarY, 18, 18), text);
    c.symbol(QStringLiteral("bell"), QRectF(frame.right() - 24 - 18 - 26, toolbarY, 18, 18), text);
    c.symbol(QStringLiteral("person.crop.circle"), QRectF(frame.right() - 24 - 18, toolbarY, 18, 18), text);
}

void EntranceScenePainter::messages(EntrancePaintContext &c, double t, const QColor &text)
{
    QPainter &p = c.painter();
    const double band = EntranceInterfaceScenes::messagesHeroBand(t);
    double rowsHeight = 0;
    for (int i = 1; i <= 6; ++i)
        rowsHeight += 15 + Ctx::lineHeight(16) + 5 + Ctx::lineHeight(12) + 5 + Ctx::lineHeight(13) + 15;
    const double height = Ctx::lineHeight(28) + 25 + band + rowsHeight;
    const double width = 784;
    const QPointF topLeft(702 - width / 2, EntranceInterfaceScenes::messagesCentreY(t) - height / 2);
    const double shrink = 1 - 0.08 * smooth(t, 3.45, 3.95);
    p.save();
    // The list scrolls inside the device: its last rows end at the device's rounded edge.
    QPainterPath device;
    device.addRoundedRect(EntranceFilmFrame::deviceRect(t), 38, 38);
    p.setClipPath(device, Qt::IntersectClip);
    p.translate(600, 400);
    p.scale(shrink, shrink);
    p.translate(-600, -400);
    double y = topLeft.y();
    c.line(tr("Messages"), {topLeft.x(), y}, 28, Ctx::Bold, text);
    y += Ctx::lineHeight(28) + 25 + band;
    for (int i = 1; i <= 6; ++i)
        y += EntranceBlocks::messageRow(c, i, {topLeft.x(), y}, width, text);
    p.restore();
}

void EntranceScenePainter::phoneTasks(EntrancePaintContext &c, double t, const QColor &text)
{
    const double x = 425;
    const double w = 350;
    const double rowHeight = 16 + Ctx::lineHeight(15) + 6 + Ctx::lineHeight(12) + 6 + Ctx::lineHeight(11) + 16;
    const double height = Ctx::lineHeight(32) + 16 + Ctx::lineHeight(13) + 16 + 16 + 145 + 2 * (16 + rowHeight);
    double y = 356 - height / 2;
    c.line(tr("Tasks"), {x, y}, 32, Ctx::Bold, text);
    y += Ctx::lineHeight(32) + 16;
    c.line(tr("In Progress"), {x, y}, 13, Ctx::Semibold, EntrancePalette::blue());
    c.textRight(tr("Completed"), {x + w, y}, 13, Ctx::Semibold, text, 0.55);
    y += Ctx::lineHeight(13) + 16 + 16 + 145 + 16;
    for (int id : {3, 5}) {
        const EntranceTaskModel &task = EntranceContentModel::tasks()[size_t(id)];
        const QColor tint = task.type.tint().light;
        const double shift = EntranceInterfaceScenes::phoneTaskRowShift(t, id);
        const QRectF row(x + shift, y, w, rowHeight);
        c.surface(row, 0, 22);
        c.symbolTile(task.type.symbol(), {row.x() + 16 + 20, row.center().y()}, tint);
        const double tx = row.x() + 16 + 40 + 14;
        double ty = row.y() + 16;
        c.line(task.title, {tx, ty}, 15, Ctx::Semibold, text);
        ty += Ctx::lineHeight(15) + 6;
        c.line(task.course, {tx, ty}, 12, Ctx::Regular, text, 0.55);
        ty += Ctx::lineHeight(12) + 6;
        c.line(task.deadline, {tx, ty}, 11, Ctx::Regular, tint);
        y += rowHeight + 16;
    }
}

void EntranceScenePainter::phoneTask(EntrancePaintContext &c, double t, const QColor &text)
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
        {QStringLiteral("Planned Date"), QStringLiteral("Not Set")},
        {QStringLiteral("Priority"), QStringLiteral("Medium")},
        {QStringLiteral("Source"), QStringLiteral("ManageBac")},
        {QStringLiteral("Learning Progress"), QStringLiteral("0%")},
        {QStringLiteral("Subtasks"), QStringLiteral("Review two sources")},
        {QStringLiteral("Academic Planning"), QStringLiteral("Unit 1.10")},
        {QStringLiteral("Links & Resources"), QStringLiteral("Source collection")},
        {QStringLiteral("Notes"), QStringLiteral("Compare the perspectives")},
    };
    QPainter &p = c.painter();
    const QRectF window(600 - 190, 399 - 310, 380, 620);
    p.save();
    p.setClipRect(window, Qt::IntersectClip);
    const double lineHeight = 16 + Ctx::lineHeight(12) + 16;
    const double cardHeight = 22 + Ctx::lineHeight(18) + 16 + 12 + 118 + 11 * (12 + lineHeight) + 22;
    const QRectF card(600 - 181, window.y() - EntranceInterfaceScenes::phoneTaskLift(t), 362, cardHeight);
    c.surface(card);
    const double x = card.x() + 22;
    const double w = card.width() - 44;
    double y = card.y() + 22;
    c.line(tr("Task Details"), {x, y}, 18, Ctx::Semibold, text);
    y += Ctx::lineHeight(18) + 16 + 12 + 118 + 12;
    for (const Row &row : rows) {
        if (y > window.bottom() + 10)
            break;
        if (y + lineHeight >= window.top()) {
            c.line(row.label, {x, y + 16}, 12, Ctx::Regular, text, 0.55);
            c.textRight(row.value, {x + w, y + 16}, 12, Ctx::Medium, text);
            c.hairline(x, y + lineHeight - 1, w, QColor::fromRgbF(0.56f, 0.56f, 0.58f, 0.13f));
        }
        y += lineHeight + 12;
    }
    p.restore();
}
