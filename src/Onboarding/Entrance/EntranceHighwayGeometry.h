#pragma once

#include "Onboarding/Entrance/EntranceContentModel.h"
#include "Onboarding/Entrance/EntranceLandingID.h"

#include <QtCore/QRectF>

/** Where a strip of the highway scene is drawn: its rectangle before rotation, and its rotations. */
struct EntranceStripPose
{
    QRectF rect;
    double roll = 0;  // degrees, in the stage plane
    double yaw = 0;   // degrees, about the vertical axis
    double depth = 0; // larger is farther

    friend bool operator==(const EntranceStripPose &, const EntranceStripPose &) = default;
};

/** The logo mark as eight blocks in a 1024 × 1024 design square. */
namespace EntranceMarkGeometry {

[[nodiscard]] QRectF block(int index);
/** Block `index` of a mark `side` wide centred on the stage, its centre turned by 12°. */
[[nodiscard]] QRectF rect(int index, double side);

} // namespace EntranceMarkGeometry

/** The pose functions of the highway scene. */
namespace EntranceHighwayGeometry {

/** The strip on the highway at `t`. */
[[nodiscard]] EntranceStripPose worldPose(const EntranceTaskModel &task, double t);
/** The task's bar on the learning-progress list. */
[[nodiscard]] QRectF progressRect(const EntranceTaskModel &task);
/** Where a mark block lands when the dashboard reported no anchor. */
[[nodiscard]] QRectF defaultLanding(int index);
/** Where the block with this mark index lands: its anchor, else focus, else calendar, else the default. */
[[nodiscard]] QRectF landingTarget(int markIndex, const EntranceLanding &landing);
/** The strip's pose at any time of the scene. */
[[nodiscard]] EntranceStripPose pose(const EntranceTaskModel &task, double t, const EntranceLanding &landing);
/** The strip's opacity. */
[[nodiscard]] double stripOpacity(const EntranceTaskModel &task, double t);

} // namespace EntranceHighwayGeometry
