#pragma once

#include "Models/StoreError.h"
#include "Models/TaskReminder.h"

#include <QtCore/QHash>

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class ModelContext;
class NotificationCenter;
class TaskReminderScheduler;
class TindrelTask;

/**
 * The one way screens commit task changes and keep reminders in step: a save that rolls the
 * context back and announces "TindrelTaskPersistence.saveFailed" when it fails, a save followed by
 * one task's reminder synchronisation, and the reconciliation of all reminders (48 requests at
 * most). Reminder work is queued on the scheduler and never waited for.
 */
class TindrelTaskPersistence
{
public:
    static constexpr int reminderRequestLimit = 48;

    /** `scheduler` may be null (no reminders in this process); failures are posted on `center`. */
    TindrelTaskPersistence(TaskReminderScheduler *scheduler, NotificationCenter *center);

    /** Saves; on failure rolls back, posts the failure with "message" and returns false. */
    bool save(ModelContext &context) const;
    /** The body of save(): runs `save`, and on failure `rollback` and the announcement. */
    bool commit(const std::function<StoreResult<void>()> &save, const std::function<void()> &rollback) const;
    /** save(); only when it succeeded, reschedules the task's reminders. False when the save failed. */
    bool saveAndSynchronize(TindrelTask *task, ModelContext &context) const;
    /** Rebuilds the pending reminder requests from these tasks. */
    void reconcile(const QList<TindrelTask *> &tasks) const;
    /** Rebuilds them from every task of the context, or from `fallbackTasks` when it cannot be read. */
    void reconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context) const;
    /** save(); only when it succeeded, reconcile(fallbackTasks, context). */
    void saveAndReconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context) const;

    /**
     * One snapshot per task, in order. Reminder data is decoded once per distinct content and the
     * decoded lists of the last rebuild are reused, since a rebuild runs on every dashboard activation.
     */
    [[nodiscard]] QList<TaskReminderTaskSnapshot> snapshots(const QList<TindrelTask *> &tasks) const;

    [[nodiscard]] TaskReminderScheduler *scheduler() const { return m_scheduler; }
    [[nodiscard]] NotificationCenter *notificationCenter() const { return m_center; }

private:
    TaskReminderScheduler *m_scheduler;
    mutable QHash<QByteArray, QList<TaskReminder>> m_decodedReminders;
    NotificationCenter *m_center;
};
