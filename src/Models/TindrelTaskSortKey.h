#pragma once

#include "Platform/Date.h"

#include <QtCore/QString>

#include <optional>

class TindrelTask;

/** A snapshot of a task's ordering fields, taken once when a sort begins. */
struct TindrelTaskSortKey
{
    bool isCompleted = false;
    bool isPinned = false;
    qint64 importance = 1;
    bool hasDeadline = false;
    /** As stored, whatever hasDeadline says. */
    std::optional<Date> deadline;
    std::optional<Date> plannedDate;
    Date createdDate;
    QString title;

    [[nodiscard]] static TindrelTaskSortKey fromTask(const TindrelTask &task);
};
