#pragma once

#include <QtCore/QString>

/**
 * Text from outside (a school site, a backup, a web page, a remote service's error) made safe to
 * show and to pass on: control characters would reach a terminal, a log or a model's prompt as
 * commands, and direction overrides would show the text reversed. Line breaks become one space.
 */
namespace DisplayText {
/** `text` cleaned, cut to `limit` UTF-16 units with an ellipsis, and trimmed. */
[[nodiscard]] QString clean(const QString &text, qsizetype limit);
} // namespace DisplayText
