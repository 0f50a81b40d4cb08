#pragma once

#include "Models/TaskReminder.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

class ModelContext;
class NotificationCenter;
class TindrelTask;

/**
 * What task creation asks of the scheduling services when it saves: the save with its rollback,
 * the expansion of a repeating task into its series and the reminder upkeep afterwards.
 */
class TaskCreationPersistence
{
public:
    virtual ~TaskCreationPersistence() = default;

    /**
     * Saves the context and returns true; when saving fails, rolls the context back, posts
     * "TindrelTaskPersistence.saveFailed" with the error text under "message" and returns false.
     */
    virtual bool save(ModelContext &context) = 0;
    /** Posts "TindrelTaskPersistence.saveFailed" for a save given up before it started (its data could not be read). */
    virtual void reportSaveFailure(const QString &message) = 0;
    /** The task followed by the further occurrences of its series, inserted into the context; not saved. */
    virtual QList<TindrelTask *> materializeSeries(TindrelTask &task, ModelContext &context) = 0;
    /** Reconciles the notifications of every stored task (of `fallbackTasks` when the store cannot be read); returns at once. */
    virtual void reconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context) = 0;
    /** Replaces the pending notifications of one task by those of its reminders; returns at once. */
    virtual void synchronize(const TaskReminderTaskSnapshot &snapshot) = 0;
};

/** Records a task as prioritised by hand, so automatic priority leaves it alone. */
class SmartPriorityMarking
{
public:
    virtual ~SmartPriorityMarking() = default;
    virtual void markManual(const QUuid &taskID) = 0;
};

/**
 * The save of the store itself, until the scheduling services provide the series engine and the
 * reminder queue: a repeating task is saved as its first occurrence and reminders are not scheduled.
 */
class ContextTaskPersistence final : public TaskCreationPersistence
{
public:
    explicit ContextTaskPersistence(NotificationCenter &center) : m_center(center) {}

    bool save(ModelContext &context) override;
    void reportSaveFailure(const QString &message) override;
    QList<TindrelTask *> materializeSeries(TindrelTask &task, ModelContext &context) override;
    void reconcile(const QList<TindrelTask *> &, ModelContext &) override {}
    void synchronize(const TaskReminderTaskSnapshot &) override {}

private:
    NotificationCenter &m_center;
};

/** Until smart priority exists every task is prioritised by hand, so there is nothing to record. */
class NoSmartPriority final : public SmartPriorityMarking
{
public:
    void markManual(const QUuid &) override {}
};
