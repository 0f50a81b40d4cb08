#pragma once

#include <QtCore/QString>

#include <optional>

/** The school site's assessment result rules that the stored task needs. */
struct ManageBacAssessment
{
    /**
     * The grade text trimmed of white space, or nothing when it is absent, empty or one of the
     * no-result words the site shows (such as "pending" or "n/a"; the whole text, any case).
     */
    [[nodiscard]] static std::optional<QString> grade(const std::optional<QString> &text);
    /**
     * True when `grade()` gives a text, or else when both points are finite, earned ≥ 0 and
     * possible > 0.
     */
    [[nodiscard]] static bool hasResult(const std::optional<QString> &grade, std::optional<double> earned,
                                        std::optional<double> possible);
};
