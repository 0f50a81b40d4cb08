#pragma once

#include "Onboarding/Entrance/EntrancePaintContext.h"

#include <QtCore/QCoreApplication>

/** Draws the objects that travel across the interface scenes: the hero card and the three anchors. */
class EntranceSharedObjectsPainter
{
    Q_DECLARE_TR_FUNCTIONS(EntranceSharedObjectsPainter)

public:
    static void paint(EntrancePaintContext &context, double t);

private:
    static void heroLabel(EntrancePaintContext &context, double t, const QRectF &rect, const QColor &text);
    static void messageBody(EntrancePaintContext &context);
    static void deadlineAnchor(EntrancePaintContext &context, double t);
    static void syncAnchor(EntrancePaintContext &context, double t, const QColor &text);
    static void newTaskAnchor(EntrancePaintContext &context, double t);
};
