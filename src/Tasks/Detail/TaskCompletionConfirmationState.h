#pragma once

#include "Tasks/Detail/TaskViewModel.h"

#include <QtQml/qqmlregistration.h>

/**
 * The question a task list asks before it flips a task's completion. The list sets `taskID` to
 * ask; answering or dismissing sets it back to empty. The task is looked up again when the answer
 * comes, since it may have changed or gone to Recently Deleted while the question was up.
 */
class TaskCompletionConfirmationState : public TaskViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool presented READ hasTask NOTIFY changed)
    /** "Mark Complete" or "Mark Incomplete": the alert's title and its action button. */
    Q_PROPERTY(QString title READ title NOTIFY changed)
    /** The task's title, then the subtask warning when completing would tick open subtasks. */
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool showsSubtaskWarning READ showsSubtaskWarning NOTIFY changed)

public:
    explicit TaskCompletionConfirmationState(QObject *parent = nullptr);

    [[nodiscard]] bool presented() const { return hasTask(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] bool showsSubtaskWarning() const;

    /** Flips the completion of the task as it is now and saves; a task in Recently Deleted is left alone. */
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

    /** The detail screen asks the same: the title, and the warning when completing ticks open subtasks. */
    [[nodiscard]] static QString title(const TindrelTask &task);
    [[nodiscard]] static QString message(const TindrelTask &task);
    [[nodiscard]] static bool completingTicksOpenSubtasks(const TindrelTask &task);
    /** Completes or reopens and saves; false when the task is in Recently Deleted or the save failed. */
    static bool toggleCompletion(TindrelTask &task, const TaskServices &services);
};
