#include "Recurrence/RecurringTaskEngine.h"

#include "Models/ModelContext.h"
#include "Models/TindrelCalendarDay.h"
#include "Models/TindrelTask.h"

#include <QtCore/QHash>

#include <algorithm>

RecurringTaskEngine::RecurringTaskEngine(Clock *clock, std::function<Calendar()> calendar,
                                         Save save)
    : m_clock(clock), m_calendar(std::move(calendar)), m_save(std::move(save))
{
}

std::unique_ptr<TindrelTask> RecurringTaskEngine::copy(const TindrelTask &t, Date date, const QUuid &seriesID,
                                                       qint64 sequence, const TaskRecurrenceRule &rule) const
{
    const ProgressState progress = t.progressState().isStage() ? ProgressState::stage(t.type().defaultStage())
                                                               : ProgressState::percentage(0);
    auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), t.title(), t.subject(), t.type(), date, true,
                                              t.tracksProgress(), progress, t.notes(), m_clock->now(), false,
                                              std::nullopt, t.importance(), shiftedPlannedDate(t, date), m_calendar());
    task->setRecurrenceRule(rule);
    task->setCustomTypeName(t.customTypeName());
    task->setDetail(t.detail());
    task->setRecurrenceSeriesID(seriesID);
    task->setRecurrenceSequence(sequence);
    task->setRecurrenceOccurrenceDate(date);
    QList<TaskReminder> relative;
    for (const TaskReminder &reminder : t.reminders()) {
        if (reminder.isRelativeToDeadline())
            relative.append(reminder);
    }
    task->setReminders(relative);
    task->setCourseID(t.courseID());
    task->setUnitID(t.unitID());
    return task;
}

std::optional<Date> RecurringTaskEngine::shiftedPlannedDate(const TindrelTask &t, Date occurrenceDate)
{
    if (!t.plannedDate() || !t.deadline())
        return std::nullopt;
    return occurrenceDate.addingSeconds(t.plannedDate()->secondsSince(*t.deadline()));
}

QList<TindrelTask *> RecurringTaskEngine::materializeSeries(TindrelTask *task, ModelContext &context) const
{
    QList<TindrelTask *> result{task};
    const auto rule = task->recurrenceRule();
    if (!rule || !task->recurrenceSeriesID() || !task->deadline())
        return result;
    const QList<Date> dates = rule->occurrenceDates(*task->deadline(), m_calendar(), maximumCount);
    task->setRecurrenceSequence(0);
    task->setRecurrenceOccurrenceDate(task->deadline());
    for (qsizetype k = 1; k < dates.size(); ++k)
        result.append(context.insert(copy(*task, dates.at(k), *task->recurrenceSeriesID(), k, *rule)));
    return result;
}

bool RecurringTaskEngine::ensureRollingSeries(const QList<TindrelTask *> &tasks, ModelContext &context, Date now) const
{
    // The context holds every occurrence inserted by an earlier extension, saved or not; a list
    // the caller took before that extension would make the same days again.
    auto stored = context.fetch<TindrelTask>();
    if (!stored)
        return false; // nothing is extended from a store that does not read whole
    const QList<TindrelTask *> all = *stored;
    Q_UNUSED(tasks)

    QHash<QUuid, QList<TindrelTask *>> groups;
    QList<QUuid> order;
    for (TindrelTask *task : all) {
        const auto series = task->recurrenceSeriesID();
        if (!series)
            continue;
        const auto rule = task->recurrenceRule();
        if (!rule || rule->end.kind() != RecurrenceEnd::never)
            continue;
        auto &members = groups[*series];
        if (members.isEmpty())
            order.append(*series);
        members.append(task);
    }

    const Calendar calendar = m_calendar();
    const Date horizon = calendar.adding(Calendar::Unit::Day, horizonDays, now);
    bool inserted = false;
    for (const QUuid &series : std::as_const(order)) {
        const QList<TindrelTask *> &members = groups.value(series);
        TindrelTask *templateTask = nullptr;
        TindrelTask *last = nullptr;
        for (TindrelTask *member : members) {
            if (!last || member->recurrenceSequence() > last->recurrenceSequence())
                last = member;
            if (!member->isDeleted() && (!templateTask || member->recurrenceSequence() > templateTask->recurrenceSequence()))
                templateTask = member;
        }
        if (!templateTask || !last->deadline() || !last->recurrenceSeriesID())
            continue;
        const auto rule = templateTask->recurrenceRule();
        if (!rule || !(*last->deadline() < horizon))
            continue;
        const QList<Date> dates = rule->occurrenceDates(*last->deadline(), calendar, maximumCount, horizon);
        for (qsizetype k = 1; k < dates.size(); ++k) {
            context.insert(copy(*templateTask, dates.at(k), *last->recurrenceSeriesID(), last->recurrenceSequence() + k, *rule));
            inserted = true;
        }
    }
    if (!inserted)
        return false;
    return m_save ? m_save(context) : bool(context.save());
}

