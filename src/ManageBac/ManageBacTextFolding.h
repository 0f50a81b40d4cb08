#pragma once

#include <QtCore/QString>

/** The text folding the school import matches names by, over ICU. */
namespace ManageBacTextFolding {

/**
 * The text folded ignoring case and diacritics (and, when asked, character width: full-width and
 * half-width forms become their ordinary letters) in the default locale, then lower-cased.
 */
[[nodiscard]] QString folded(const QString &text, bool foldWidth);

/** The matching key of a name: trimmed of white space and line breaks, folded with width, lower-cased. */
[[nodiscard]] QString normalizedKey(const QString &text);

} // namespace ManageBacTextFolding
