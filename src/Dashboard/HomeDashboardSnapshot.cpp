#include "Dashboard/HomeDashboardSnapshot.h"

#include "Dashboard/DashboardText.h"
#include "Dashboard/DashboardWeek.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTaskOrdering.h"
#include "Models/TindrelTaskSortKey.h"
#include "Models/TindrelTaskStoreQueries.h"
#include "Platform/CodePointOrder.h"
#include "Tasks/Detail/TindrelDurationFormatter.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QHash>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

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

/** A store holds a handful of subjects over thousands of tasks: each display name is looked up once. */
class SubjectNames
{
public:
    QString operator()(const QString &subject)
    {
        auto it = m_names.find(subject);
        if (it == m_names.end())
            it = m_names.insert(subject, TindrelFormat::subjectDisplayName(subject));
        return *it;
    }

private:
    QHash<QString, QString> m_names;
};

/** Per display name, the fractions done in the order given; the tint is the first task's. */
class SubjectProgressSums
{
public:
    void add(const QString &name, TaskType type, double fraction)
    {
        auto it = m_sums.find(name);
        if (it == m_sums.end())
            it = m_sums.insert(name, SubjectProgressAccumulator{0, 0, type.tint()});
        it->total += fraction;
        ++it->count;
    }
    [[nodiscard]] QList<SubjectProgressSnapshot> snapshots() const
    {
        QList<SubjectProgressSnapshot> list;
        for (auto it = m_sums.cbegin(); it != m_sums.cend(); ++it)
            list.append(SubjectProgressSnapshot{it.key(), it->total / double(it->count), it->tint});
        std::sort(list.begin(), list.end(), [](const SubjectProgressSnapshot &a, const SubjectProgressSnapshot &b) {
            return CodePointOrder::canonicalLessThan(a.title, b.title);
        });
        return list;
    }

private:
    QHash<QString, SubjectProgressAccumulator> m_sums;
};

/** The highest count; on a tie the display name that comes first in plain text order. */
QString busiestSubject(const QHash<QString, qint64> &counts, SubjectNames &displayName)
{
    std::optional<std::pair<QString, qint64>> busiest;
    for (const auto &[subject, count] : counts.asKeyValueRange()) {
        const QString name = displayName(subject);
        if (!busiest || count > busiest->second
            || (count == busiest->second && CodePointOrder::canonicalLessThan(name, busiest->first)))
            busiest = std::pair(name, count);
    }
    return busiest ? busiest->first : DashboardText::text("None Yet");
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

    // The lists show a handful of the open tasks: pick the first few of each kind in dashboard order
    // (ties in the given order) instead of sorting thousands. The focus is the first of either kind,
    // so each kind keeps one more than its list shows.
    using Keyed = std::pair<TindrelTaskSortKey, qsizetype>;
    const auto earlier = [](const Keyed &a, const Keyed &b) {
        if (TindrelTaskOrdering::areInDashboardOrder(a.first, b.first))
            return true;
        if (TindrelTaskOrdering::areInDashboardOrder(b.first, a.first))
            return false;
        return a.second < b.second;
    };
    std::vector<Keyed> tracking;
    std::vector<Keyed> timeline;
    for (qsizetype i = 0; i < open.size(); ++i)
        (open[i]->tracksProgress() ? tracking : timeline).emplace_back(TindrelTaskSortKey::fromTask(*open[i]), i);
    const auto firstOf = [&earlier](std::vector<Keyed> &keyed, qsizetype count) {
        const auto end = keyed.begin() + std::min<qsizetype>(count, qsizetype(keyed.size()));
        std::partial_sort(keyed.begin(), end, keyed.end(), earlier);
        keyed.erase(end, keyed.end());
    };
    firstOf(tracking, progressListLength + 1);
    firstOf(timeline, timelineListLength + 1);
    if (!tracking.empty() || !timeline.empty()) {
        const bool trackingFirst = timeline.empty() || (!tracking.empty() && earlier(tracking.front(), timeline.front()));
        std::vector<Keyed> &first = trackingFirst ? tracking : timeline;
        snapshot.focusTask = open[first.front().second];
        first.erase(first.begin());
    }
    for (const Keyed &entry : tracking)
        if (snapshot.upcomingProgressTasks.size() < progressListLength)
            snapshot.upcomingProgressTasks.append(open[entry.second]);
    for (const Keyed &entry : timeline)
        if (snapshot.upcomingTimelineItems.size() < timelineListLength)
            snapshot.upcomingTimelineItems.append(open[entry.second]);

    const DashboardWeek week = DashboardWeek::containing(now, calendar);
    const Date today = calendar.startOfDay(now);
    const Date horizonEnd = calendar.adding(Calendar::Unit::Day, 7, today);

    qint64 weekTotal = 0;
    double score = 0;
    QHash<QString, qint64> subjectCounts;
    SubjectProgressSums progress;
    SubjectNames displayName;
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

        if (task->tracksProgress())
            progress.add(displayName(task->subject()), task->type(), task->progressFraction());
    }

    snapshot.taskCompletion = TaskCompletionSnapshot{DashboardText::text("This Week"), snapshot.completedThisWeek,
                                                     weekTotal, ModelColors::green()};
    snapshot.mostActiveSubject = busiestSubject(subjectCounts, displayName);
    snapshot.workloadScore = score;
    snapshot.workloadLevel = LearningWorkloadLevels::forScore(score);
    snapshot.subjectProgress = progress.snapshots();
    return snapshot;
}

