#pragma once

#include <QtCore/QString>
#include <QtCore/QLocale>
#include <QtCore/QUrl>

#include <optional>

/**
 * Which stored addresses may be handed to the browser. Links come from the student, the school
 * site and imported backups, which can carry any scheme, so every address is checked again at the
 * moment it is opened; anything refused is shown as plain text.
 */
namespace TaskLinkPolicy {

/** The address trimmed and parsed, when it is http or https with a host and no user information. */
[[nodiscard]] std::optional<QUrl> webAddress(const QString &text);
/** A task's school page: a web address on the stored school host (no other host, no subdomain). */
[[nodiscard]] std::optional<QUrl> schoolAddress(const QString &text, const QString &schoolHost);

/**
 * The host as a link's title shows it: in its own letters, unless a label mixes scripts (a
 * Cyrillic "а" among Latin letters) or is written in a script the interface language does not use
 * (an all-Cyrillic "аррӏе" looks like "apple" to an English reader); those show the ASCII ("xn--")
 * form. Latin is read in every language.
 */
[[nodiscard]] QString displayHost(const QUrl &url, const QLocale &interfaceLocale);
/** The same in the interface's preferred language. */
[[nodiscard]] QString displayHost(const QUrl &url);

} // namespace TaskLinkPolicy
