#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <initializer_list>

/**
 * The data model's access to the string catalogue and the shared formatters: English keys looked
 * up in the "Tindrel" context, format keys filled in the preferred locale.
 */
namespace ModelText {

/** The catalogue text of an English key. */
[[nodiscard]] QString text(const char *englishKey);
/** The catalogue text of a format key ("reminder_count_format"), filled with the arguments in one pass. */
[[nodiscard]] QString format(const char *formatKey, std::initializer_list<QVariant> arguments);
/**
 * The same for an area with format keys of its own: without a catalogue text, the key's English
 * text comes from `englishFormats`, then from the data model's own keys.
 */
[[nodiscard]] QString format(const QHash<QString, QString> &englishFormats, const char *formatKey,
                             std::initializer_list<QVariant> arguments);
/**
 * The same for a text whose wording follows a count ("1 task", "2 tasks"): the catalogue gives the
 * plural form for `count`, English from the plural-only catalogue. Mark the key at the call with
 * `QT_TRANSLATE_N_NOOP("Tindrel", …)` so the catalogues list it as a plural text.
 */
[[nodiscard]] QString counted(const QHash<QString, QString> &englishFormats, const char *formatKey, qint64 count,
                              std::initializer_list<QVariant> arguments);
/** A fraction as a whole percent text ("50%"), "—" when not finite. */
[[nodiscard]] QString percent(double fraction);
/** A number with zero to two fraction digits and digit grouping, in the current locale. */
[[nodiscard]] QString decimal(double value);

} // namespace ModelText
