#include "Onboarding/OnboardingImportDecision.h"

namespace OnboardingImportDecision {

Outcome decide(std::optional<Curriculum> detected, std::optional<ManageBacDetectionConfidence> confidence,
               Curriculum current)
{
    if (!detected || *detected == current)
        return Outcome::finish;
    if (confidence && *confidence == ManageBacDetectionConfidence::low)
        return Outcome::finish;
    return Outcome::suggest;
}

} // namespace OnboardingImportDecision
