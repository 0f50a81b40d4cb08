#include "Onboarding/Entrance/EntranceHighwayGeometry.h"

#include "Onboarding/Entrance/EntranceCameraState.h"
#include "Onboarding/Entrance/EntranceTimeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace EntranceTimeline;

namespace EntranceMarkGeometry {

QRectF block(int index)
{
    static constexpr std::array<std::array<double, 4>, 8> blocks{{
        {205, 230, 190, 102},
        {435, 230, 395, 102},
        {140, 390, 450, 102},
        {630, 390, 255, 102},
        {125, 550, 175, 102},
        {340, 550, 510, 102},
        {190, 710, 315, 102},
        {545, 710, 235, 102},
    }};
    const auto &b = blocks[size_t(std::clamp(index, 0, 7))];
    return {b[0], b[1], b[2], b[3]};
}

QRectF rect(int index, double side)
{
    constexpr double cos12 = 0.9781476007338057;
    constexpr double sin12 = 0.20791169081775931;
    const QRectF b = block(index);
    const double k = side / 1024;
    const double ex = (b.center().x() - 512) * k;
    const double ey = (b.center().y() - 512) * k;
    const QPointF centre(600 + ex * cos12 + ey * sin12, 400 - ex * sin12 + ey * cos12);
    const QSizeF size(k * b.width(), k * b.height());
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

} // namespace EntranceMarkGeometry

namespace EntranceHighwayGeometry {

namespace {

struct Lane
{
    double x, y, z, roll;
};

constexpr std::array<Lane, 3> lanes{{{-100, -175, -190, -8}, {80, 5, 20, -10}, {0, 195, 500, -13}}};
constexpr std::array<int, 6> progressRows{3, 0, 1, 5, 2, 4};
constexpr std::array<double, 9> progressWidths{0.82, 0.83, 0.7, 0.6, 1.0, 1.0, 0.65, 0.6, 0.4};

struct Placement
{
    int lane;
    int row;
    double extraY;
};

Placement placement(const EntranceTaskModel &task)
{
    if (task.id == 8)
        return {1, 2, 160};
    const int id = std::max(task.id, 0);
    return {id % 3, id / 3, 0};
}

} // namespace

EntranceStripPose worldPose(const EntranceTaskModel &task, double t)
{
    const Placement p = placement(task);
    const Lane &lane = lanes[size_t(std::clamp(p.lane, 0, 2))];
    const double arrival = 10.95 + 0.9 * p.row;
    const double speed = 630 + 180 * p.row;
    const double x = lane.x + std::min(speed * (arrival - t), 700.0);
    const auto [point, k] = EntranceCameraState::highway(t).project(x, lane.y + p.extraY, lane.z);
    const double width = k * (0.34 * EntranceMarkGeometry::block(task.markIndex).width() + 270);
    const double height = k * (152 - 85 * smooth(t, 12.55, 13.25));
    return {{point.x() - width / 2, point.y() - height / 2, width, height}, lane.roll, 12, lane.z};
}

QRectF progressRect(const EntranceTaskModel &task)
{
    const int row = progressRows[size_t(std::abs(task.id) % 6)];
    const double width = progressWidths[size_t(std::clamp(task.id, 0, 8))];
    return {300, 232.0 + 61 * row, 600 * width, 7};
}

QRectF defaultLanding(int index)
{
    if (index == 0 || index == 1)
        return {250.0 + 430 * index, 154, 410, 110};
    if (index == 2 || index == 3)
        return {250, 286, 840, 230};
    return {250, 544.0 + 100 * ((index - 4) / 2), 840, 88};
}

QRectF landingTarget(int markIndex, const EntranceLanding &landing)
{
    for (EntranceLandingID id : {EntranceLandingIDs::forStrip(markIndex), EntranceLandingID::focus,
                                 EntranceLandingID::calendar}) {
        if (const auto it = landing.find(id); it != landing.end())
            return it->second;
    }
    return defaultLanding(markIndex);
}

EntranceStripPose pose(const EntranceTaskModel &task, double t, const EntranceLanding &landing)
{
    const EntranceTaskModel &first = EntranceContentModel::tasks().front();
    if (t < 9.8) {
        static const std::array<RectKey, 4> button{{
            {8.9, {432, 653, 336, 54}},
            {9.25, {432, 653, 336, 54}},
            {9.52, {230, 465, 740, 45}},
            {9.8, {300, 415, 492, 7}},
        }};
        return {rect(t, button), 0, 0, 0};
    }
    if (t < 10.55) {
        const QRectF bar = mix(progressRect(first), progressRect(task), smooth(t, 9.8, 10.13));
        const EntranceStripPose w = worldPose(task, t);
        const double r = smooth(t, 10.2, 10.55);
        return {mix(bar, w.rect, r), w.roll * r, w.yaw * r, w.depth * r};
    }
    if (t < 13.25)
        return worldPose(task, t);

    const EntranceStripPose w = worldPose(task, 13.25);
    const QRectF m = EntranceMarkGeometry::rect(task.markIndex, 500);
    const double l = smooth(t, 13.25, 14);
    const double u = unit(t, 13.25, 14);
    const double h = smooth(t, 14.55, 15.15);
    QRectF c = mix(w.rect, m, l);
    c.moveLeft(c.x() + 10 * std::sin(std::numbers::pi * u));
    QRectF r = mix(c, landingTarget(task.markIndex, landing), h);
    if (task.id == 8)
        r.setWidth(r.width() * (1 - l));
    return {r, (1 - h) * mix(w.roll, -12, l), 12 * (1 - l), w.depth * (1 - l)};
}

double stripOpacity(const EntranceTaskModel &task, double t)
{
    if (task.id == 0)
        return smooth(t, 8.94, 9.03);
    if (task.id <= 5)
        return smooth(t, 9.8 + 0.018 * task.id, 10.12);
    return smooth(t, 10.21, 10.46);
}

} // namespace EntranceHighwayGeometry
