#include "Tasks/Detail/TaskCompletionConfirmationState.h"

#include "Models/ModelContext.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

TaskCompletionConfirmationState::TaskCompletionConfirmationState(QObject *parent) : TaskViewModel(parent) {}

QString TaskCompletionConfirmationState::title(const TindrelTask &task)
{
    return task.isCompleted() ? QCoreApplication::translate("Tindrel", "Mark Incomplete")
                              : QCoreApplication::translate("Tindrel", "Mark Complete");
}

bool TaskCompletionConfirmationState::completingTicksOpenSubtasks(const TindrelTask &task)
{
    if (task.isCompleted())
        return false;
    const QList<TindrelSubtask *> subtasks = task.subtasks();
    return std::any_of(subtasks.cbegin(), subtasks.cend(), [](const TindrelSubtask *s) { return !s->isCompleted(); });
}

QString TaskCompletionConfirmationState::message(const TindrelTask &task)
{
    if (!completingTicksOpenSubtasks(task))
        return task.title();
    return task.title() + QLatin1Char('\n')
         + QCoreApplication::translate("Tindrel", "Completing this task will also mark every subtask as complete.");
}

bool TaskCompletionConfirmationState::toggleCompletion(TindrelTask &task, const TaskServices &services)
{
    if (task.isDeleted() || !services.persistence() || !services.context())
        return false;
    task.setCompleted(!task.isCompleted(), false);
    return services.persistence()->saveAndSynchronize(&task, *services.context());
}

QString TaskCompletionConfirmationState::title() const
{
    const TindrelTask *shown = task();
    return shown ? title(*shown) : QCoreApplication::translate("Tindrel", "Mark Complete");
}

QString TaskCompletionConfirmationState::message() const
{
    const TindrelTask *shown = task();
    return shown ? message(*shown) : QString();
}

bool TaskCompletionConfirmationState::showsSubtaskWarning() const
{
    const TindrelTask *shown = task();
    return shown && completingTicksOpenSubtasks(*shown);
}

void TaskCompletionConfirmationState::confirm()
{
    TindrelTask *shown = task();
    if (shown && services())
        toggleCompletion(*shown, *services());
    setTaskID({});
}

void TaskCompletionConfirmationState::cancel()
{
    setTaskID({});
}

#include "moc_TaskCompletionConfirmationState.cpp"
