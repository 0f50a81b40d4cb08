#include "Onboarding/Entrance/EntrancePlayback.h"

#include <algorithm>

void EntrancePlayback::tick(double now)
{
    if (!isActive || isFinished)
        return;
    if (lastTick)
        elapsed = std::min(elapsed + std::max(now - *lastTick, 0.0), duration);
    lastTick = now;
    if (elapsed >= duration)
        finish();
}

void EntrancePlayback::setActive(bool active)
{
    isActive = active;
    lastTick.reset();
}

void EntrancePlayback::finish()
{
    elapsed = duration;
    lastTick.reset();
    isFinished = true;
}
