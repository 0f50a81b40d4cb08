#include "Dashboard/TindrelPlanningSorter.h"

#include "Models/TindrelTaskOrdering.h"

QList<TindrelTask *> TindrelPlanningSorter::sorted(const QList<TindrelTask *> &tasks)
{
    return tindrelSorted(tasks, TindrelTaskOrdering::areInPlanningOrder);
}
