#include "TaskEditSaver.h"

#include "Tasks/Edit/TaskDraft.h"

#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <algorithm>

TaskEditSaver::TaskEditSaver(std::function<Calendar()> calendar, const TindrelTaskPersistence *persistence,
                             const RecurringTaskEngine *series, std::function<void(const QUuid &)> markManual)
    : m_calendar(std::move(calendar)), m_persistence(persistence), m_series(series), m_markManual(std::move(markManual))
{
}

QList<TindrelTask *> TaskEditSaver::seriesTargets(TindrelTask *task, RecurrenceEditScope scope,
                                                  const QList<TindrelTask *> &allTasks)
{
    const std::optional<QUuid> seriesID = task->recurrenceSeriesID();
    if (!seriesID || scope == RecurrenceEditScope::thisOccurrence)
        return {task};
    QList<TindrelTask *> targets;
    for (TindrelTask *member : allTasks) {
        if (member->recurrenceSeriesID() != seriesID)
            continue;
        if (scope == RecurrenceEditScope::thisAndFuture && member->recurrenceSequence() < task->recurrenceSequence())
            continue;
        targets.append(member);
    }
    if (!targets.contains(task))
        targets.prepend(task);
    return targets;
}

Date TaskEditSaver::shifted(Date date, Date before, Date after, const Calendar &calendar)
{
    const int days = calendar.daysBetween(before, after);
    const DateComponents from = calendar.components(before);
    const DateComponents to = calendar.components(after);
    const int seconds = (to.hour - from.hour) * 3600 + (to.minute - from.minute) * 60 + (to.second - from.second);
    DateComponents moved = calendar.components(date);
    moved.day += days;
    moved.second += seconds;
    return calendar.dateLenient(moved);
}

TaskEditSaver::Outcome TaskEditSaver::save(const TaskDraft &state, TindrelTask *task, RecurrenceEditScope scope,
                                           ModelContext &context) const
{
    if (!state.canSave())
        return Outcome::notAllowed;
    const Calendar calendar = m_calendar();
    const std::optional<Date> deadlineBefore = task->deadline();

    QList<TindrelTask *> allTasks = context.fetch<TindrelTask>().valueOr(QList<TindrelTask *>{task});
    std::stable_sort(allTasks.begin(), allTasks.end(),
                     [](const TindrelTask *a, const TindrelTask *b) { return a->createdDate() < b->createdDate(); });
    const QList<TindrelTask *> targets = seriesTargets(task, scope, allTasks);

    // Given the whole series, the split also ends the earlier part's rule before the edited
    // occurrence, so a rolling extension cannot make the split-off days again.
    if (scope == RecurrenceEditScope::thisAndFuture && task->recurrenceSeriesID())
        m_series->splitFutureSeries(seriesTargets(task, RecurrenceEditScope::entireSeries, allTasks), task);

    const std::optional<Date> editedDeadline = state.hasDeadline ? std::optional<Date>(state.deadline) : std::nullopt;
    applyChanges(state, task, task, editedDeadline, false, calendar);
    for (TindrelTask *target : targets) {
        if (target->id() == task->id())
            continue;
        std::optional<Date> deadline;
        if (state.hasDeadline && target->deadline())
            deadline = shifted(*target->deadline(), deadlineBefore.value_or(state.deadline), state.deadline, calendar);
        applyChanges(state, task, target, deadline, true, calendar);
    }

    QList<TindrelTask *> created;
    if (!task->isRecurring() && state.recurrenceRule) {
        task->setRecurrenceRule(state.recurrenceRule);
        task->setRecurrenceSeriesID(QUuid::createUuid());
        task->setRecurrenceOccurrenceDate(task->deadline());
        created = m_series->materializeSeries(task, context);
    }

    if (!m_persistence->save(context))
        return Outcome::failed;
    if (state.priorityWasSelected && m_markManual) {
        m_markManual(task->id());
        for (const TindrelTask *target : targets)
            m_markManual(target->id());
        for (const TindrelTask *made : created)
            m_markManual(made->id());
    }
    m_persistence->reconcile(allTasks + created, context);
    return Outcome::saved;
}

void TaskEditSaver::applyChanges(const TaskDraft &state, const TindrelTask *edited, TindrelTask *target,
                                 std::optional<Date> deadline, bool preservesProgress, const Calendar &calendar) const
{
    const TaskType typeBefore = target->type();
    const bool wasStageTracked = target->progressState().isStage();
    const QString stageBefore = target->stageName();
    const bool wasCompleted = target->isCompleted();
    const bool isEdited = target->id() == edited->id();

    target->setTitle(state.title.trimmed());
    target->setSubject(state.selectedSubject);
    target->setCourseID(state.selectedCourseID);
    target->setUnitID(state.selectedUnitID);
    target->setType(state.selectedType);
    target->setCustomTypeName(state.selectedType == TaskType::custom
                                  ? TaskType::normalizedCustomName(state.customTypeName)
                                  : std::nullopt);
    target->setDeadline(deadline, state.hasDeadline, calendar);
    std::optional<Date> planned;
    if (isEdited) {
        if (state.hasPlannedDate)
            planned = state.plannedDate;
    } else if (state.hasPlannedDate && deadline) {
        planned = deadline->addingSeconds(state.plannedDate.secondsSince(state.deadline));
    }
    target->setPlannedDate(planned, calendar);
    // The form picks days: a student's deadline and plan are stored at their day's start here, as
    // quick entry and proposals store theirs, not left at the time of editing for the next start
    // to move. A school task's deadline keeps its time.
    target->normalizeCalendarDates(calendar);
    if (target->isRecurring())
        target->setRecurrenceOccurrenceDate(target->deadline());
    if (state.priorityWasSelected)
        target->setPriority(state.priority);
    target->setEstimatedMinutes(state.estimatedMinutes);
    target->setTopicIDs(QList<QUuid>(state.selectedTopicIDs.begin(), state.selectedTopicIDs.end()));
    target->setExamScope(state.examScope.trimmed());
    target->setTargetScore(state.targetScore);
    target->setPastPaperTarget(state.pastPaperTarget);
    target->setPastPapersCompleted(std::min(state.pastPapersCompleted, state.pastPaperTarget));
    target->setTracksProgress(state.tracksProgress);
    const QString stage = state.stageName.isEmpty() ? state.selectedType.defaultStage() : state.stageName;
    if (!preservesProgress) {
        target->setProgressState(state.progressKind == ProgressKind::stage ? ProgressState::stage(stage)
                                                                          : ProgressState::percentage(state.percentageProgress));
    }
    target->setNotes(state.notes.trimmed());
    target->setDetail(state.detail.trimmed());

    QList<TaskReminder> reminders;
    for (const TaskReminder &reminder : state.reminders) {
        if (preservesProgress && !reminder.isRelativeToDeadline())
            continue;
        if (!state.hasDeadline && reminder.isRelativeToDeadline())
            continue;
        reminders.append(reminder);
    }
    target->replaceReminders(reminders);

    if (preservesProgress)
        return;
    if (state.tracksProgress && state.progressKind == ProgressKind::stage) {
        if (wasStageTracked && state.selectedType == typeBefore) {
            target->ensureTimeline();
            if (wasCompleted && stage == stageBefore) {
                target->setCompleted(true, false);
                target->clampTimelineDatesToDeadline();
                return;
            }
        } else {
            target->rebuildTimeline(false);
        }
        target->setCurrentStage(stage);
        target->clampTimelineDatesToDeadline();
    } else {
        target->setTimelineData(std::nullopt);
    }
}
