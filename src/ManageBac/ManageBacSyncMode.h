#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <optional>

/** How deep a school sync reads: quick (task lists only) or full (course details too). Coded as its raw text. */
class ManageBacSyncMode
{
public:
    enum Value { quick, full };

    constexpr ManageBacSyncMode(Value value = full) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    /** "quick" or "full" exactly; any other text gives nothing. */
    [[nodiscard]] static std::optional<ManageBacSyncMode> fromRawValue(QStringView raw)
    {
        if (raw == u"quick")
            return quick;
        if (raw == u"full")
            return full;
        return std::nullopt;
    }
    [[nodiscard]] QString rawValue() const { return m_value == quick ? QStringLiteral("quick") : QStringLiteral("full"); }
    /** "Quick Sync" or "Full Sync", looked up in the current language. */
    [[nodiscard]] QString title() const
    {
        return m_value == quick ? QCoreApplication::translate("ManageBacSyncMode", "Quick Sync")
                                : QCoreApplication::translate("ManageBacSyncMode", "Full Sync");
    }
    /** The symbol name shown beside the title. */
    [[nodiscard]] QString symbol() const
    {
        return m_value == quick ? QStringLiteral("bolt") : QStringLiteral("arrow.triangle.2.circlepath");
    }

private:
    Value m_value;
};
