#pragma once

#include "Theme/TindrelDynamicColor.h"

#include <QtCore/QHashFunctions>

/** A colour of the data model's display values: a light/dark pair resolved when drawn. */
using ModelColor = TindrelDynamicColor;

inline size_t qHash(const TindrelDynamicColor &color, size_t seed = 0)
{
    return qHashMulti(seed, color.light.rgba(), color.dark.rgba());
}

/** The colours the data model names: palette colours and the platform's standard ones. */
namespace ModelColors {
[[nodiscard]] ModelColor ink();
[[nodiscard]] ModelColor blue();
[[nodiscard]] ModelColor green();
[[nodiscard]] ModelColor amber();
[[nodiscard]] ModelColor systemPink();
[[nodiscard]] ModelColor systemPurple();
[[nodiscard]] ModelColor systemTeal();
[[nodiscard]] ModelColor systemGray();
[[nodiscard]] ModelColor systemRed();
} // namespace ModelColors
