#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TypedDefaults;

/** What closing the last main window does. */
enum class MacCloseBehavior { ask, background, quit };

namespace MacCloseBehaviors {

inline const QString defaultsKey = QStringLiteral("tindrel.window-close-behavior");
/** Posted when the close question's answer is stored, so the Settings window shows it. */
inline const QString changedNotification = QStringLiteral("tindrel.close-behavior-did-change");

[[nodiscard]] const QList<MacCloseBehavior> &allCases();
[[nodiscard]] QString rawValue(MacCloseBehavior behavior);
/** Any text that is none of the three raw values reads as `ask`. */
[[nodiscard]] MacCloseBehavior fromRawValue(const QString &raw);
/** English or Chinese by the preferred locale. */
[[nodiscard]] QString title(MacCloseBehavior behavior);

/** The stored behaviour; missing or not text reads as `ask`. */
[[nodiscard]] MacCloseBehavior stored(const TypedDefaults &defaults);
void store(TypedDefaults &defaults, MacCloseBehavior behavior);

} // namespace MacCloseBehaviors
