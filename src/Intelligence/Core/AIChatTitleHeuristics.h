#pragma once

#include "Intelligence/Core/AIProvider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

/** How a conversation gets a short title: a model's proposal cleaned, or one derived from its messages. */
namespace AIChatTitleHeuristics {
/** The title reply cleaned to one short line of at most 26 characters; nothing when fewer than two remain. */
[[nodiscard]] std::optional<QString> sanitize(const QString &reply);
/** A title from the first reply's short heading, else from the student's first message. */
[[nodiscard]] std::optional<QString> fallbackTitle(const QList<AIChatMessage> &messages);
} // namespace AIChatTitleHeuristics
