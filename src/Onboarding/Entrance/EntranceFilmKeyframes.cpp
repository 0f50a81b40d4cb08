#include "Onboarding/Entrance/EntranceFilmKeyframes.h"

#include <array>

using EntranceTimeline::Key;
using EntranceTimeline::RectKey;

namespace EntranceFilmKeyframes {

std::span<const RectKey> device()
{
    static const std::array<RectKey, 7> keys{{
        {0, {400, 20, 400, 760}},
        {1.7, {400, 20, 400, 760}},
        {2.65, {64, 55, 1072, 705}},
        {7.25, {64, 55, 1072, 705}},
        {7.95, {400, 20, 400, 760}},
        {9.25, {400, 20, 400, 760}},
        {9.8, {190, 90, 820, 630}},
    }};
    return keys;
}

std::span<const Key> stageZoom()
{
    static constexpr std::array<Key, 10> keys{{{0, 1.3}, {0.15, 1.3}, {0.95, 1.0}, {3.45, 1.0}, {3.78, 1.12},
                                               {4.15, 1.0}, {5.65, 1.0}, {6.25, 1.06}, {6.5, 1.0}, {15.3, 1.0}}};
    return keys;
}

std::span<const Key> stageLift()
{
    static constexpr std::array<Key, 3> keys{{{0, -115}, {0.15, -115}, {0.95, 0}}};
    return keys;
}

std::span<const Key> focusX()
{
    static constexpr std::array<Key, 12> keys{{{0, 600}, {1.7, 600}, {2.65, 510}, {3.45, 550}, {3.8, 600}, {4.15, 690},
                                               {4.95, 510}, {5.55, 928}, {6.3, 690}, {6.7, 635}, {7.95, 600},
                                               {15.3, 600}}};
    return keys;
}

std::span<const Key> focusY()
{
    static constexpr std::array<Key, 5> keys{{{0, 400}, {2.65, 335}, {4.15, 370}, {5.55, 385}, {7.95, 400}}};
    return keys;
}

} // namespace EntranceFilmKeyframes
