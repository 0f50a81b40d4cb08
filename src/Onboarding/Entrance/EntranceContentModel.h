#pragma once

#include "Models/TaskType.h"

#include <QtCore/QString>

#include <array>
#include <span>

/** A sample task of the film. */
struct EntranceTaskModel
{
    int id;
    QString title;
    QString course;
    TaskType type;
    QString deadline;
    int day;       // of September
    int markIndex; // block of the logo mark the task's strip becomes
};

struct EntranceMessageModel
{
    int id;
    QString title;
    QString sender;
    QString detail;
};

struct EntranceCourseModel
{
    int id;
    QString title;
    QString teacher;
    int progress; // percent
};

struct EntranceSyncCount
{
    QString label;
    QString value;
};

/** The film's fixed sample data, shown as written in every locale. */
namespace EntranceContentModel {

[[nodiscard]] std::span<const EntranceTaskModel> tasks();
[[nodiscard]] std::span<const EntranceCourseModel> courses();
[[nodiscard]] std::span<const EntranceMessageModel> messages();
/** Course indices in the order of the highway's learning-progress list. */
[[nodiscard]] std::span<const int> progressOrder();
[[nodiscard]] std::span<const EntranceSyncCount> syncCounts();

} // namespace EntranceContentModel
