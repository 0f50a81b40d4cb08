#pragma once

#include "Intelligence/Planning/AIPlanningRecords.h"

class TindrelTask;

/** The one place where stored tasks become planning snapshots: finished and put-away tasks are left out. */
namespace AIPlanningSnapshot {
/**
 * One snapshot per task that is not deleted, archived or completed, in input order. The free
 * texts (exam scope, instructions, detail, notes) only with `includeNotes`. An estimate outside
 * 0…1,440 minutes is clamped, so one imported value cannot block every plan.
 */
[[nodiscard]] QList<AIPlanningTask> tasks(const QList<TindrelTask *> &tasks, bool includeNotes);
} // namespace AIPlanningSnapshot
