#pragma once

#include "Models/ModelContext.h"
#include "Models/StoreError.h"
#include "Models/TaskType.h"
#include "Platform/Date.h"

#include <QtCore/QByteArrayList>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

class TindrelTask;

/**
 * Questions about the stored tasks that the store answers itself (counts, groups, the first few
 * rows of an order), so a view's first figures need not build every task. They read the rows as
 * saved: ask them only while `answers` holds.
 */
class TindrelTaskStoreQueries
{
public:
    explicit TindrelTaskStoreQueries(ModelContext &context) : m_context(context) {}

    /**
     * Whether asking the store is worth it and true: nothing unsaved (the rows are the tasks as
     * they are) and the tasks not all in memory already (then the records answer cheaper).
     */
    [[nodiscard]] static bool answers(const ModelContext &context);
    /** The stored rows a query of open tasks (neither completed, archived nor deleted) can hold. */
    [[nodiscard]] static ModelContext::StoreFilter openTasks();
    /** The stored rows of tasks that came from the school site. */
    [[nodiscard]] static ModelContext::StoreFilter fromTheSchool();
    /** The stored rows a query of pinned open tasks can hold. */
    [[nodiscard]] static ModelContext::StoreFilter pinnedOpen();
    /** The indexes these questions read (the task type's `readIndexes`). */
    [[nodiscard]] static QByteArrayList readIndexes();

    struct Counts
    {
        /** Whether a task is neither archived nor deleted. */
        bool hasLiveTasks = false;
        /** Live tasks dated in the week (deadline, else creation) or completed in it. */
        qint64 weekTotal = 0;
        /** Of those, the completed ones: by the completion date when there is one, else by the date. */
        qint64 weekCompleted = 0;
        /** Open live tasks whose deadline is switched on and before the day. */
        qint64 overdue = 0;
    };
    /** Whether any task is neither archived nor deleted. */
    [[nodiscard]] StoreResult<bool> hasLiveTasks();
    /** The first `count` open live tasks that do (or do not) track progress, in the home's order. */
    [[nodiscard]] StoreResult<QList<TindrelTask *>> firstOpenInDashboardOrder(bool tracksProgress, int count);
    /** Open live tasks with a deadline or a planned date from `from` up to `to`, newest created first. */
    [[nodiscard]] StoreResult<QList<TindrelTask *>> openPlacedBetween(Date from, Date to);

    struct Progress
    {
        QString subject;
        TaskType type = TaskType::custom;
        double fraction = 0;
    };
    struct Subjects
    {
        /** Per stored subject, the live tasks still open or completed within the week. */
        QHash<QString, qint64> activeCounts;
        /**
         * Each live task that tracks progress, newest created first: the fraction done is read
         * from the row, or from the task itself where it needs its subtasks or milestones.
         */
        QList<Progress> tracked;
    };
    struct Figures
    {
        Counts counts;
        Subjects subjects;
    };
    /**
     * One pass over the live tasks: the counts and subjects of the week from `weekStart` to
     * `weekEnd` (both included), the overdue ones as of the day `today` starts.
     */
    [[nodiscard]] StoreResult<Figures> figures(Date weekStart, Date weekEnd, Date today);

private:
    ModelContext &m_context;
};
