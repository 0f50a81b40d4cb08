#pragma once

#include "Onboarding/Entrance/EntranceTimeline.h"

#include <span>

/** The film-wide keyframe tables: the device body, the stage's zoom and lift, the narrow focus. */
namespace EntranceFilmKeyframes {

[[nodiscard]] std::span<const EntranceTimeline::RectKey> device();
[[nodiscard]] std::span<const EntranceTimeline::Key> stageZoom();
[[nodiscard]] std::span<const EntranceTimeline::Key> stageLift();
[[nodiscard]] std::span<const EntranceTimeline::Key> focusX();
[[nodiscard]] std::span<const EntranceTimeline::Key> focusY();

} // namespace EntranceFilmKeyframes
