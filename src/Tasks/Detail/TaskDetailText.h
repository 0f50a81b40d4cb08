#pragma once

#include "Platform/Date.h"

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QTimeZone>
#include <QtCore/QVariant>

#include <initializer_list>

/** Task detail's catalogue lookups: English keys in the "Tindrel" context, format keys filled in one pass. */
namespace TaskDetailText {

[[nodiscard]] QString text(const char *englishKey);
/** Falls back to the English text of the format key when the catalogue has none. */
[[nodiscard]] QString format(const char *formatKey, std::initializer_list<QVariant> arguments);
/** The long date style ("March 3, 2026"), with the short time style when asked. */
[[nodiscard]] QString longDate(Date date, bool withTime, const QLocale &locale = QLocale(),
                               const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace TaskDetailText
