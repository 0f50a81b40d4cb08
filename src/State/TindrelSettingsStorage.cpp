#include "State/TindrelSettingsStorage.h"

#include <QtCore/QSettings>

namespace {
const QString appearanceKey = QStringLiteral("tindrel.appearance");
const QString taskDisplayKey = QStringLiteral("tindrel.task-display.v1");

// A value of another kind (not bytes or text) counts as no data.
std::optional<QByteArray> storedBytes(QSettings &defaults, const QString &key)
{
    const QVariant value = defaults.value(key);
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.typeId() == QMetaType::QString)
        return value.toString().toUtf8();
    return std::nullopt;
}
} // namespace

namespace TindrelAppearanceStorage {

TindrelAppearanceSettings load(QSettings &defaults)
{
    const auto bytes = storedBytes(defaults, appearanceKey);
    if (!bytes)
        return TindrelAppearanceSettings::defaultValue();
    return TindrelAppearanceSettings::fromJson(*bytes).value_or(TindrelAppearanceSettings::defaultValue());
}

void save(QSettings &defaults, const TindrelAppearanceSettings &settings)
{
    defaults.setValue(appearanceKey, settings.toJson());
}

} // namespace TindrelAppearanceStorage

namespace TindrelTaskDisplayStorage {

TindrelTaskDisplaySettings load(QSettings &defaults)
{
    const auto bytes = storedBytes(defaults, taskDisplayKey);
    if (!bytes)
        return TindrelTaskDisplaySettings::defaultValue();
    return TindrelTaskDisplaySettings::fromJson(*bytes).value_or(TindrelTaskDisplaySettings::defaultValue());
}

void save(QSettings &defaults, const TindrelTaskDisplaySettings &settings)
{
    defaults.setValue(taskDisplayKey, settings.toJson());
}

} // namespace TindrelTaskDisplayStorage
