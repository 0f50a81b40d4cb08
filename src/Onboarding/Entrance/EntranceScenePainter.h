#pragma once

#include "Onboarding/Entrance/EntrancePaintContext.h"

#include <QtCore/QCoreApplication>

/** Draws the mock-ups of the application's screens that the schedule shows at film time `t`. */
class EntranceScenePainter
{
    Q_DECLARE_TR_FUNCTIONS(EntranceScenePainter)

public:
    static void paint(EntrancePaintContext &context, double t);

private:
    static void phoneHome(EntrancePaintContext &context, const QColor &text);
    static void courses(EntrancePaintContext &context, const QColor &text);
    static void macChrome(EntrancePaintContext &context, const QColor &text);
    static void messages(EntrancePaintContext &context, double t, const QColor &text);
    static void calendar(EntrancePaintContext &context, const QColor &text);
    static void taskTable(EntrancePaintContext &context, const QColor &text);
    static void inspector(EntrancePaintContext &context, double t, const QColor &text);
    static void courseContext(EntrancePaintContext &context, double t, const QColor &text);
    static void syncSupport(EntrancePaintContext &context, double t, double dark, const QColor &text);
    static void phoneTasks(EntrancePaintContext &context, double t, const QColor &text);
    static void phoneTask(EntrancePaintContext &context, double t, const QColor &text);
};
