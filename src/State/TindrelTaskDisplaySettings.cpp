#include "State/TindrelTaskDisplaySettings.h"

#include "State/SettingsJson.h"

#include <QtCore/QCoreApplication>

std::optional<TindrelTaskDensity> TindrelTaskDensity::fromRawValue(QStringView raw)
{
    for (TindrelTaskDensity value : allCases()) {
        if (value.rawValue() == raw)
            return value;
    }
    return std::nullopt;
}

QString TindrelTaskDensity::rawValue() const
{
    return m_value == compact ? QStringLiteral("compact") : QStringLiteral("comfortable");
}

QString TindrelTaskDensity::title() const
{
    return QCoreApplication::translate("Tindrel", m_value == compact ? QT_TRANSLATE_NOOP("Tindrel", "Compact")
                                                                  : QT_TRANSLATE_NOOP("Tindrel", "Comfortable"));
}

QByteArray TindrelTaskDisplaySettings::toJson() const
{
    SettingsJson::Writer writer;
    writer.addText("density", density.rawValue());
    writer.addText("sortOrder", sortOrder.rawValue());
    writer.addBool("showsCompletedTasks", showsCompletedTasks);
    writer.addBool("showsProgressPercentage", showsProgressPercentage);
    writer.addBool("showsNotes", showsNotes);
    return writer.finish();
}

std::optional<TindrelTaskDisplaySettings> TindrelTaskDisplaySettings::fromJson(const QByteArray &json)
{
    const auto object = SettingsJson::object(json);
    if (!object)
        return std::nullopt;
    const auto density = SettingsJson::enumCase<TindrelTaskDensity>(*object, "density");
    const auto sortOrder = SettingsJson::enumCase<TindrelTaskSortOrder>(*object, "sortOrder");
    const auto completed = SettingsJson::boolean(*object, "showsCompletedTasks");
    const auto percentage = SettingsJson::boolean(*object, "showsProgressPercentage");
    const auto notes = SettingsJson::boolean(*object, "showsNotes");
    if (!density || !sortOrder || !completed || !percentage || !notes)
        return std::nullopt;
    return TindrelTaskDisplaySettings{*density, *sortOrder, *completed, *percentage, *notes};
}
