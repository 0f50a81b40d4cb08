#pragma once

#include "Platform/Clock.h"

#include <QtCore/QList>
#include <QtCore/QString>

class ModelContext;
class TindrelSubtask;
class TindrelTask;
class TindrelTaskPersistence;

/**
 * A task's checklist: adding, ticking, moving, deleting and editing subtasks, each change saved at
 * once through the task persistence. A failed save rolls the change back and is announced there;
 * the operations return false then.
 */
class TaskSubtasks
{
public:
    TaskSubtasks(Clock *clock, const TindrelTaskPersistence *persistence);

    /** By sort order, then creation time; ties keep the task's list order. */
    [[nodiscard]] static QList<TindrelSubtask *> ordered(const TindrelTask &task);
    [[nodiscard]] static int completedCount(const TindrelTask &task);

    /** Appends after the present subtasks; a title that trims to nothing adds none. */
    bool addSubtask(TindrelTask *task, const QString &title, ModelContext &context) const;
    /** Ticks or unticks; with progress from subtasks the task's fraction follows, the task itself stays open. */
    bool toggleCompletion(TindrelTask *task, TindrelSubtask *subtask, ModelContext &context) const;
    bool setUsesSubtasksForProgress(TindrelTask *task, bool enabled, ModelContext &context) const;
    /** Swaps the subtask at `position` with its neighbour `offset` away and numbers all 0…n−1; outside the list nothing happens. */
    bool move(TindrelTask *task, int position, int offset, ModelContext &context) const;
    /** Deletes and numbers the rest 0…n−1; the task's progress fraction is left as it was. */
    bool deleteSubtask(TindrelTask *task, TindrelSubtask *subtask, ModelContext &context) const;
    /** Switching the target date on keeps a stored date, else takes the present moment; off clears it. */
    void setHasTargetDate(TindrelSubtask *subtask, bool enabled) const;
    /** Leaving the editor: the title trimmed, then saved like every other change. */
    bool finishEditing(TindrelSubtask *subtask, ModelContext &context) const;

private:
    static void normalizeOrder(const QList<TindrelSubtask *> &ordered);
    bool save(TindrelTask *task, ModelContext &context) const;

    Clock *m_clock;
    const TindrelTaskPersistence *m_persistence;
};
