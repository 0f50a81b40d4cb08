#include "Dashboard/HomeDashboardSnapshot.h"

#include "Dashboard/DashboardText.h"
#include "Dashboard/DashboardWeek.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTaskOrdering.h"
#include "Platform/CodePointOrder.h"
#include "Tasks/Detail/TindrelDurationFormatter.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QHash>

#include <algorithm>
#include <limits>

namespace {

struct SubjectProgressAccumulator
{
    double total = 0;
    qint64 count = 0;
    ModelColor tint;
};

constexpr qsizetype progressListLength = 2;
constexpr qsizetype timelineListLength = 4;

double priorityWeight(TaskPriority priority)
{
    switch (priority) {
    case TaskPriority::low: return 0.8;
    case TaskPriority::medium: return 1.0;
    case TaskPriority::high: return 1.35;
    }
    return 1.0;
}

qint64 saturatingAdd(qint64 sum, qint64 value)
{
    return value > std::numeric_limits<qint64>::max() - sum ? std::numeric_limits<qint64>::max() : sum + value;
}

} // namespace

bool HomeDashboardSnapshot::isDeadlineTask(const TindrelTask &task)
{
    return !task.isArchived() && !task.isDeleted() && task.hasDeadline() && task.deadline();
}

HomeDashboardSnapshot HomeDashboardSnapshot::build(const QList<TindrelTask *> &tasks, Date now,
                                                   const Calendar &calendar)
{
    HomeDashboardSnapshot snapshot;
    QList<TindrelTask *> live;
    live.reserve(tasks.size());
    for (TindrelTask *task : tasks)
        if (!task->isArchived() && !task->isDeleted())
            live.append(task);
    snapshot.hasTasks = !live.isEmpty();

    QList<TindrelTask *> open;
    for (TindrelTask *task : std::as_const(live)) {
        if (isDeadlineTask(*task))
            snapshot.deadlineTasks.append(task);
        if (!task->isCompleted())
            open.append(task);
    }

    const QList<TindrelTask *> ordered = tindrelSorted(open, TindrelTaskOrdering::areInDashboardOrder);
    if (!ordered.isEmpty())
        snapshot.focusTask = ordered.first();
    for (TindrelTask *task : ordered) {
        if (snapshot.upcomingProgressTasks.size() == progressListLength
            && snapshot.upcomingTimelineItems.size() == timelineListLength)
            break;
        if (task == snapshot.focusTask)
            continue;
        if (task->tracksProgress()) {
            if (snapshot.upcomingProgressTasks.size() < progressListLength)
                snapshot.upcomingProgressTasks.append(task);
        } else if (snapshot.upcomingTimelineItems.size() < timelineListLength) {
            snapshot.upcomingTimelineItems.append(task);
        }
    }

    const DashboardWeek week = DashboardWeek::containing(now, calendar);
    const Date today = calendar.startOfDay(now);
    const Date horizonEnd = calendar.adding(Calendar::Unit::Day, 7, today);

    qint64 weekTotal = 0;
    double score = 0;
    QHash<QString, qint64> subjectCounts;
    QHash<QString, SubjectProgressAccumulator> progress;
    // A store holds a handful of subjects over thousands of tasks: look each display name up once.
    QHash<QString, QString> displayNames;
    const auto displayName = [&displayNames](const QString &subject) {
        auto it = displayNames.find(subject);
        if (it == displayNames.end())
            it = displayNames.insert(subject, TindrelFormat::subjectDisplayName(subject));
        return *it;
    };
    for (const TindrelTask *task : std::as_const(live)) {
        const Date reference = task->deadline().value_or(task->createdDate());
        const bool inWeek = week.contains(reference);
        const bool completedInWeek = task->completedDate() && week.contains(*task->completedDate());
        if (inWeek || completedInWeek)
            ++weekTotal;
        if (task->isCompleted() && (task->completedDate() ? completedInWeek : inWeek))
            ++snapshot.completedThisWeek;
        if (!task->isCompleted() || completedInWeek)
            ++subjectCounts[task->subject()];

        const std::optional<Date> workDate = task->plannedDate() ? task->plannedDate() : task->deadline();
        if (!task->isCompleted() && workDate) {
            if (task->hasDeadline() && task->deadline() && *task->deadline() < today)
                ++snapshot.overdueCount;
            if (today <= *workDate && *workDate < horizonEnd) {
                ++snapshot.upcomingSevenDayCount;
                snapshot.upcomingSevenDayEstimatedMinutes = saturatingAdd(
                    snapshot.upcomingSevenDayEstimatedMinutes, std::max<qint64>(task->estimatedMinutes(), 0));
                const double minutes = double(std::max<qint64>(task->estimatedMinutes(), 30));
                const int days = std::max(0, calendar.daysBetween(today, *workDate));
                const double urgency = 1 + 0.06 * std::max(0, 6 - days);
                score += (priorityWeight(task->priority()) * minutes) * urgency;
            }
        }

        if (task->tracksProgress()) {
            const QString key = displayName(task->subject());
            auto it = progress.find(key);
            if (it == progress.end())
                it = progress.insert(key, SubjectProgressAccumulator{0, 0, task->type().tint()});
            it->total += task->progressFraction();
            ++it->count;
        }
    }

    snapshot.taskCompletion = TaskCompletionSnapshot{DashboardText::text("This Week"), snapshot.completedThisWeek,
                                                     weekTotal, ModelColors::green()};

    // The highest count; on a tie the display name that comes first in plain text order.
    std::optional<std::pair<QString, qint64>> busiest;
    for (auto it = subjectCounts.cbegin(); it != subjectCounts.cend(); ++it) {
        const QString name = displayName(it.key());
        if (!busiest || it.value() > busiest->second || (it.value() == busiest->second && CodePointOrder::canonicalLessThan(name, busiest->first)))
            busiest = std::pair(name, it.value());
    }
    snapshot.mostActiveSubject = busiest ? busiest->first : DashboardText::text("None Yet");

    snapshot.workloadScore = score;
    snapshot.workloadLevel = LearningWorkloadLevels::forScore(score);
    for (auto it = progress.cbegin(); it != progress.cend(); ++it)
        snapshot.subjectProgress.append(SubjectProgressSnapshot{it.key(), it->total / double(it->count), it->tint});
    std::sort(snapshot.subjectProgress.begin(), snapshot.subjectProgress.end(),
              [](const SubjectProgressSnapshot &a, const SubjectProgressSnapshot &b) {
                  return CodePointOrder::canonicalLessThan(a.title, b.title);
              });
    return snapshot;
}

QString HomeDashboardSnapshot::workloadSummary() const
{
    const QString separator = QStringLiteral(" \u00B7 ");
    QString summary = LearningWorkloadLevels::title(workloadLevel) + separator
        + DashboardText::counted(QT_TRANSLATE_N_NOOP("Tindrel", "task_count_short_format"), upcomingSevenDayCount,
                                 {QVariant(upcomingSevenDayCount)});
    if (upcomingSevenDayEstimatedMinutes >= 1)
        summary += separator + TindrelDurationFormatter::text(upcomingSevenDayEstimatedMinutes);
    return summary;
}
