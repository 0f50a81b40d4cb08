#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

/** A course's level; stored as its raw text in `levelRawValue`. */
class CourseLevel
{
public:
    enum Value { hl, sl };

    constexpr CourseLevel(Value value = hl) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    /** "hl" or "sl" exactly; any other text (also "HL") gives nothing. */
    [[nodiscard]] static std::optional<CourseLevel> fromRawValue(QStringView raw)
    {
        if (raw == u"hl")
            return CourseLevel(hl);
        if (raw == u"sl")
            return CourseLevel(sl);
        return std::nullopt;
    }
    [[nodiscard]] static constexpr std::array<CourseLevel, 2> allCases() { return {hl, sl}; }
    [[nodiscard]] QString rawValue() const { return m_value == hl ? QStringLiteral("hl") : QStringLiteral("sl"); }
    [[nodiscard]] QString id() const { return rawValue(); }
    /** The raw value in upper case; the same in every language. */
    [[nodiscard]] QString title() const { return rawValue().toUpper(); }

private:
    Value m_value;
};
