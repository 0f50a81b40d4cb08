#pragma once

#include <QtGui/QColor>

#include <QtCore/QHashFunctions>

/**
 * A colour of the data model's display values: a palette colour pair resolved when drawn, or a
 * standard system colour. Every model colour reference goes through this one header.
 */
struct ModelColor
{
    QColor light;
    QColor dark;

    /** The colour to draw in the given appearance. */
    [[nodiscard]] QColor resolved(bool darkAppearance) const { return darkAppearance ? dark : light; }

    friend bool operator==(const ModelColor &, const ModelColor &) = default;
};

inline size_t qHash(const ModelColor &color, size_t seed = 0)
{
    return qHashMulti(seed, color.light.rgba(), color.dark.rgba());
}

/** The colours the data model names. */
namespace ModelColors {
[[nodiscard]] ModelColor ink();
[[nodiscard]] ModelColor blue();
[[nodiscard]] ModelColor green();
[[nodiscard]] ModelColor amber();
// Standard system colours, the same in both appearances' families.
[[nodiscard]] ModelColor systemPink();
[[nodiscard]] ModelColor systemPurple();
[[nodiscard]] ModelColor systemTeal();
[[nodiscard]] ModelColor systemGray();
[[nodiscard]] ModelColor systemRed();
} // namespace ModelColors
