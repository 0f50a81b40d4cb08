#pragma once

#include <QtCore/QString>

/**
 * The file-browser order of names in the current locale: digit runs by value, letters without
 * regard to case or width, and names that differ only there still in a fixed order.
 * Negative, zero or positive.
 */
[[nodiscard]] int manageBacStandardCompare(const QString &a, const QString &b);
