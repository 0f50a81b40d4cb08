#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

/** The order of the task table that the student picks in the task-display settings. */
class TindrelTaskSortOrder
{
public:
    enum Value { smart, deadline, priority, createdDate, title };

    constexpr TindrelTaskSortOrder(Value value = smart) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] static std::optional<TindrelTaskSortOrder> fromRawValue(QStringView raw);
    [[nodiscard]] static constexpr std::array<TindrelTaskSortOrder, 5> allCases()
    {
        return {smart, deadline, priority, createdDate, title};
    }
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString id() const { return rawValue(); }
    /** "Smart", "Deadline", "Priority", "Created" or "Title", localised. */
    [[nodiscard]] QString localizedTitle() const;

private:
    Value m_value;
};
