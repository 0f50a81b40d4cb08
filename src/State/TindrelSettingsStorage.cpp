#include "State/TindrelSettingsStorage.h"

#include "Platform/TypedDefaults.h"

namespace {
const QString appearanceKey = QStringLiteral("tindrel.appearance");
const QString taskDisplayKey = QStringLiteral("tindrel.task-display.v1");

// A value of another kind than data counts as no data.
std::optional<QByteArray> storedBytes(const TypedDefaults &defaults, const QString &key)
{
    return defaults.bytes(key).value;
}
} // namespace

namespace TindrelAppearanceStorage {

TindrelAppearanceSettings load(const TypedDefaults &defaults)
{
    const auto bytes = storedBytes(defaults, appearanceKey);
    if (!bytes)
        return TindrelAppearanceSettings::defaultValue();
    return TindrelAppearanceSettings::fromJson(*bytes).value_or(TindrelAppearanceSettings::defaultValue());
}

void save(TypedDefaults &defaults, const TindrelAppearanceSettings &settings)
{
    defaults.setBytes(appearanceKey, settings.toJson());
}

} // namespace TindrelAppearanceStorage

namespace TindrelTaskDisplayStorage {

TindrelTaskDisplaySettings load(const TypedDefaults &defaults)
{
    const auto bytes = storedBytes(defaults, taskDisplayKey);
    if (!bytes)
        return TindrelTaskDisplaySettings::defaultValue();
    return TindrelTaskDisplaySettings::fromJson(*bytes).value_or(TindrelTaskDisplaySettings::defaultValue());
}

void save(TypedDefaults &defaults, const TindrelTaskDisplaySettings &settings)
{
    defaults.setBytes(taskDisplayKey, settings.toJson());
}

} // namespace TindrelTaskDisplayStorage
