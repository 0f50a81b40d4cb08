#pragma once

#include <QtCore/QStringList>

/** Plain text order: Unicode code points, case-sensitive, never the locale's collation. */
namespace CodePointOrder {

enum class Normalization { none, canonical };

/** True when a sorts before b by code point (UTF-16 unit order differs above U+FFFF). */
[[nodiscard]] bool lessThan(QStringView a, QStringView b);
/** The same order over the canonical composition (NFC) of both texts. */
[[nodiscard]] bool canonicalLessThan(const QString &a, const QString &b);
/** Sorted ascending; with `canonical`, compared in their canonical composition (NFC). */
[[nodiscard]] QStringList sorted(QStringList texts, Normalization normalization = Normalization::canonical);

} // namespace CodePointOrder
