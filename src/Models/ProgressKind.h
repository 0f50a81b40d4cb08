#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

/** How a task follows its progress; stored as the task's `progressKindRawValue`. */
class ProgressKind
{
public:
    enum Value { percentage, stage };

    constexpr ProgressKind(Value value = percentage) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] static std::optional<ProgressKind> fromRawValue(QStringView raw);
    [[nodiscard]] static constexpr std::array<ProgressKind, 2> allCases() { return {percentage, stage}; }

    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString id() const { return rawValue(); }
    [[nodiscard]] QString title() const;

private:
    Value m_value;
};
