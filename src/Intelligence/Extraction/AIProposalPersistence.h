#pragma once

#include "Intelligence/Extraction/AITaskExtraction.h"
#include "Intelligence/Planning/AIFailure.h"
#include "Platform/Result.h"

class Calendar;
class Clock;
class ModelContext;
class SmartPriorityMarking;
class TindrelCourse;
class TindrelTaskPersistence;

/**
 * Saves the proposals the student accepted as tasks, all or none: every proposal is checked
 * again, each new task is linked to the one active course its subject names, and hand-picked
 * priorities are recorded as manual only after the save succeeded.
 */
namespace AIProposalPersistence {
struct Services
{
    ModelContext *context = nullptr;
    const TindrelTaskPersistence *persistence = nullptr;
    SmartPriorityMarking *priority = nullptr;
    Clock *clock = nullptr;
    const Calendar *calendar = nullptr;
};

/**
 * invalidDraft for no or more than 12 proposals, or one out of bounds or unconfirmed; saveFailed
 * when the save fails (the context is rolled back). The context must hold no unsaved edits of the
 * student's, which the save would otherwise commit or roll back with the new tasks.
 */
[[nodiscard]] Result<void, AIFailure> create(const QList<AIValidatedTask> &proposals, const QList<TindrelCourse *> &courses,
                                             const Services &services);
} // namespace AIProposalPersistence
