#include "Intelligence/Planning/AIPlanningEngine.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Platform/Calendar.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {
const AIFailure invalidPlan = AIFailure::of(AIOutputError::invalidPlan);

qint64 dayCap(const AIPlanningConstraint &constraint, bool onReferenceDay)
{
    qint64 cap = constraint.maximumDailyMinutes.value_or(1440);
    if (constraint.reduceTodayWorkload && onReferenceDay)
        cap = std::min<qint64>(cap, 60);
    return cap;
}

bool hasDistinctIDs(const QList<AIPlanningTask> &tasks)
{
    QSet<QUuid> seen;
    seen.reserve(tasks.size());
    for (const AIPlanningTask &t : tasks)
        if (seen.contains(t.id))
            return false;
        else
            seen.insert(t.id);
    return true;
}

bool isCancelled(const std::shared_ptr<CancellationToken> &token)
{
    return token && token->isCancelled();
}
} // namespace

qint64 AIPlanningEngine::neededMinutes(const AIPlanningTask &task)
{
    const double base = double(std::max<qint64>(task.estimatedMinutes, 30));
    const double needed = std::ceil((1.0 - task.progress) * base);
    if (!(needed > 0))
        return 0;
    return needed >= 9.0e15 ? qint64(9.0e15) : qint64(needed);
}

Result<AIPlanProposal, AIFailure> AIPlanningEngine::propose(const QList<AIPlanningTask> &tasks,
                                                            const QList<AIAvailableInterval> &availability,
                                                            const QList<AIStudySession> &fixedSessions,
                                                            const AIPlanningConstraint &constraint, Date referenceDate,
                                                            const Calendar &calendar,
                                                            const std::shared_ptr<CancellationToken> &cancellation)
{
    if (tasks.size() > 100 || availability.size() > 100 || fixedSessions.size() > 500 || !constraint.unsupported.isEmpty())
        return Failure{invalidPlan};
    if (constraint.maximumDailyMinutes && (*constraint.maximumDailyMinutes < 15 || *constraint.maximumDailyMinutes > 1440))
        return Failure{invalidPlan};
    for (qint64 day : constraint.excludedWeekdays)
        if (day < 1 || day > 7)
            return Failure{invalidPlan};
    if (!hasDistinctIDs(tasks))
        return Failure{invalidPlan};
    for (const AIPlanningTask &t : tasks)
        if (t.estimatedMinutes < 0 || t.estimatedMinutes > 1440 || !std::isfinite(t.progress) || t.progress < 0 || t.progress > 1)
            return Failure{invalidPlan};
    QList<AIAvailableInterval> windows = availability;
    std::stable_sort(windows.begin(), windows.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (!(windows[i].end > windows[i].start) || windows[i].start < referenceDate)
            return Failure{invalidPlan};
        if (i + 1 < windows.size() && windows[i].end > windows[i + 1].start)
            return Failure{invalidPlan};
    }
    for (const AIStudySession &s : fixedSessions)
        if (s.minutes < 1 || s.minutes > 1440)
            return Failure{invalidPlan};

    QList<qsizetype> order(tasks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&tasks](qsizetype x, qsizetype y) {
        const AIPlanningTask &a = tasks[x];
        const AIPlanningTask &b = tasks[y];
        if (a.priority != b.priority)
            return a.priority > b.priority;
        if (a.deadline != b.deadline) {
            if (!a.deadline || !b.deadline)
                return a.deadline.has_value();
            return *a.deadline < *b.deadline;
        }
        return aiUuidBefore(a.id, b.id);
    });

    // The occupied list with each session's day, so a day's load needs no calendar call per session.
    struct Occupied
    {
        Date start;
        Date end;
        Date day;
        qint64 minutes;
    };
    std::vector<Occupied> occupied;
    occupied.reserve(size_t(fixedSessions.size()) + 256);
    QHash<QUuid, qint64> fixedMinutes;
    for (const AIStudySession &s : fixedSessions) {
        occupied.push_back({s.start, s.end(), calendar.startOfDay(s.start), s.minutes});
        fixedMinutes[s.taskID] += s.minutes;
    }
    const Date referenceDay = calendar.startOfDay(referenceDate);
    QList<AIStudySession> placed;
    QList<QUuid> unscheduled;

    for (qsizetype index : order) {
        const AIPlanningTask &task = tasks[index];
        if (task.plannedDate)
            continue;
        if (isCancelled(cancellation))
            return Failure{AIFailure::cancellation()};
        qint64 remaining = std::max<qint64>(0, neededMinutes(task) - fixedMinutes.value(task.id));
        for (const AIAvailableInterval &window : windows) {
            if (remaining < 1)
                break;
            if (constraint.excludedWeekdays.contains(calendar.weekday(window.start)))
                continue;
            Date cursor = window.start;
            while (cursor < window.end) {
                if (isCancelled(cancellation))
                    return Failure{AIFailure::cancellation()};
                const Date day = calendar.startOfDay(cursor);
                qint64 load = 0;
                for (const Occupied &o : occupied)
                    if (o.day == day)
                        load += o.minutes;
                const qint64 allowance = dayCap(constraint, day == referenceDay) - load;
                const qint64 length = std::min({maximumSessionMinutes, remaining, allowance});
                if (length < 1)
                    break;
                const Date end = cursor.addingSeconds(double(length) * 60);
                if (end > window.end || (task.deadline && end > *task.deadline))
                    break;
                const Occupied *conflict = nullptr;
                for (const Occupied &o : occupied)
                    if (o.start < end && o.end > cursor && (!conflict || o.start < conflict->start))
                        conflict = &o;
                if (conflict) {
                    cursor = conflict->end;
                    continue;
                }
                AIStudySession session;
                session.taskID = task.id;
                session.start = cursor;
                session.minutes = length;
                placed.append(session);
                occupied.push_back({cursor, end, day, length});
                remaining -= length;
                cursor = end;
                if (remaining < 1)
                    break;
            }
        }
        if (remaining >= 1)
            unscheduled.append(task.id);
    }

    AIPlanProposal proposal;
    proposal.sourceTasks = tasks;
    proposal.sessions = std::move(placed);
    proposal.fixedSessions = fixedSessions;
    proposal.availability = std::move(windows);
    proposal.constraint = constraint;
    proposal.referenceDate = referenceDate;
    proposal.unscheduledTaskIDs = std::move(unscheduled);
    if (auto valid = validate(proposal, tasks, calendar); !valid)
        return Failure{valid.error()};
    return proposal;
}

