#pragma once

#include <QtCore/QString>

namespace ProfileAvatarInitials {

/**
 * Up to two upper-case initials of `name`: the first character of each of its first two
 * white-space separated words, upper-cased by the locale-independent rules; "P" when there is none.
 */
[[nodiscard]] QString of(const QString &name);

} // namespace ProfileAvatarInitials
