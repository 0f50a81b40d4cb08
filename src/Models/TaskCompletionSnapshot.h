#pragma once

#include "Models/ModelColor.h"

#include <QtCore/QString>

/** One row of a task-completion summary. */
struct TaskCompletionSnapshot
{
    QString title;
    qint64 completed = 0;
    qint64 total = 0;
    ModelColor tint;

    /** completed / total clamped to 0…1; 0 when total is below 1. */
    [[nodiscard]] double value() const;
    /** The localised "task_completion_count_format" filled with completed, then total. */
    [[nodiscard]] QString valueText() const;

    friend bool operator==(const TaskCompletionSnapshot &, const TaskCompletionSnapshot &) = default;
};

inline size_t qHash(const TaskCompletionSnapshot &row, size_t seed = 0)
{
    return qHashMulti(seed, row.title, row.completed, row.total, row.tint);
}
