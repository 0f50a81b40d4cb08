#include "Desktop/Tray/MacMenuBarRanking.h"

#include "Models/TindrelTask.h"

#include <algorithm>
#include <limits>

namespace MacMenuBarRanking {

bool isOpen(const TindrelTask &task)
{
    return !task.isCompleted() && !task.isDeleted() && !task.isArchived();
}

static double effectiveDeadline(const TindrelTask &task)
{
    if (task.hasDeadline() && task.deadline())
        return task.deadline()->secondsSinceReference();
    return std::numeric_limits<double>::infinity();
}

bool rankedBefore(const TindrelTask &a, const TindrelTask &b)
{
    const int pa = int(TaskPriority::Value(a.priority()));
    const int pb = int(TaskPriority::Value(b.priority()));
    if (pa != pb)
        return pa > pb;
    const double da = effectiveDeadline(a);
    const double db = effectiveDeadline(b);
    if (da != db)
        return da < db;
    if (a.createdDate() != b.createdDate())
        return a.createdDate() > b.createdDate();
    return a.id().toString(QUuid::WithoutBraces).toUpper() < b.id().toString(QUuid::WithoutBraces).toUpper();
}

QList<TindrelTask *> rankedOpenTasks(const QList<TindrelTask *> &tasks)
{
    QList<TindrelTask *> open;
    for (TindrelTask *task : tasks) {
        if (task && isOpen(*task))
            open.append(task);
    }
    std::stable_sort(open.begin(), open.end(), [](const TindrelTask *a, const TindrelTask *b) { return rankedBefore(*a, *b); });
    return open;
}

} // namespace MacMenuBarRanking
