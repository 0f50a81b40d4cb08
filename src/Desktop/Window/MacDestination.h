#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

/** The ten pages of the main window, in sidebar-independent declaration order. */
enum class MacDestination { home, today, week, tasks, courses, attendance, messages, intelligence, writingProcess, profile };

namespace MacDestinations {

[[nodiscard]] const QList<MacDestination> &allCases();
[[nodiscard]] QString rawValue(MacDestination destination);
/** Only an exact raw value gives a destination. */
[[nodiscard]] std::optional<MacDestination> fromRawValue(const QString &raw);
/** Looked up in the current language at every read; "Tindrel AI" is never translated. */
[[nodiscard]] QString title(MacDestination destination);
[[nodiscard]] QString symbol(MacDestination destination);

} // namespace MacDestinations
