#pragma once

#include "ManageBac/ManageBacDetectionConfidence.h"
#include "Models/Curriculum.h"

#include <QtCore/QString>

#include <optional>

/** What the subject page does after a school-site import, from the detected curriculum and its confidence. */
namespace OnboardingImportDecision {

enum class Outcome {
    finish,  // enter the learning space with the current curriculum
    suggest, // ask whether to switch to the detected curriculum
};

/**
 * Finishes when nothing was detected, when the detection agrees with the current curriculum, or
 * when it was unsure (low); every other confidence, and none recorded, asks. Nothing switches
 * without asking.
 */
[[nodiscard]] Outcome decide(std::optional<Curriculum> detected, std::optional<ManageBacDetectionConfidence> confidence,
                             Curriculum current);

} // namespace OnboardingImportDecision

/** A course as the curriculum switch reads it. */
struct OnboardingImportedCourse
{
    QString displayName;
    QString externalSourceRawValue; // "manageBac" for courses from the school site
    bool isArchived = false;
};
