#include "Models/TindrelTaskSortKey.h"

#include "Models/TindrelTask.h"
#include "Models/TindrelTaskOrdering.h"

TindrelTaskSortKey TindrelTaskSortKey::fromTask(const TindrelTask &task)
{
    return TindrelTaskSortKey{task.isCompleted(), task.isPinned(), task.importance(), task.hasDeadline(),
                              task.deadline(),    task.plannedDate(), task.createdDate(), task.title()};
}

QList<TindrelTask *> tindrelSorted(const QList<TindrelTask *> &tasks, const TindrelTaskOrdering::Comparator &less)
{
    return TindrelTaskOrdering::sortedByKeys(
        tasks, [](const TindrelTask *task) { return TindrelTaskSortKey::fromTask(*task); }, less);
}
