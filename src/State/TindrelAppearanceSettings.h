#pragma once

#include "Models/ModelColor.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <optional>

/** Light or dark appearance of the whole window, or following the desktop. */
class TindrelDisplayMode
{
public:
    enum Value { system, light, dark };

    constexpr TindrelDisplayMode(Value value = system) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] static std::optional<TindrelDisplayMode> fromRawValue(QStringView raw);
    [[nodiscard]] static constexpr std::array<TindrelDisplayMode, 3> allCases() { return {system, light, dark}; }
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString title() const;
    /** The scheme forced on the window: nothing for `system`, else true for dark. */
    [[nodiscard]] std::optional<bool> prefersDark() const;

private:
    Value m_value;
};

/** Stored and read back with the appearance; nothing is drawn from it. */
class TindrelBackgroundStyle
{
public:
    enum Value { aurora, sky, mint, rose };

    constexpr TindrelBackgroundStyle(Value value = aurora) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] static std::optional<TindrelBackgroundStyle> fromRawValue(QStringView raw);
    [[nodiscard]] static constexpr std::array<TindrelBackgroundStyle, 4> allCases() { return {aurora, sky, mint, rose}; }
    [[nodiscard]] QString rawValue() const;

private:
    Value m_value;
};

/** The window's tint colour. */
class TindrelAccent
{
public:
    enum Value { blue, green, amber, pink };

    constexpr TindrelAccent(Value value = blue) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] static std::optional<TindrelAccent> fromRawValue(QStringView raw);
    [[nodiscard]] static constexpr std::array<TindrelAccent, 4> allCases() { return {blue, green, amber, pink}; }
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] ModelColor color() const;

private:
    Value m_value;
};

/** Display mode, background style and accent, saved as one JSON object under "tindrel.appearance". */
struct TindrelAppearanceSettings
{
    TindrelDisplayMode displayMode = TindrelDisplayMode::system;
    TindrelBackgroundStyle backgroundStyle = TindrelBackgroundStyle::aurora;
    TindrelAccent accent = TindrelAccent::blue;

    [[nodiscard]] static TindrelAppearanceSettings defaultValue() { return {}; }

    [[nodiscard]] QByteArray toJson() const;
    /** Every key must be present with a known raw text; otherwise the whole decoding fails. */
    [[nodiscard]] static std::optional<TindrelAppearanceSettings> fromJson(const QByteArray &json);

    friend bool operator==(const TindrelAppearanceSettings &a, const TindrelAppearanceSettings &b)
    {
        return a.displayMode == b.displayMode && a.backgroundStyle == b.backgroundStyle && a.accent == b.accent;
    }
};
