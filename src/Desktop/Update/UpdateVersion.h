#pragma once

#include <QtCore/QString>

/** Order of release versions: dotted numbers compared numerically; a pre-release suffix ("-beta2") sorts before its release. */
namespace UpdateVersion {

/** Negative, zero or positive as `a` is older than, equal to or newer than `b`. */
[[nodiscard]] int compare(const QString &a, const QString &b);

/**
 * The running program's version as every screen shows it: "2.3.0 (418)" with the build number the
 * composition root set, "2.3.0" without one, "-" when the application has no version.
 */
[[nodiscard]] QString runningText();

} // namespace UpdateVersion
