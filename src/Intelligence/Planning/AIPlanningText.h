#pragma once

#include <QtCore/QString>

/** Text rules of the planning snapshots and renderings: user-perceived characters and UTF-8 budgets. */
namespace AIPlanningText {
[[nodiscard]] qsizetype graphemeCount(const QString &text);
/** The first `count` user-perceived characters. */
[[nodiscard]] QString graphemePrefix(const QString &text, qsizetype count);
/** The longest leading part whose UTF-8 form has at most `bytes` bytes; a character is never split. */
[[nodiscard]] QString utf8Prefix(const QString &text, qsizetype bytes);
} // namespace AIPlanningText
