#include "Theme/TindrelPalette.h"

namespace {

TindrelDynamicColor rgb(float lr, float lg, float lb, float dr, float dg, float db)
{
    return {QColor::fromRgbF(lr, lg, lb), QColor::fromRgbF(dr, dg, db)};
}

TindrelDynamicColor white(float lightAlpha, float darkAlpha)
{
    return {QColor::fromRgbF(1, 1, 1, lightAlpha), QColor::fromRgbF(1, 1, 1, darkAlpha)};
}

} // namespace

TindrelDynamicColor TindrelPalette::ink() { return rgb(0.08f, 0.11f, 0.16f, 0.92f, 0.95f, 0.98f); }
TindrelDynamicColor TindrelPalette::blue() { return rgb(0.18f, 0.43f, 0.93f, 0.42f, 0.65f, 1.0f); }
TindrelDynamicColor TindrelPalette::green() { return rgb(0.10f, 0.64f, 0.52f, 0.28f, 0.82f, 0.70f); }
TindrelDynamicColor TindrelPalette::deepGreen() { return rgb(0.02f, 0.42f, 0.36f, 0.46f, 0.88f, 0.80f); }
TindrelDynamicColor TindrelPalette::amber() { return rgb(0.92f, 0.55f, 0.16f, 1.0f, 0.72f, 0.30f); }
TindrelDynamicColor TindrelPalette::onAccent() { return rgb(1, 1, 1, 0.03f, 0.06f, 0.08f); }
TindrelDynamicColor TindrelPalette::glassTint() { return white(0.16f, 0.10f); }
TindrelDynamicColor TindrelPalette::glassFill() { return white(0.34f, 0.08f); }
TindrelDynamicColor TindrelPalette::glassStroke() { return white(0.56f, 0.18f); }
TindrelDynamicColor TindrelPalette::controlFill() { return white(0.60f, 0.11f); }
TindrelDynamicColor TindrelPalette::controlStroke() { return white(0.72f, 0.18f); }
TindrelDynamicColor TindrelPalette::buttonStroke() { return white(0.34f, 0.24f); }

std::array<TindrelGradientStop, 2> TindrelPalette::accentGradient()
{
    return {TindrelGradientStop{0.0, blue()}, TindrelGradientStop{1.0, green()}};
}
