#pragma once

#include "Platform/Result.h"

#include <QtCore/QJsonObject>

/** What a local model may be used for; every flag is on unless the program says otherwise. */
struct AIModelCapabilities
{
    bool text = true;
    bool summary = true;
    bool taskExtraction = true;
    bool planning = true;
    bool conversation = true;

    /** All five keys, always. */
    [[nodiscard]] QJsonObject toJson() const;
    /** All five keys must be present and Boolean; reading applies no defaults. */
    [[nodiscard]] static Result<AIModelCapabilities> fromJson(const QJsonValue &value);

    friend bool operator==(const AIModelCapabilities &, const AIModelCapabilities &) = default;
};
