#pragma once

#include <QtCore/QString>

#include <optional>

/** The rule by which a teacher's instruction text of a task page is kept. */
namespace ManageBacTaskInstructions {

/** The longest instruction text kept, in UTF-16 code units. */
inline constexpr qsizetype maximumLength = 12000;

/** The text trimmed of white space and line breaks, or nothing when it is absent, empty or too long. */
[[nodiscard]] inline std::optional<QString> normalized(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty() || trimmed.size() > maximumLength)
        return std::nullopt;
    return trimmed;
}

} // namespace ManageBacTaskInstructions
