#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

/**
 * ICU regular expressions, whose \h, \s, \d and \b the deadline patterns are written for (PCRE2
 * reads them differently). Only fixed patterns of this program are compiled; text from a model
 * or a notice is only ever searched, never turned into a pattern.
 */
namespace AIRegex {
enum class Case { sensitive, insensitive };
/** Every group of the first match, from 0 (the whole match); a group that took no part is none. */
[[nodiscard]] std::optional<QList<std::optional<QString>>> captures(const QString &pattern, const QString &text,
                                                                    Case mode = Case::sensitive);
/** The text of the first match. */
[[nodiscard]] std::optional<QString> firstMatch(const QString &pattern, const QString &text, Case mode = Case::sensitive);
} // namespace AIRegex
