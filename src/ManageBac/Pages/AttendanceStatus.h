#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

/** One lesson's attendance state, read from the free-text mark the school site shows. */
class AttendanceStatus
{
public:
    enum Value { present, late, absent, unrecorded };

    constexpr AttendanceStatus(Value value) : m_value(value) {}
    /** Every state in display order. */
    static constexpr std::array<Value, 4> allCases{present, late, absent, unrecorded};

    /** Lower-cased and matched exactly against the raw values; anything else (missing included) is unrecorded. */
    [[nodiscard]] static AttendanceStatus fromStoredValue(const std::optional<QString> &stored);
    /** The state whose raw value is exactly `rawValue`, case-sensitive. */
    [[nodiscard]] static std::optional<AttendanceStatus> fromRawValue(const QString &rawValue);

    [[nodiscard]] constexpr Value value() const { return m_value; }
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString id() const { return rawValue(); }
    /** Localised when read. */
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString symbol() const;

    friend constexpr bool operator==(AttendanceStatus, AttendanceStatus) = default;

private:
    Value m_value;
};
