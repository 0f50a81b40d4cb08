#pragma once

#include <optional>

/**
 * The film clock: seconds of film time played, counted from monotonic uptime readings. The first
 * reading after a start or a reactivation only records the time, so time spent inactive (a window
 * in the background) is never counted.
 */
struct EntrancePlayback
{
    double elapsed = 0;
    std::optional<double> lastTick;
    bool isFinished = false;
    bool isActive = true;
    double duration = 15.3;

    void tick(double now);
    void setActive(bool active);
    void finish();
};
