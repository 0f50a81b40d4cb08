#pragma once

#include <QtGui/QColor>

/** The entrance film's colours. */
namespace EntrancePalette {

[[nodiscard]] QColor ink();
[[nodiscard]] QColor paper();
[[nodiscard]] QColor night();
/** The app blue, resolved for the appearance the film draws in. */
[[nodiscard]] QColor blue(bool dark = false);
/** The app green. */
[[nodiscard]] QColor teal(bool dark = false);
/** Text that stays readable on a background that darkens from 0 (ink) to 1 (near white). */
[[nodiscard]] QColor text(double darkness);

} // namespace EntrancePalette