HomeDashboardSnapshot::Window HomeDashboardSnapshot::windowAround(Date now, const Calendar &calendar)
{
    // The current week, today and the seven days ahead, a day or two wider on each side: the
    // figures filter by their exact bounds, the window need only hold them.
    const DashboardWeek week = DashboardWeek::containing(now, calendar);
    const Date today = calendar.startOfDay(now);
    const Date from = std::min(week.start, today);
    const Date to = std::max(week.end, calendar.adding(Calendar::Unit::Day, 8, today));
    return {calendar.adding(Calendar::Unit::Day, -2, from), calendar.adding(Calendar::Unit::Day, 2, to)};
}

std::optional<HomeDashboardSnapshot> HomeDashboardSnapshot::fromStore(TindrelTaskStoreQueries &store, Date now,
                                                                      const Calendar &calendar,
                                                                      QList<TindrelTask *> *windowTasks)
{
    // The lists and the workload come from a window of rows: the first open tasks of each kind and
    // those placed near today, in the order the home's live query lists them.
    const Window around = windowAround(now, calendar);
    const auto tracking = store.firstOpenInDashboardOrder(true, int(progressListLength) + 1);
    const auto timeline = store.firstOpenInDashboardOrder(false, int(timelineListLength) + 1);
    const auto placed = store.openPlacedBetween(around.from, around.to);
    if (!tracking || !timeline || !placed)
        return std::nullopt;
    QList<TindrelTask *> window = *placed;
    for (TindrelTask *task : *tracking + *timeline)
        if (!window.contains(task))
            window.append(task);
    std::stable_sort(window.begin(), window.end(), [](const TindrelTask *a, const TindrelTask *b) {
        if (a->createdDate() != b->createdDate())
            return b->createdDate() < a->createdDate();
        return a->primaryKey() < b->primaryKey();
    });
    const auto anyLive = store.hasLiveTasks();
    if (!anyLive)
        return std::nullopt;
    HomeDashboardSnapshot snapshot = build(window, now, calendar);
    snapshot.hasTasks = *anyLive;
    snapshot.deadlineTasks.clear(); // the window's only: not the calendar's list
    if (windowTasks)
        *windowTasks = window;
    return snapshot;
}

bool HomeDashboardSnapshot::addStoreFigures(HomeDashboardSnapshot &snapshot, TindrelTaskStoreQueries &store, Date now,
                                            const Calendar &calendar)
{
    const DashboardWeek week = DashboardWeek::containing(now, calendar);
    const auto figures = store.figures(week.start, week.end, calendar.startOfDay(now));
    if (!figures)
        return false;
    const TindrelTaskStoreQueries::Counts &counts = figures->counts;
    const TindrelTaskStoreQueries::Subjects &subjects = figures->subjects;
    snapshot.hasTasks = counts.hasLiveTasks;
    snapshot.completedThisWeek = counts.weekCompleted;
    snapshot.taskCompletion = TaskCompletionSnapshot{DashboardText::text("This Week"), counts.weekCompleted,
                                                     counts.weekTotal, ModelColors::green()};
    SubjectNames displayName;
    snapshot.mostActiveSubject = busiestSubject(subjects.activeCounts, displayName);
    snapshot.overdueCount = counts.overdue;
    SubjectProgressSums progress;
    for (const TindrelTaskStoreQueries::Progress &task : subjects.tracked)
        progress.add(displayName(task.subject), task.type, task.fraction);
    snapshot.subjectProgress = progress.snapshots();
    return true;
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