void RecurringTaskEngine::splitFutureSeries(const QList<TindrelTask *> &tasks, const TindrelTask *occurrence) const
{
    const qint64 from = occurrence->recurrenceSequence();
    QList<TindrelTask *> future;
    for (TindrelTask *task : tasks) {
        if (task->recurrenceSequence() >= from)
            future.append(task);
    }
    std::stable_sort(future.begin(), future.end(), [](const TindrelTask *a, const TindrelTask *b) {
        if (!a->deadline() || !b->deadline())
            return a->deadline().has_value() && !b->deadline().has_value();
        return *a->deadline() < *b->deadline();
    });
    if (future.isEmpty())
        return;
    // The earlier part must stop before the split-off part, or the next rolling extension makes its
    // occurrences again on the days the new series holds.
    truncateSeries(occurrence, tasks);
    const QUuid series = QUuid::createUuid();
    for (qsizetype i = 0; i < future.size(); ++i) {
        future.at(i)->setRecurrenceSeriesID(series);
        future.at(i)->setRecurrenceSequence(i);
    }
}

void RecurringTaskEngine::truncateSeries(const TindrelTask *occurrence, const QList<TindrelTask *> &tasks) const
{
    const qint64 before = occurrence->recurrenceSequence();
    QList<TindrelTask *> earlier;
    std::optional<Date> lastDate;
    for (TindrelTask *task : tasks) {
        if (task->recurrenceSequence() >= before)
            continue;
        earlier.append(task);
        if (task->deadline() && (!lastDate || *task->deadline() > *lastDate))
            lastDate = task->deadline();
    }
    if (!lastDate)
        return;
    for (TindrelTask *task : std::as_const(earlier)) {
        auto rule = task->recurrenceRule();
        if (!rule)
            continue;
        rule->end = RecurrenceEnd::makeOnDate(*lastDate);
        task->setRecurrenceRule(rule);
    }
}

void RecurringTaskEngine::excludeOccurrence(const TindrelTask *occurrence, const QList<TindrelTask *> &tasks) const
{
    if (!occurrence->deadline())
        return;
    const QString key = occurrence->deadlineDayIdentifier().value_or(
        TindrelCalendarDay::fromDate(*occurrence->deadline(), m_calendar()).identifier());
    for (TindrelTask *task : tasks) {
        auto rule = task->recurrenceRule();
        if (!rule)
            continue;
        if (!rule->excludedDayIdentifiers)
            rule->excludedDayIdentifiers = QSet<QString>();
        rule->excludedDayIdentifiers->insert(key);
        task->setRecurrenceRule(rule);
    }
}

void RecurringTaskEngine::restoreSeriesRule(const TindrelTask *source, const QList<TindrelTask *> &tasks) const
{
    const auto rule = source->recurrenceRule();
    if (!rule)
        return;
    for (TindrelTask *task : tasks)
        task->setRecurrenceRule(rule);
}
