#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QVariantList>

/**
 * Fills printf-style format texts of the string catalogue in one pass.
 *
 * Understood: `%@`, `%s` (text), `%d %i %u` with the length modifiers `hh h l ll q z t j`,
 * `%x %X %o`, `%f %F %e %E %g %G`, `%c`, `%%`, positional arguments (`%1$@`, `%2$lld`), and the
 * flags `- + space 0 # '` with width and precision. Numbers are written in `locale` (its decimal
 * mark and digits; its group separator only with the `'` flag, as printf does). Argument text is
 * copied verbatim and never scanned again, so an argument holding "%1" or "%@" stays as it is.
 * A placeholder without a matching argument, or one this filler does not know, is kept literally.
 */
namespace FormatString {

[[nodiscard]] QString fill(const QString &format, const QVariantList &arguments, const QLocale &locale);

} // namespace FormatString
