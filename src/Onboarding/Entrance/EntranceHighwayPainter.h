#pragma once

#include "Onboarding/Entrance/EntranceHighwayGeometry.h"
#include "Onboarding/Entrance/EntrancePaintContext.h"

#include <QtCore/QCoreApplication>

/** Draws the highway scene: the button, the progress bars, the travelling cards and the landing blocks. */
class EntranceHighwayPainter
{
    Q_DECLARE_TR_FUNCTIONS(EntranceHighwayPainter)

public:
    /** `landing` is in stage coordinates. */
    static void paint(EntrancePaintContext &context, double t, const EntranceLanding &landing, bool homeIsDark);
    /** The strip's gradient colours, top-leading and bottom-trailing. */
    static std::pair<QColor, QColor> stripColors(double t, bool homeIsDark);

private:
    static void strip(EntrancePaintContext &context, const EntranceTaskModel &task, double t,
                      const EntranceStripPose &pose, bool homeIsDark);
    /** The card's text column and type tile in its own unrotated units, `base` large. */
    static void stripContents(EntrancePaintContext &context, const EntranceTaskModel &task, double t,
                              const QSizeF &base);
    static void completionLabel(EntrancePaintContext &context, double t);
    static void progressLabels(EntrancePaintContext &context, double t);
};
