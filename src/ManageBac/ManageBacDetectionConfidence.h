#pragma once

#include <QtCore/QString>

#include <optional>

/** How sure the curriculum detection is; kept in the connection record by its raw text. */
class ManageBacDetectionConfidence
{
public:
    enum Value { high, medium, low, conflicting };

    constexpr ManageBacDetectionConfidence(Value value = low) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    /** One of "high", "medium", "low", "conflicting" exactly; any other text gives nothing. */
    [[nodiscard]] static std::optional<ManageBacDetectionConfidence> fromRawValue(QStringView raw)
    {
        if (raw == u"high")
            return high;
        if (raw == u"medium")
            return medium;
        if (raw == u"low")
            return low;
        if (raw == u"conflicting")
            return conflicting;
        return std::nullopt;
    }
    [[nodiscard]] QString rawValue() const
    {
        switch (m_value) {
        case high: return QStringLiteral("high");
        case medium: return QStringLiteral("medium");
        case low: return QStringLiteral("low");
        case conflicting: return QStringLiteral("conflicting");
        }
        return {};
    }

private:
    Value m_value;
};
