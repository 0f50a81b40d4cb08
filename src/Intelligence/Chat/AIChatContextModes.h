#pragma once

#include "Intelligence/Core/AIChatContext.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

/** The stored form of how much task context a chat message carries. */
namespace AIChatContextModes {
[[nodiscard]] const QList<AIChatContextMode> &all();
[[nodiscard]] QString rawValue(AIChatContextMode mode);
/** Exact match of "pureChat", "automatic" or "alwaysTasks"; nothing for any other text. */
[[nodiscard]] std::optional<AIChatContextMode> fromRaw(const QString &raw);
} // namespace AIChatContextModes
