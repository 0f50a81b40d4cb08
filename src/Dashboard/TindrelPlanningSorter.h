#pragma once

#include <QtCore/QList>

class TindrelTask;

/** The order inside every planning list: higher importance first, then the earlier planning date. */
namespace TindrelPlanningSorter {
/** Stable: tasks equal under the order keep their input order. */
[[nodiscard]] QList<TindrelTask *> sorted(const QList<TindrelTask *> &tasks);
} // namespace TindrelPlanningSorter
