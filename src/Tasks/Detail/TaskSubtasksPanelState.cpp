#include "Tasks/Detail/TaskSubtasksPanelState.h"

#include "Models/ModelContext.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Detail/TaskDetailText.h"
#include "Tasks/Detail/TaskSubtasks.h"
#include "Tasks/Detail/TindrelDurationFormatter.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUuid>

TaskSubtasksPanelState::TaskSubtasksPanelState(QObject *parent) : TaskViewModel(parent) {}

std::optional<TaskSubtasks> TaskSubtasksPanelState::operations() const
{
    TaskServices *s = services();
    if (!s || !s->persistence() || !s->context() || !task())
        return std::nullopt;
    return TaskSubtasks(s->clock(), s->persistence());
}

TindrelSubtask *TaskSubtasksPanelState::find(const QString &subtaskID) const
{
    const TindrelTask *t = task();
    if (!t)
        return nullptr;
    const QUuid id(subtaskID);
    const QList<TindrelSubtask *> all = t->subtasks();
    const auto it = std::find_if(all.cbegin(), all.cend(), [&id](const TindrelSubtask *s) { return s->id() == id; });
    return it == all.cend() ? nullptr : *it;
}

QString TaskSubtasksPanelState::caption(const TindrelSubtask &subtask)
{
    QStringList parts;
    if (subtask.targetDate())
        parts.append(TindrelFormat::monthDay(*subtask.targetDate()));
    if (subtask.estimatedMinutes() > 0)
        parts.append(TindrelDurationFormatter::text(subtask.estimatedMinutes()));
    return parts.isEmpty() ? QCoreApplication::translate("Tindrel", "No target date") : parts.join(QStringLiteral(" \u00b7 "));
}

QVariantList TaskSubtasksPanelState::rows() const
{
    const TindrelTask *t = task();
    if (!t)
        return {};
    const QList<TindrelSubtask *> ordered = TaskSubtasks::ordered(*t);
    QVariantList result;
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const TindrelSubtask *s = ordered.at(i);
        result.append(QVariantMap{
            {QStringLiteral("id"), s->id().toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), s->title()},
            {QStringLiteral("completed"), s->isCompleted()},
            {QStringLiteral("caption"), caption(*s)},
            {QStringLiteral("first"), i == 0},
            {QStringLiteral("last"), i == ordered.size() - 1},
        });
    }
    return result;
}

bool TaskSubtasksPanelState::hasSubtasks() const
{
    const TindrelTask *t = task();
    return t && !t->subtasks().isEmpty();
}

QString TaskSubtasksPanelState::countText() const
{
    const TindrelTask *t = task();
    if (!t || t->subtasks().isEmpty())
        return {};
    return TaskDetailText::format("subtask_progress_format",
                                  {qlonglong(TaskSubtasks::completedCount(*t)), qlonglong(t->subtasks().size())});
}

bool TaskSubtasksPanelState::usesSubtasksForProgress() const
{
    const TindrelTask *t = task();
    return t && t->usesSubtasksForProgress();
}

void TaskSubtasksPanelState::setUsesSubtasksForProgress(bool enabled)
{
    if (const auto ops = operations(); ops && usesSubtasksForProgress() != enabled)
        ops->setUsesSubtasksForProgress(task(), enabled, *context());
}

QVariantList TaskSubtasksPanelState::estimateOptions()
{
    QVariantList list;
    for (int minutes : {0, 15, 30, 45, 60, 90, 120, 180, 240})
        list.append(QVariantMap{{QStringLiteral("minutes"), minutes}, {QStringLiteral("text"), TindrelDurationFormatter::text(minutes)}});
    return list;
}

bool TaskSubtasksPanelState::addSubtask(const QString &title)
{
    const auto ops = operations();
    return ops && ops->addSubtask(task(), title, *context());
}

void TaskSubtasksPanelState::toggle(const QString &subtaskID)
{
    if (const auto ops = operations(); ops && find(subtaskID))
        ops->toggleCompletion(task(), find(subtaskID), *context());
}

void TaskSubtasksPanelState::move(int position, int offset)
{
    if (const auto ops = operations())
        ops->move(task(), position, offset, *context());
}

void TaskSubtasksPanelState::remove(const QString &subtaskID)
{
    if (const auto ops = operations(); ops && find(subtaskID))
        ops->deleteSubtask(task(), find(subtaskID), *context());
}

QVariantMap TaskSubtasksPanelState::subtask(const QString &subtaskID) const
{
    const TindrelSubtask *s = find(subtaskID);
    if (!s)
        return {};
    return {{QStringLiteral("id"), subtaskID},
            {QStringLiteral("title"), s->title()},
            {QStringLiteral("completed"), s->isCompleted()},
            {QStringLiteral("hasTargetDate"), s->targetDate().has_value()},
            {QStringLiteral("targetDate"), s->targetDate() ? s->targetDate()->toDateTime() : QDateTime()},
            {QStringLiteral("estimatedMinutes"), qlonglong(s->estimatedMinutes())}};
}

void TaskSubtasksPanelState::saveEdit()
{
    TaskServices *s = services();
    if (s && s->persistence() && context())
        s->persistence()->saveAndSynchronize(task(), *context());
}

void TaskSubtasksPanelState::setTitle(const QString &subtaskID, const QString &title)
{
    if (TindrelSubtask *s = find(subtaskID); s && s->title() != title)
        s->setTitle(title);
}

void TaskSubtasksPanelState::setCompleted(const QString &subtaskID, bool completed)
{
    TindrelSubtask *s = find(subtaskID);
    if (!s || s->isCompleted() == completed)
        return;
    s->setIsCompleted(completed);
    saveEdit();
}

void TaskSubtasksPanelState::setHasTargetDate(const QString &subtaskID, bool enabled)
{
    const auto ops = operations();
    TindrelSubtask *s = find(subtaskID);
    if (!ops || !s || s->targetDate().has_value() == enabled)
        return;
    ops->setHasTargetDate(s, enabled);
    saveEdit();
}

void TaskSubtasksPanelState::setTargetDate(const QString &subtaskID, const QDateTime &date)
{
    TindrelSubtask *s = find(subtaskID);
    if (!s || !date.isValid())
        return;
    s->setTargetDate(Date::fromDateTime(date));
    saveEdit();
}

void TaskSubtasksPanelState::setEstimatedMinutes(const QString &subtaskID, int minutes)
{
    TindrelSubtask *s = find(subtaskID);
    if (!s || s->estimatedMinutes() == minutes)
        return;
    s->setEstimatedMinutes(minutes);
    saveEdit();
}

void TaskSubtasksPanelState::finishEditing(const QString &subtaskID)
{
    const auto ops = operations();
    if (TindrelSubtask *s = find(subtaskID); ops && s)
        ops->finishEditing(s, *context());
}

#include "moc_TaskSubtasksPanelState.cpp"
