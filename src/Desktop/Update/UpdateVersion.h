#pragma once

#include <QtCore/QString>

/** Order of release versions: dotted numbers compared numerically; a pre-release suffix ("-beta2") sorts before its release. */
namespace UpdateVersion {

/** Negative, zero or positive as `a` is older than, equal to or newer than `b`. */
[[nodiscard]] int compare(const QString &a, const QString &b);

} // namespace UpdateVersion
