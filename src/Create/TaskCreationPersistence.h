#pragma once

#include "Models/TaskReminder.h"
#include "Tasks/Services/SmartPriorityMarking.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

class ModelContext;
class RecurringTaskEngine;
class TindrelTaskPersistence;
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

/** Task creation over the scheduling services: the task persistence and the series engine. */
class SchedulingTaskPersistence final : public TaskCreationPersistence
{
public:
    SchedulingTaskPersistence(const TindrelTaskPersistence &persistence, const RecurringTaskEngine &series)
        : m_persistence(persistence), m_series(series)
    {
    }

    bool save(ModelContext &context) override;
    void reportSaveFailure(const QString &message) override;
    QList<TindrelTask *> materializeSeries(TindrelTask &task, ModelContext &context) override;
    void reconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context) override;
    void synchronize(const TaskReminderTaskSnapshot &snapshot) override;

private:
    const TindrelTaskPersistence &m_persistence;
    const RecurringTaskEngine &m_series;
};
