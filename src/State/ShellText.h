#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantList>

/** The shell's catalogue texts: English keys in the "Tindrel" context, format keys with English fallbacks. */
namespace ShellText {

[[nodiscard]] QString text(const char *englishKey);
/** A format key looked up in the catalogue (its English text when untranslated), filled in one pass. */
[[nodiscard]] QString format(const char *formatKey, const QVariantList &arguments);

} // namespace ShellText
