#pragma once

#include <QtCore/QString>

#include <limits>

/**
 * Text from outside (the school site, backups) made safe to show on one line: line and paragraph
 * breaks become one space, control characters (ESC, BEL, ...) and direction controls (U+202E and
 * the other overrides, embeddings and isolates) go, so nothing reaches a terminal or shows reversed.
 * The result is trimmed, and cut with an ellipsis past `limit` characters.
 */
namespace OneLineText {

[[nodiscard]] QString cleaned(const QString &text, qsizetype limit = std::numeric_limits<qsizetype>::max() - 1);

} // namespace OneLineText
