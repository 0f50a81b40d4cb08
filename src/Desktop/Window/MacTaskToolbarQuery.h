#pragma once

#include "Models/TindrelTask.h"

namespace MacTaskToolbarQuery {

/** Tasks outside Recently Deleted: the toolbar's and the priority scan's set. */
[[nodiscard]] inline bool editableTasks(const TindrelTask &task)
{
    return !task.isDeleted();
}

} // namespace MacTaskToolbarQuery
