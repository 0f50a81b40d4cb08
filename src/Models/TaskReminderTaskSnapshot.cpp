#include "Models/TaskReminder.h"

#include "Models/TindrelTask.h"

TaskReminderTaskSnapshot TaskReminderTaskSnapshot::fromTask(const TindrelTask &task)
{
    TaskReminderTaskSnapshot snapshot;
    snapshot.id = task.id();
    snapshot.title = task.title();
    snapshot.subject = task.subject();
    snapshot.deadline = task.deadline();
    snapshot.hasDeadline = task.hasDeadline();
    snapshot.isCompleted = task.isCompleted() || task.isArchived() || task.isDeleted();
    snapshot.reminders = task.reminders();
    return snapshot;
}
