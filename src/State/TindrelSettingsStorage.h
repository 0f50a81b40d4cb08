#pragma once

#include "State/TindrelAppearanceSettings.h"
#include "State/TindrelTaskDisplaySettings.h"

class QSettings;

/** The only reader and writer of "tindrel.appearance". Unreadable data load as the defaults and stay stored. */
namespace TindrelAppearanceStorage {
[[nodiscard]] TindrelAppearanceSettings load(QSettings &defaults);
void save(QSettings &defaults, const TindrelAppearanceSettings &settings);
} // namespace TindrelAppearanceStorage

/** The only reader and writer of "tindrel.task-display.v1". */
namespace TindrelTaskDisplayStorage {
[[nodiscard]] TindrelTaskDisplaySettings load(QSettings &defaults);
void save(QSettings &defaults, const TindrelTaskDisplaySettings &settings);
} // namespace TindrelTaskDisplayStorage
