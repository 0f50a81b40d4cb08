#pragma once

#include "Theme/TindrelDynamicColor.h"

#include <array>

/** One stop of a palette gradient: its position (0…1 from the leading edge) and colour pair. */
struct TindrelGradientStop
{
    qreal position = 0;
    TindrelDynamicColor color;
};

/** The named colours of the interface, each a light/dark pair in sRGB. */
namespace TindrelPalette {

[[nodiscard]] TindrelDynamicColor ink();          // primary text and symbols
[[nodiscard]] TindrelDynamicColor blue();         // blue accent, first accent stop
[[nodiscard]] TindrelDynamicColor green();        // green accent, second accent stop
[[nodiscard]] TindrelDynamicColor deepGreen();    // darker green for text and outlines
[[nodiscard]] TindrelDynamicColor amber();        // amber accent
[[nodiscard]] TindrelDynamicColor onAccent();     // content drawn on the accent gradient
[[nodiscard]] TindrelDynamicColor glassTint();
[[nodiscard]] TindrelDynamicColor glassFill();
[[nodiscard]] TindrelDynamicColor glassStroke();
[[nodiscard]] TindrelDynamicColor controlFill();
[[nodiscard]] TindrelDynamicColor controlStroke();
[[nodiscard]] TindrelDynamicColor buttonStroke();

/** The accent gradient, leading to trailing edge: blue at 0, green at 1. */
[[nodiscard]] std::array<TindrelGradientStop, 2> accentGradient();

} // namespace TindrelPalette
