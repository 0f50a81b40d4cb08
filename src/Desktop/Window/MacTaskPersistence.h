#pragma once

#include "Platform/Calendar.h"

#include <QtCore/QList>

#include <functional>

class ModelContext;
class TindrelTask;
class TindrelTaskOperations;
class TindrelTaskPersistence;

/**
 * The task saves the main window makes: through the task persistence (a failed save rolls the
 * context back and announces "TindrelTaskPersistence.saveFailed"), with the series repair of the
 * task operations for a restored deletion.
 */
class MacTaskPersistence
{
public:
    /**
     * `operations` may be null: restored occurrences then keep the rule they have. `calendar` gives
     * the user's calendar as it is now, for tasks decoded from an undo.
     */
    MacTaskPersistence(const TindrelTaskPersistence *persistence, const TindrelTaskOperations *operations,
                       std::function<Calendar()> calendar);

    [[nodiscard]] Calendar calendar() const { return m_calendar(); }

    /** True when saved; otherwise rolled back and announced. */
    bool save(ModelContext &context) const;
    /** save(), then the task's reminders again. */
    void saveAndSynchronize(TindrelTask *task, ModelContext &context) const;
    /** Schedules the reminders of every stored task again; `fallbackTasks` serve when the read fails. */
    void reconcile(const QList<TindrelTask *> &fallbackTasks, ModelContext &context) const;
    /** Puts a series' repeat rule back onto the occurrences a deletion cut short; does not save. */
    void restoreRecurrenceRules(const QList<TindrelTask *> &tasks, ModelContext &context) const;

private:
    const TindrelTaskPersistence *m_persistence;
    const TindrelTaskOperations *m_operations;
    std::function<Calendar()> m_calendar;
};
