#pragma once

#include "Models/TindrelTaskSortOrder.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <optional>

/** Row density of task lists. */
class TindrelTaskDensity
{
public:
    enum Value { comfortable, compact };

    constexpr TindrelTaskDensity(Value value = comfortable) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] static std::optional<TindrelTaskDensity> fromRawValue(QStringView raw);
    [[nodiscard]] static constexpr std::array<TindrelTaskDensity, 2> allCases() { return {comfortable, compact}; }
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString title() const;

private:
    Value m_value;
};

/** Density, sort order and visibility switches, saved as one JSON object under "tindrel.task-display.v1". */
struct TindrelTaskDisplaySettings
{
    TindrelTaskDensity density = TindrelTaskDensity::comfortable;
    TindrelTaskSortOrder sortOrder = TindrelTaskSortOrder::smart;
    bool showsCompletedTasks = true;
    bool showsProgressPercentage = true;
    bool showsNotes = true;

    [[nodiscard]] static TindrelTaskDisplaySettings defaultValue() { return {}; }

    [[nodiscard]] QByteArray toJson() const;
    /** Every key must be present with a value of the right type; otherwise the whole decoding fails. */
    [[nodiscard]] static std::optional<TindrelTaskDisplaySettings> fromJson(const QByteArray &json);

    friend bool operator==(const TindrelTaskDisplaySettings &a, const TindrelTaskDisplaySettings &b)
    {
        return a.density == b.density && a.sortOrder == b.sortOrder && a.showsCompletedTasks == b.showsCompletedTasks
            && a.showsProgressPercentage == b.showsProgressPercentage && a.showsNotes == b.showsNotes;
    }
};
