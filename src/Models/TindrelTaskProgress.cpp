#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"

#include "Models/TindrelCalendarDay.h"

#include <algorithm>

namespace {

/** A task's two dates and their day keys, brought into agreement in place. */
struct CalendarDates
{
    bool hasDeadline;
    /** A school task's deadline keeps its exact time. */
    bool keepsDeadlineTime;
    std::optional<Date> &deadline;
    std::optional<QString> &deadlineKey;
    std::optional<Date> &plannedDate;
    std::optional<QString> &plannedKey;
};

/** Sets `field` to `value`; whether that changed it. An equal key text still takes the day's shared buffer. */
template <typename T, typename V>
bool assign(std::optional<T> &field, V &&value)
{
    const bool differs = !(field == value);
    field = std::forward<V>(value);
    return differs;
}

bool normalize(const CalendarDates &dates, TindrelCalendarDays &days)
{
    bool changed = false;

    if (dates.hasDeadline && dates.deadline) {
        const Date stored = *dates.deadline;
        // A key that parses but names no day ("2026-02-31") is unreadable: the stored date's own day wins.
        const TindrelCalendarDays::Day *keyed =
            dates.keepsDeadlineTime || !dates.deadlineKey ? nullptr : days.existingDay(*dates.deadlineKey);
        const TindrelCalendarDays::Day &day = keyed ? *keyed : days.dayOf(stored);
        // The student's own deadlines sit at the start of their day.
        const Date target = dates.keepsDeadlineTime ? stored : day.start.value_or(stored);
        changed = assign(dates.deadlineKey, day.identifier) || changed;
        changed = assign(dates.deadline, target) || changed;
    } else {
        changed = assign(dates.deadline, std::nullopt) || changed;
        changed = assign(dates.deadlineKey, std::nullopt) || changed;
    }

    if (dates.plannedDate) {
        const Date stored = *dates.plannedDate;
        const TindrelCalendarDays::Day *keyed = dates.plannedKey ? days.existingDay(*dates.plannedKey) : nullptr;
        const TindrelCalendarDays::Day &day = keyed ? *keyed : days.dayOf(stored);
        changed = assign(dates.plannedKey, day.identifier) || changed;
        changed = assign(dates.plannedDate, day.start.value_or(stored)) || changed;
    } else {
        changed = assign(dates.plannedKey, std::nullopt) || changed;
    }

    return changed;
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
    TindrelCalendarDays days(calendar);
    return normalizeCalendarDates(days);
}

bool TindrelTask::normalizeCalendarDates(TindrelCalendarDays &days)
{
    std::optional<Date> deadline = this->deadline();
    std::optional<QString> deadlineKey = deadlineDayIdentifier();
    std::optional<Date> plannedDate = this->plannedDate();
    std::optional<QString> plannedKey = plannedDayIdentifier();
    if (!normalize({hasDeadline(), isManageBacTask(), deadline, deadlineKey, plannedDate, plannedKey}, days))
        return false;
    setDeadlineDayIdentifier(deadlineKey);
    setDeadline(deadline);
    setPlannedDayIdentifier(plannedKey);
    setPlannedDate(plannedDate);
    return true;
}

bool TindrelTask::normalizeCalendarDates(Values &values, TindrelCalendarDays &days)
{
    const bool keepsTime = ExternalTaskSource::fromRawValue(values.externalSourceRawValue) == ExternalTaskSource::manageBac;
    return normalize({values.hasDeadline, keepsTime, values.deadline, values.deadlineDayIdentifier, values.plannedDate,
                      values.plannedDayIdentifier},
                     days);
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
