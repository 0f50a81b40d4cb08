#pragma once

#include <QtCore/QString>

/**
 * The text terms the reply parser works with. Blanks are the space separators and the tab; line
 * breaks are LF to CR, NEL and the line and paragraph separators; whitespace, number and letter
 * are judged on a character's first code point.
 */
namespace AIReplyText {

[[nodiscard]] bool isBlank(char32_t c);
[[nodiscard]] bool isLineBreak(char32_t c);
[[nodiscard]] bool isWhitespace(char32_t c);
[[nodiscard]] bool isNumber(char32_t c);
[[nodiscard]] bool isLetter(char32_t c);

/** Without leading and trailing blanks. */
[[nodiscard]] QString trimmed(const QString &text);
/** Without leading and trailing blanks and line breaks. */
[[nodiscard]] QString fullyTrimmed(const QString &text);

/** The code point at `i` (a whole surrogate pair) and its length in UTF-16 units. */
[[nodiscard]] char32_t codePointAt(const QString &text, qsizetype i, qsizetype *length = nullptr);
/** The code point that ends right before `i`, or 0 at the start. */
[[nodiscard]] char32_t codePointBefore(const QString &text, qsizetype i);

} // namespace AIReplyText
