#pragma once

#include "Platform/Calendar.h"
#include "Recurrence/RecurrenceEditScope.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <functional>
#include <optional>

class ModelContext;
class RecurringTaskEngine;
class TindrelTask;
class TindrelTaskPersistence;
struct TaskDraft;

/**
 * Writes an edit onto a task and, for a repeating task, onto the occurrences the scope covers, in
 * one save. The edit state is only read, so after a failed save it still holds every change.
 */
class TaskEditSaver
{
public:
    enum class Outcome { notAllowed, saved, failed };

    /** `markManual` records a hand-picked priority; it may be empty while nothing needs it. */
    TaskEditSaver(std::function<Calendar()> calendar, const TindrelTaskPersistence *persistence,
                  const RecurringTaskEngine *series, std::function<void(const QUuid &)> markManual = {});

    /** A failed save has been rolled back and announced by the task persistence. */
    Outcome save(const TaskDraft &state, TindrelTask *task, RecurrenceEditScope scope, ModelContext &context) const;

    /** The tasks an edit of `scope` changes, in creation order; the task alone outside a series. */
    [[nodiscard]] static QList<TindrelTask *> seriesTargets(TindrelTask *task, RecurrenceEditScope scope,
                                                             const QList<TindrelTask *> &allTasks);
    /**
     * `date` moved as the edited deadline moved from `before` to `after`: by the same number of
     * calendar days and the same change of wall-clock time, so a daylight-saving change on the way
     * keeps every occurrence on its day.
     */
    [[nodiscard]] static Date shifted(Date date, Date before, Date after, const Calendar &calendar);

private:
    void applyChanges(const TaskDraft &state, const TindrelTask *edited, TindrelTask *target,
                      std::optional<Date> deadline, bool preservesProgress, const Calendar &calendar) const;

    std::function<Calendar()> m_calendar;
    const TindrelTaskPersistence *m_persistence;
    const RecurringTaskEngine *m_series;
    std::function<void(const QUuid &)> m_markManual;
};
