#include "Onboarding/Entrance/EntrancePalette.h"

namespace EntrancePalette {

QColor ink()
{
    return QColor::fromRgbF(0.09f, 0.12f, 0.17f);
}

QColor paper()
{
    return QColor::fromRgbF(0.955f, 0.967f, 0.98f);
}

QColor night()
{
    return QColor::fromRgbF(0.025f, 0.04f, 0.058f);
}

QColor blue(bool dark)
{
    return dark ? QColor::fromRgbF(0.42f, 0.65f, 1.0f) : QColor::fromRgbF(0.18f, 0.43f, 0.93f);
}

QColor teal(bool dark)
{
    return dark ? QColor::fromRgbF(0.28f, 0.82f, 0.7f) : QColor::fromRgbF(0.1f, 0.64f, 0.52f);
}

QColor text(double d)
{
    return QColor::fromRgbF(float(0.09 + 0.84 * d), float(0.12 + 0.83 * d), float(0.17 + 0.81 * d));
}

} // namespace EntrancePalette
