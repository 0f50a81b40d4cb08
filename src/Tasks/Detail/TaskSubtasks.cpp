#include "Tasks/Detail/TaskSubtasks.h"

#include "Models/ModelContext.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <algorithm>
#include <memory>

TaskSubtasks::TaskSubtasks(Clock *clock, const TindrelTaskPersistence *persistence)
    : m_clock(clock), m_persistence(persistence)
{
}

QList<TindrelSubtask *> TaskSubtasks::ordered(const TindrelTask &task)
{
    return TindrelSubtask::inChecklistOrder(task.subtasks());
}

int TaskSubtasks::completedCount(const TindrelTask &task)
{
    const QList<TindrelSubtask *> items = task.subtasks();
    return int(std::ranges::count_if(items, [](const TindrelSubtask *item) { return item->isCompleted(); }));
}

bool TaskSubtasks::save(TindrelTask *task, ModelContext &context) const
{
    return m_persistence->saveAndSynchronize(task, context);
}

void TaskSubtasks::normalizeOrder(const QList<TindrelSubtask *> &ordered)
{
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        if (ordered.at(i)->sortOrder() != i)
            ordered.at(i)->setSortOrder(i);
    }
}

bool TaskSubtasks::addSubtask(TindrelTask *task, const QString &title, ModelContext &context) const
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        return false;
    TindrelSubtask::Init init;
    init.title = trimmed;
    init.sortOrder = task->subtasks().size();
    init.createdDate = m_clock->now();
    init.task = task;
    context.insert(std::make_unique<TindrelSubtask>(init));
    return save(task, context);
}

bool TaskSubtasks::toggleCompletion(TindrelTask *task, TindrelSubtask *subtask, ModelContext &context) const
{
    subtask->setIsCompleted(!subtask->isCompleted());
    const qsizetype total = task->subtasks().size();
    if (task->usesSubtasksForProgress() && total > 0)
        task->setPercentageProgress(double(completedCount(*task)) / double(total));
    return save(task, context);
}

bool TaskSubtasks::setUsesSubtasksForProgress(TindrelTask *task, bool enabled, ModelContext &context) const
{
    task->setUsesSubtasksForProgress(enabled);
    return save(task, context);
}

bool TaskSubtasks::move(TindrelTask *task, int position, int offset, ModelContext &context) const
{
    QList<TindrelSubtask *> items = ordered(*task);
    const int target = position + offset;
    if (position < 0 || position >= items.size() || target < 0 || target >= items.size())
        return false;
    items.swapItemsAt(position, target);
    normalizeOrder(items);
    return save(task, context);
}

bool TaskSubtasks::deleteSubtask(TindrelTask *task, TindrelSubtask *subtask, ModelContext &context) const
{
    context.remove(subtask);
    normalizeOrder(ordered(*task));
    return save(task, context);
}

void TaskSubtasks::setHasTargetDate(TindrelSubtask *subtask, bool enabled) const
{
    subtask->setTargetDate(enabled ? std::optional<Date>(subtask->targetDate().value_or(m_clock->now())) : std::nullopt);
}

bool TaskSubtasks::finishEditing(TindrelSubtask *subtask, ModelContext &context) const
{
    const QString trimmed = subtask->title().trimmed();
    if (trimmed != subtask->title())
        subtask->setTitle(trimmed);
    return save(subtask->task(), context);
}
