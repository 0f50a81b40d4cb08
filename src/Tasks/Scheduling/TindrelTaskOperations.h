#pragma once

#include "Models/Curriculum.h"
#include "Platform/Clock.h"
#include "Recurrence/RecurrenceEditScope.h"
#include "Tasks/Scheduling/CurriculumSwitchOptions.h"

#include <QtCore/QList>

class AutomaticTaskBackup;
class ModelContext;
class RecurringTaskEngine;
class TindrelCourse;
class TindrelStore;
class TindrelTask;
class TindrelTaskPersistence;
class TindrelUnit;

/**
 * The operations that change many tasks in one step: scoped soft deletion with undo data, restore
 * from Recently Deleted, permanent deletion, and the curriculum switch. Destructive ones write the
 * automatic backup first; reminder work follows a successful save through the scheduler's queue.
 */
class TindrelTaskOperations
{
public:
    /** Destructive operations write `automaticBackup` first. */
    TindrelTaskOperations(Clock *clock, const TindrelTaskPersistence *persistence, const RecurringTaskEngine *engine,
                          const AutomaticTaskBackup *automaticBackup);

    /** Soft-deletes what `scope` covers of the chosen tasks; `allTasks` holds every task of the context. */
    void deleteTasks(const QList<TindrelTask *> &chosen, RecurrenceEditScope scope, const QList<TindrelTask *> &allTasks,
                     ModelContext &context, TindrelStore *store) const;
    void deleteTask(TindrelTask *chosen, RecurrenceEditScope scope, const QList<TindrelTask *> &allTasks,
                    ModelContext &context, TindrelStore *store) const
    {
        deleteTasks({chosen}, scope, allTasks, context, store);
    }
    /** Every task the scoped operation covers, each once, in the order first met. */
    [[nodiscard]] static QList<TindrelTask *> targets(const QList<TindrelTask *> &chosen, RecurrenceEditScope scope,
                                                      const QList<TindrelTask *> &allTasks);
    /** Clears the deletion dates, puts the series rules back, saves and reconciles all reminders. */
    void restoreFromRecentlyDeleted(const QList<TindrelTask *> &tasks, ModelContext &context) const;
    /** Records each occurrence's day as excluded in its series, removes the records, saves. */
    void permanentlyDelete(const QList<TindrelTask *> &tasks, const QList<TindrelTask *> &allTasks,
                           ModelContext &context) const;
    /** Copies the endless rule of each restored occurrence onto its series; does not save. */
    void restoreRecurrenceRules(const QList<TindrelTask *> &tasks, ModelContext &context) const;

    /** Backs up, applies the options to imported content and personal tasks, saves, then changes the curriculum. */
    void switchCurriculum(Curriculum curriculum, const QList<TindrelTask *> &tasks, const QList<TindrelCourse *> &courses,
                          const QList<TindrelUnit *> &units, const CurriculumSwitchOptions &options,
                          ModelContext &context, TindrelStore *store) const;

private:
    [[nodiscard]] static QList<TindrelTask *> deletionTargets(TindrelTask *task, RecurrenceEditScope scope,
                                                              const QList<TindrelTask *> &allTasks);
    [[nodiscard]] static QList<TindrelTask *> seriesMembers(const TindrelTask *task, const QList<TindrelTask *> &allTasks);
    void removeReminders(const QList<QUuid> &taskIDs) const;

    Clock *m_clock;
    const TindrelTaskPersistence *m_persistence;
    const RecurringTaskEngine *m_engine;
    const AutomaticTaskBackup *m_automaticBackup;
};
