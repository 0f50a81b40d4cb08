#pragma once

#include <QtCore/QString>

/** The short duration text of an estimated time. */
namespace TindrelDurationFormatter {

/** "Not Set" below one minute, else minutes, whole hours, or hours and minutes. */
[[nodiscard]] QString text(qint64 minutes);

} // namespace TindrelDurationFormatter
