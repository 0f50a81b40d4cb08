#include "State/TindrelAppearanceSettings.h"

#include "State/SettingsJson.h"

#include <QtCore/QCoreApplication>

namespace {
template<typename Enum>
std::optional<Enum> caseOf(QStringView raw)
{
    for (Enum value : Enum::allCases()) {
        if (value.rawValue() == raw)
            return value;
    }
    return std::nullopt;
}

QString tr(const char *key)
{
    return QCoreApplication::translate("Tindrel", key);
}
} // namespace

std::optional<TindrelDisplayMode> TindrelDisplayMode::fromRawValue(QStringView raw)
{
    return caseOf<TindrelDisplayMode>(raw);
}

QString TindrelDisplayMode::rawValue() const
{
    switch (m_value) {
    case system: return QStringLiteral("system");
    case light: return QStringLiteral("light");
    case dark: return QStringLiteral("dark");
    }
    return QStringLiteral("system");
}

QString TindrelDisplayMode::title() const
{
    switch (m_value) {
    case system: return tr("Follow System");
    case light: return tr("Light");
    case dark: return tr("Dark");
    }
    return {};
}

std::optional<bool> TindrelDisplayMode::prefersDark() const
{
    switch (m_value) {
    case system: return std::nullopt;
    case light: return false;
    case dark: return true;
    }
    return std::nullopt;
}

std::optional<TindrelBackgroundStyle> TindrelBackgroundStyle::fromRawValue(QStringView raw)
{
    return caseOf<TindrelBackgroundStyle>(raw);
}

QString TindrelBackgroundStyle::rawValue() const
{
    switch (m_value) {
    case aurora: return QStringLiteral("aurora");
    case sky: return QStringLiteral("sky");
    case mint: return QStringLiteral("mint");
    case rose: return QStringLiteral("rose");
    }
    return QStringLiteral("aurora");
}

std::optional<TindrelAccent> TindrelAccent::fromRawValue(QStringView raw)
{
    return caseOf<TindrelAccent>(raw);
}

QString TindrelAccent::rawValue() const
{
    switch (m_value) {
    case blue: return QStringLiteral("blue");
    case green: return QStringLiteral("green");
    case amber: return QStringLiteral("amber");
    case pink: return QStringLiteral("pink");
    }
    return QStringLiteral("blue");
}

QString TindrelAccent::title() const
{
    switch (m_value) {
    case blue: return tr("Blue");
    case green: return tr("Green");
    case amber: return tr("Amber");
    case pink: return tr("Pink");
    }
    return {};
}

ModelColor TindrelAccent::color() const
{
    switch (m_value) {
    case blue: return ModelColors::blue();
    case green: return ModelColors::green();
    case amber: return ModelColors::amber();
    case pink: return ModelColors::systemPink();
    }
    return ModelColors::blue();
}

QByteArray TindrelAppearanceSettings::toJson() const
{
    SettingsJson::Writer writer;
    writer.addText("displayMode", displayMode.rawValue());
    writer.addText("backgroundStyle", backgroundStyle.rawValue());
    writer.addText("accent", accent.rawValue());
    return writer.finish();
}

std::optional<TindrelAppearanceSettings> TindrelAppearanceSettings::fromJson(const QByteArray &json)
{
    const auto object = SettingsJson::object(json);
    if (!object)
        return std::nullopt;
    const auto displayMode = SettingsJson::enumCase<TindrelDisplayMode>(*object, "displayMode");
    const auto backgroundStyle = SettingsJson::enumCase<TindrelBackgroundStyle>(*object, "backgroundStyle");
    const auto accent = SettingsJson::enumCase<TindrelAccent>(*object, "accent");
    if (!displayMode || !backgroundStyle || !accent)
        return std::nullopt;
    return TindrelAppearanceSettings{*displayMode, *backgroundStyle, *accent};
}
