#include "Onboarding/OnboardingBrand.h"

QColor OnboardingBrand::background(bool dark)
{
    return dark ? QColor::fromRgbF(0.075f, 0.085f, 0.095f) : QColor::fromRgbF(0.955f, 0.968f, 0.975f);
}

QColor OnboardingBrand::accent(bool dark)
{
    return dark ? QColor::fromRgbF(0.49f, 0.77f, 0.80f) : QColor::fromRgbF(0.20f, 0.48f, 0.55f);
}

#include "moc_OnboardingBrand.cpp"
