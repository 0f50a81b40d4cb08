#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <initializer_list>

/** The dashboard's catalogue lookups: English keys in the "Tindrel" context, format keys filled in one pass. */
namespace DashboardText {

[[nodiscard]] QString text(const char *englishKey);
/** Falls back to the English text of the format key when the catalogue has none. */
[[nodiscard]] QString format(const char *formatKey, std::initializer_list<QVariant> arguments);
/** A format key whose wording follows `count`; see ModelText::counted. */
[[nodiscard]] QString counted(const char *formatKey, qint64 count, std::initializer_list<QVariant> arguments);

} // namespace DashboardText
