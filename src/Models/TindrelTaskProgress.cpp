#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"

#include "Models/TindrelCalendarDay.h"

#include <algorithm>

namespace {

/**
 * The day a stored key names, when that day exists in the calendar. A key such as "2026-02-31"
 * parses but names no day; it counts as unreadable so that the stored date's own day wins.
 */
struct FormedDay
{
    TindrelCalendarDay day;
    Date start; // kept: each calendar look-up costs more than the rest of a task's upkeep
};

std::optional<FormedDay> formableDay(const std::optional<QString> &key, const Calendar &calendar)
{
    if (!key)
        return std::nullopt;
    const auto day = TindrelCalendarDay::fromIdentifier(*key);
    if (!day)
        return std::nullopt;
    const auto start = day->date(calendar);
    if (!start || TindrelCalendarDay::fromDate(*start, calendar) != *day)
        return std::nullopt;
    return FormedDay{*day, *start};
}

} // namespace

void TindrelTask::setDeadline(const std::optional<Date> &date, bool enabled, const Calendar &calendar)
{
    setHasDeadline(enabled);
    setDeadline(enabled ? date : std::nullopt);
    setDeadlineDayIdentifier(enabled ? TindrelCalendarDay::identifier(date, calendar) : std::nullopt);
}

void TindrelTask::setPlannedDate(const std::optional<Date> &date, const Calendar &calendar)
{
    setPlannedDate(date);
    setPlannedDayIdentifier(TindrelCalendarDay::identifier(date, calendar));
}

bool TindrelTask::normalizeCalendarDates(const Calendar &calendar)
{
    bool changed = false;

    if (hasDeadline() && deadline()) {
        const Date stored = *deadline();
        const auto keyed = isManageBacTask() ? std::nullopt : formableDay(deadlineDayIdentifier(), calendar);
        const TindrelCalendarDay day = keyed ? keyed->day : TindrelCalendarDay::fromDate(stored, calendar);
        // A school deadline keeps its exact time; the student's own deadlines sit at the start of their day.
        const Date target = isManageBacTask() ? stored : keyed ? keyed->start : day.date(calendar).value_or(stored);
        const QString identifier = day.identifier();
        if (deadlineDayIdentifier() != identifier) {
            setDeadlineDayIdentifier(identifier);
            changed = true;
        }
        if (stored != target) {
            setDeadline(target);
            changed = true;
        }
    } else {
        if (deadline()) {
            setDeadline(std::nullopt);
            changed = true;
        }
        if (deadlineDayIdentifier()) {
            setDeadlineDayIdentifier(std::nullopt);
            changed = true;
        }
    }

    if (plannedDate()) {
        const Date stored = *plannedDate();
        const auto keyed = formableDay(plannedDayIdentifier(), calendar);
        const TindrelCalendarDay day = keyed ? keyed->day : TindrelCalendarDay::fromDate(stored, calendar);
        const Date target = keyed ? keyed->start : day.date(calendar).value_or(stored);
        const QString identifier = day.identifier();
        if (plannedDayIdentifier() != identifier) {
            setPlannedDayIdentifier(identifier);
            changed = true;
        }
        if (stored != target) {
            setPlannedDate(target);
            changed = true;
        }
    } else if (plannedDayIdentifier()) {
        setPlannedDayIdentifier(std::nullopt);
        changed = true;
    }

    return changed;
}

void TindrelTask::setCompleted(bool completed, bool fromSync)
{
    setCompletionAppliedBySync(fromSync && completed);
    if (completed != isCompleted())
        setCompletedDate(completed ? std::optional<Date>(now()) : std::nullopt);
    setIsCompleted(completed);
    if (completed) {
        for (TindrelSubtask *subtask : subtasks())
            subtask->setIsCompleted(true);
    }

    if (!tracksProgress() || !progressState().isStage())
        return;
    QList<AcademicMilestone> milestones = timeline();
    if (milestones.isEmpty())
        return;
    if (completed) {
        for (AcademicMilestone &milestone : milestones)
            milestone.isCompleted = true;
    } else if (std::all_of(milestones.cbegin(), milestones.cend(), [](const auto &m) { return m.isCompleted; })) {
        milestones.last().isCompleted = false;
    }
    setTimeline(milestones);
    synchronizeProgress(milestones);
}

double TindrelTask::progressFraction() const
{
    if (isCompleted())
        return 1.0;
    if (usesSubtasksForProgress()) {
        const QList<TindrelSubtask *> items = subtasks();
        if (!items.isEmpty()) {
            const auto done = std::count_if(items.cbegin(), items.cend(), [](const TindrelSubtask *s) {
                return s->isCompleted();
            });
            return double(done) / double(items.size());
        }
    }
    if (progressState().isStage()) {
        const QList<AcademicMilestone> milestones = timeline();
        if (milestones.isEmpty())
            return 0.0;
        const auto done = std::count_if(milestones.cbegin(), milestones.cend(), [](const auto &m) {
            return m.isCompleted;
        });
        return double(done) / double(milestones.size());
    }
    return std::clamp(percentageProgress(), 0.0, 1.0);
}

QString TindrelTask::typeTitle() const
{
    if (type() == TaskType::custom) {
        if (const auto name = TaskType::normalizedCustomName(customTypeName()))
            return *name;
    }
    return type().title();
}

bool TindrelTask::isExamPlanningTask() const
{
    return type() == TaskType::exam || type() == TaskType::revision;
}
