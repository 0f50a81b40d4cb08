#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

/** The English/Chinese text pick used where a label is built into the program in both languages. */
namespace TindrelBilingualText {

/** `chinese` when the preferred locale's language code is "zh", otherwise `english`; both unchanged. */
[[nodiscard]] QString pick(const QString &english, const QString &chinese);
/** The same rule for a given locale. */
[[nodiscard]] QString pick(const QString &english, const QString &chinese, const QLocale &locale);

} // namespace TindrelBilingualText
