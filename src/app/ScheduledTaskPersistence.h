#pragma once

#include "Mac/Window/MacTaskPersistence.h"

class TindrelTaskOperations;
class TindrelTaskPersistence;

/** The main window's task saves through the scheduling services: reminders follow every save. */
class ScheduledTaskPersistence final : public MacTaskPersistence
{
public:
    ScheduledTaskPersistence(NotificationCenter *center, const TindrelTaskPersistence *persistence,
                             const TindrelTaskOperations *operations);

    bool save(ModelContext &context) override;
    void synchronize(TindrelTask *task) override;
    void reconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context) override;
    void restoreRecurrenceRules(const QList<TindrelTask *> &tasks, ModelContext &context) override;

private:
    const TindrelTaskPersistence *m_persistence;
    const TindrelTaskOperations *m_operations;
};
