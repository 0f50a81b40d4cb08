#pragma once

#include "Models/ModelColor.h"

#include <QtCore/QString>

#include <array>
#include <optional>

/** A task's priority; stored as the task's integer `importance`. */
class TaskPriority
{
public:
    enum Value : qint64 { low = 0, medium = 1, high = 2 };

    constexpr TaskPriority(Value value = medium) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    /** Succeeds for 0, 1 and 2 only. */
    [[nodiscard]] static constexpr std::optional<TaskPriority> fromRawValue(qint64 raw)
    {
        if (raw < low || raw > high)
            return std::nullopt;
        return TaskPriority(static_cast<Value>(raw));
    }
    [[nodiscard]] static constexpr std::array<TaskPriority, 3> allCases() { return {low, medium, high}; }

    [[nodiscard]] constexpr qint64 rawValue() const { return m_value; }
    [[nodiscard]] constexpr qint64 id() const { return m_value; }

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] ModelColor tint() const;

private:
    Value m_value;
};