Result<void, AIFailure> AIPlanningEngine::validate(const AIPlanProposal &proposal, const QList<AIPlanningTask> &currentTasks,
                                                   const Calendar &calendar)
{
    if (!hasDistinctIDs(currentTasks))
        return Failure{invalidPlan};
    auto byID = [](QList<AIPlanningTask> list) {
        std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return aiUuidBefore(a.id, b.id); });
        return list;
    };
    if (byID(proposal.sourceTasks) != byID(currentTasks))
        return Failure{AIFailure::of(AIOutputError::stalePlan)};
    QHash<QUuid, const AIPlanningTask *> current;
    for (const AIPlanningTask &t : currentTasks)
        current.insert(t.id, &t);

    QList<AIStudySession> all = proposal.fixedSessions + proposal.sessions;
    std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    QSet<QUuid> ids;
    QHash<double, qint64> dayTotals; // by the start of the day
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (ids.contains(all[i].id))
            return Failure{invalidPlan};
        ids.insert(all[i].id);
        if (i + 1 < all.size() && all[i].end() > all[i + 1].start)
            return Failure{invalidPlan};
        dayTotals[calendar.startOfDay(all[i].start).secondsSinceReference()] += all[i].minutes;
    }
    const Date referenceDay = calendar.startOfDay(proposal.referenceDate);
    QHash<QUuid, qint64> newMinutes;
    for (const AIStudySession &s : proposal.sessions) {
        const AIPlanningTask *task = current.value(s.taskID);
        if (!task || task->plannedDate || s.minutes < 1 || s.minutes > maximumSessionMinutes || s.start < proposal.referenceDate)
            return Failure{invalidPlan};
        const Date end = s.end();
        const bool inWindow = std::any_of(proposal.availability.begin(), proposal.availability.end(),
                                          [&](const AIAvailableInterval &w) { return s.start >= w.start && end <= w.end; });
        if (!inWindow || (task->deadline && end > *task->deadline))
            return Failure{invalidPlan};
        if (proposal.constraint.excludedWeekdays.contains(calendar.weekday(s.start)))
            return Failure{invalidPlan};
        const Date day = calendar.startOfDay(s.start);
        if (dayTotals.value(day.secondsSinceReference()) > dayCap(proposal.constraint, day == referenceDay))
            return Failure{invalidPlan};
        newMinutes[s.taskID] += s.minutes;
    }
    QHash<QUuid, qint64> fixedMinutes;
    for (const AIStudySession &s : proposal.fixedSessions)
        fixedMinutes[s.taskID] += s.minutes;
    for (const AIPlanningTask &t : currentTasks) {
        const qint64 remaining = std::max<qint64>(0, neededMinutes(t) - fixedMinutes.value(t.id));
        if (newMinutes.value(t.id) > remaining)
            return Failure{invalidPlan};
    }
    return {};
}
