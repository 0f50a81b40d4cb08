#pragma once

#include <QtCore/QPointF>

/** The perspective camera of the highway scene; `roll` in degrees. */
struct EntranceCameraState
{
    double x = 0;
    double y = 0;
    double z = 0;
    double focalLength = 1100;
    double roll = 0;

    struct Projection
    {
        QPointF point;
        double scale;
    };

    /** World point → stage point and size factor; the depth divisor never falls below 450. */
    [[nodiscard]] Projection project(double px, double py, double pz) const;
    /** The camera of the highway scene at film time `t`. */
    [[nodiscard]] static EntranceCameraState highway(double t);
};
