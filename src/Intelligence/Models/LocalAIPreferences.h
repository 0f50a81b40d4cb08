#pragma once

#include "Platform/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

/** The student's local-model choice, stored as "preferences.json". */
struct LocalAIPreferences
{
    std::optional<QString> selectedModelID;
    /** Let the manager pick the model. */
    bool automaticSelection = true;

    /** "selectedModelID" only when present; "automaticSelection" always. */
    [[nodiscard]] QByteArray encoded() const;
    /** "automaticSelection" is required; "selectedModelID" optional. */
    [[nodiscard]] static Result<LocalAIPreferences> decode(const QByteArray &json);

    friend bool operator==(const LocalAIPreferences &, const LocalAIPreferences &) = default;
};
