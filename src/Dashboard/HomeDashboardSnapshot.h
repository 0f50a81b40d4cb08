#pragma once

#include "Dashboard/LearningWorkloadLevel.h"
#include "Models/SubjectProgressSnapshot.h"
#include "Models/TaskCompletionSnapshot.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class TindrelTask;
class TindrelTaskStoreQueries;

/**
 * The home dashboard's figures, computed together from every task, the current instant and a
 * calendar: the focus task, the upcoming lists, this week's completion, the busiest subject, the
 * weighted workload of the next seven days, the overdue count and the subject progress.
 */
struct HomeDashboardSnapshot
{
    bool hasTasks = false;
    TindrelTask *focusTask = nullptr;
    QList<TindrelTask *> upcomingProgressTasks;
    QList<TindrelTask *> upcomingTimelineItems;
    TaskCompletionSnapshot taskCompletion;
    qint64 completedThisWeek = 0;
    QString mostActiveSubject;
    qint64 upcomingSevenDayCount = 0;
    /** Saturates instead of overflowing: imported tasks can carry any estimate. */
    qint64 upcomingSevenDayEstimatedMinutes = 0;
    qint64 overdueCount = 0;
    LearningWorkloadLevel workloadLevel = LearningWorkloadLevel::low;
    /** The weighted score behind `workloadLevel`. */
    double workloadScore = 0;
    QList<SubjectProgressSnapshot> subjectProgress;
    QList<TindrelTask *> deadlineTasks;

    /** `tasks` in the caller's order (every stored task; archived and deleted ones are skipped here). */
    [[nodiscard]] static HomeDashboardSnapshot build(const QList<TindrelTask *> &tasks, Date now,
                                                     const Calendar &calendar);

    /**
     * The figures a page's first screen shows, without building every task: `build` runs over a
     * window of rows (the first open tasks in the home's order and those placed around today),
     * handed back in `windowTasks`, and the store says whether any task lives. The counted figures
     * (this week's completion, the busiest subject, the overdue count, the subject progress) are
     * the window's until `addStoreFigures`. `deadlineTasks` stays empty. Null when the store could
     * not be read. Ask it only while the store answers for the tasks.
     */
    [[nodiscard]] static std::optional<HomeDashboardSnapshot> fromStore(TindrelTaskStoreQueries &store, Date now,
                                                                        const Calendar &calendar,
                                                                        QList<TindrelTask *> *windowTasks = nullptr);
    /**
     * Puts into `snapshot` the figures that count every task, as the store counts and groups them
     * in one pass; false (and `snapshot` unchanged) when the store could not be read.
     */
    [[nodiscard]] static bool addStoreFigures(HomeDashboardSnapshot &snapshot, TindrelTaskStoreQueries &store, Date now,
                                              const Calendar &calendar);
    struct Window
    {
        Date from;
        Date to;
    };
    /** The span of placements the window of rows covers around `now`. */
    [[nodiscard]] static Window windowAround(Date now, const Calendar &calendar);

    /** A calendar's tasks: live, deadline switch on and a date stored; completed ones included, in the given order. */
    [[nodiscard]] static bool isDeadlineTask(const TindrelTask &task);

    /** "Low · 2 task(s) · 1 hr 20 min": the level, the count, and the estimated time when there is one. */
    [[nodiscard]] QString workloadSummary() const;
};
