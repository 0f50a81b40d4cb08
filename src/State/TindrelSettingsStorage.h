#pragma once

#include "State/TindrelAppearanceSettings.h"
#include "State/TindrelTaskDisplaySettings.h"

class TypedDefaults;

/** The only reader and writer of "tindrel.appearance". Unreadable data load as the defaults and stay stored. */
namespace TindrelAppearanceStorage {
[[nodiscard]] TindrelAppearanceSettings load(const TypedDefaults &defaults);
void save(TypedDefaults &defaults, const TindrelAppearanceSettings &settings);
} // namespace TindrelAppearanceStorage

/** The only reader and writer of "tindrel.task-display.v1". */
namespace TindrelTaskDisplayStorage {
[[nodiscard]] TindrelTaskDisplaySettings load(const TypedDefaults &defaults);
void save(TypedDefaults &defaults, const TindrelTaskDisplaySettings &settings);
} // namespace TindrelTaskDisplayStorage
