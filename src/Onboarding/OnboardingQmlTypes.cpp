// The header's meta-object code: compiled with the library's other files rather than in a
// compilation unit of its own.
#include "Onboarding/OnboardingQmlTypes.h"

#include "moc_OnboardingQmlTypes.cpp"
