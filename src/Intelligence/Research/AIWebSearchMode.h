#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

/** When a chat message may search the web; stored by its raw text. */
enum class AIWebSearchMode { off, automatic, always };

namespace AIWebSearchModes {
[[nodiscard]] const QList<AIWebSearchMode> &all();
[[nodiscard]] QString rawValue(AIWebSearchMode mode);
/** Exact, case-sensitive match of "off", "automatic" or "always". */
[[nodiscard]] std::optional<AIWebSearchMode> fromRaw(const QString &raw);
/** The stored choice, `automatic` when absent or unrecognised. */
[[nodiscard]] AIWebSearchMode fromStored(const QString &raw);
[[nodiscard]] QString title(AIWebSearchMode mode);
[[nodiscard]] QString subtitle(AIWebSearchMode mode);
} // namespace AIWebSearchModes
