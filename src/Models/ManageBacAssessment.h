#pragma once

#include <QtCore/QString>

#include <optional>

/** The school site's assessment result rules that the stored task needs. */
struct ManageBacAssessment
{
    /**
     * True when the trimmed grade is a real grade (not empty and none of the no-result words such
     * as "pending" or "n/a"), or else when both points are finite, earned ≥ 0 and possible > 0.
     */
    [[nodiscard]] static bool hasResult(const std::optional<QString> &grade, std::optional<double> earned,
                                        std::optional<double> possible);
};
