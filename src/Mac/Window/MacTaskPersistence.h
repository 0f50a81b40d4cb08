#pragma once

#include <QtCore/QList>

class ModelContext;
class NotificationCenter;
class TindrelTask;

/**
 * The task saves of the main window: a failed save rolls the context back and posts
 * "TindrelTaskPersistence.saveFailed". Reminder scheduling and repeat-rule repair are not built
 * yet: until the scheduling services land, `synchronize`, `reconcile` and `restoreRecurrenceRules`
 * do nothing.
 */
class MacTaskPersistence
{
public:
    explicit MacTaskPersistence(NotificationCenter *center);
    virtual ~MacTaskPersistence();

    /** True when saved; otherwise rolled back and announced. */
    virtual bool save(ModelContext &context);
    /** save(), then the task's reminders again. */
    void saveAndSynchronize(TindrelTask *task, ModelContext &context);
    virtual void synchronize(TindrelTask *task);
    /** Schedules the reminders of every stored task again; `fallbackTasks` serve when the read fails. */
    virtual void reconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context);
    /** Puts a series' repeat rule back onto the occurrences a deletion cut short. */
    virtual void restoreRecurrenceRules(const QList<TindrelTask *> &tasks, ModelContext &context);

private:
    NotificationCenter *m_center;
};
