#pragma once

#include "Platform/Calendar.h"
#include "Platform/Clock.h"

#include <QtCore/QList>

#include <functional>
#include <optional>

class ModelContext;
class TindrelTask;
struct TaskRecurrenceRule;

/**
 * The operations on repeating series, whose every occurrence is a stored task of its own tied to
 * the others by a series identifier, a sequence number and its copy of the rule. Only the rolling
 * extension saves; the other operations change records of the caller's context.
 */
class RecurringTaskEngine
{
public:
    /** Matching days per materialisation or extension. */
    static constexpr qint64 maximumCount = 500;
    /** Days after the present moment that endless series are kept made up to. */
    static constexpr int horizonDays = 90;

    /** How an extension is saved; without one, the context saves itself. */
    using Save = std::function<bool(ModelContext &)>;

    RecurringTaskEngine(Clock *clock, std::function<Calendar()> calendar, Save save);
    /**
     * Saving through `saves`, any object with `bool save(ModelContext &) const`: the task saves,
     * which live a floor above this one and are named only by the caller.
     */
    template <class Saves>
    RecurringTaskEngine(Clock *clock, std::function<Calendar()> calendar, const Saves *saves)
        : RecurringTaskEngine(clock, std::move(calendar),
                              saves ? Save([saves](ModelContext &context) { return saves->save(context); }) : Save())
    {
    }

    /** The task first, then the occurrences it inserted, in date order; the task alone without rule, series or deadline. */
    QList<TindrelTask *> materializeSeries(TindrelTask *task, ModelContext &context) const;
    /**
     * Extends every endless series of the store to 90 days after `now` and saves. The series are
     * read from `context`, never from `tasks`, which may predate an earlier extension; a context
     * that cannot be read extends nothing. True when it inserted occurrences and the save succeeded.
     */
    bool ensureRollingSeries(const QList<TindrelTask *> &tasks, ModelContext &context, Date now) const;
    /**
     * Gives the occurrences from `occurrence` on a new series identifier, numbered from 0 in
     * deadline order, and ends the earlier part's rule before them.
     */
    void splitFutureSeries(const QList<TindrelTask *> &tasks, const TindrelTask *occurrence) const;
    /** Ends the rule of the occurrences before `occurrence` on the latest of their deadlines. */
    void truncateSeries(const TindrelTask *occurrence, const QList<TindrelTask *> &tasks) const;
    /** Adds the occurrence's day key to the exclusions of every given task's rule. */
    void excludeOccurrence(const TindrelTask *occurrence, const QList<TindrelTask *> &tasks) const;
    /** Copies `source`'s rule onto every given task. */
    void restoreSeriesRule(const TindrelTask *source, const QList<TindrelTask *> &tasks) const;

private:
    [[nodiscard]] std::unique_ptr<TindrelTask> copy(const TindrelTask &templateTask, Date date, const QUuid &seriesID,
                                                    qint64 sequence, const TaskRecurrenceRule &rule) const;
    [[nodiscard]] static std::optional<Date> shiftedPlannedDate(const TindrelTask &templateTask, Date occurrenceDate);

    Clock *m_clock;
    std::function<Calendar()> m_calendar;
    Save m_save;
};
