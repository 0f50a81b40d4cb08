#include "Tasks/Scheduling/TindrelTaskOperations.h"

#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Reminders/TaskReminderScheduler.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QSet>

#include <algorithm>

TindrelTaskOperations::TindrelTaskOperations(Clock *clock, const TindrelTaskPersistence *persistence,
                                             const RecurringTaskEngine *engine,
                                             const AutomaticTaskBackup *automaticBackup)
    : m_clock(clock), m_persistence(persistence), m_engine(engine), m_automaticBackup(automaticBackup)
{
}

QList<TindrelTask *> TindrelTaskOperations::seriesMembers(const TindrelTask *task, const QList<TindrelTask *> &allTasks)
{
    QList<TindrelTask *> members;
    const auto series = task->recurrenceSeriesID();
    if (!series)
        return members;
    for (TindrelTask *candidate : allTasks) {
        if (candidate->recurrenceSeriesID() == series)
            members.append(candidate);
    }
    return members;
}

QList<TindrelTask *> TindrelTaskOperations::deletionTargets(TindrelTask *task, RecurrenceEditScope scope,
                                                            const QList<TindrelTask *> &allTasks)
{
    if (!task->recurrenceSeriesID() || scope == RecurrenceEditScope::thisOccurrence)
        return {task};
    const QList<TindrelTask *> series = seriesMembers(task, allTasks);
    if (scope == RecurrenceEditScope::entireSeries)
        return series;
    QList<TindrelTask *> future;
    for (TindrelTask *member : series) {
        if (member->recurrenceSequence() >= task->recurrenceSequence())
            future.append(member);
    }
    return future;
}

QList<TindrelTask *> TindrelTaskOperations::targets(const QList<TindrelTask *> &chosen, RecurrenceEditScope scope,
                                                    const QList<TindrelTask *> &allTasks)
{
    QList<TindrelTask *> result;
    QSet<QUuid> seen;
    for (TindrelTask *task : chosen) {
        for (TindrelTask *target : deletionTargets(task, scope, allTasks)) {
            if (!seen.contains(target->id())) {
                seen.insert(target->id());
                result.append(target);
            }
        }
    }
    return result;
}

void TindrelTaskOperations::removeReminders(const QList<QUuid> &taskIDs) const
{
    if (TaskReminderScheduler *scheduler = m_persistence->scheduler())
        scheduler->removeRequests(taskIDs);
}

void TindrelTaskOperations::deleteTasks(const QList<TindrelTask *> &chosen, RecurrenceEditScope scope,
                                        const QList<TindrelTask *> &allTasks, ModelContext &context,
                                        TindrelStore *store) const
{
    const QList<TindrelTask *> covered = targets(chosen, scope, allTasks);
    if (covered.isEmpty())
        return;
    m_automaticBackup->save(allTasks, {}, {}, {}, {});
    const auto undo = TaskBackupCodec::json(covered, {}, {}, {}, {}, m_clock->now());

    if (scope == RecurrenceEditScope::thisAndFuture) {
        QList<TindrelTask *> ordered = chosen;
        std::stable_sort(ordered.begin(), ordered.end(), [](const TindrelTask *a, const TindrelTask *b) {
            return a->recurrenceSequence() < b->recurrenceSequence();
        });
        QSet<QUuid> handled;
        for (const TindrelTask *task : std::as_const(ordered)) {
            const auto series = task->recurrenceSeriesID();
            if (!series || handled.contains(*series))
                continue;
            handled.insert(*series);
            m_engine->truncateSeries(task, seriesMembers(task, allTasks));
        }
    }

    QList<QUuid> ids;
    ids.reserve(covered.size());
    const Date now = m_clock->now();
    for (TindrelTask *task : covered) {
        ids.append(task->id());
        task->setDeletedDate(now);
    }
    if (!m_persistence->save(context))
        return;
    if (undo && store)
        store->stageDeletedTasks(*undo, covered.size());
    removeReminders(ids);
}

void TindrelTaskOperations::restoreFromRecentlyDeleted(const QList<TindrelTask *> &tasks, ModelContext &context) const
{
    for (TindrelTask *task : tasks)
        task->setDeletedDate(std::nullopt);
    restoreRecurrenceRules(tasks, context);
    if (m_persistence->save(context))
        m_persistence->reconcile(tasks, context);
}

void TindrelTaskOperations::permanentlyDelete(const QList<TindrelTask *> &tasks, const QList<TindrelTask *> &allTasks,
                                              ModelContext &context) const
{
    QList<QUuid> ids;
    ids.reserve(tasks.size());
    for (const TindrelTask *task : tasks)
        ids.append(task->id());
    for (TindrelTask *task : tasks) {
        if (task->recurrenceSeriesID())
            m_engine->excludeOccurrence(task, seriesMembers(task, allTasks));
        context.remove(task);
    }
    if (!m_persistence->save(context))
        return;
    removeReminders(ids);
}

void TindrelTaskOperations::restoreRecurrenceRules(const QList<TindrelTask *> &tasks, ModelContext &context) const
{
    auto stored = context.fetch<TindrelTask>();
    if (!stored)
        return;
    const QList<TindrelTask *> all = *stored;
    for (const TindrelTask *task : tasks) {
        const auto rule = task->recurrenceRule();
        if (!rule || rule->end.kind() != RecurrenceEnd::never || !task->recurrenceSeriesID())
            continue;
        m_engine->restoreSeriesRule(task, seriesMembers(task, all));
    }
}

void TindrelTaskOperations::switchCurriculum(Curriculum curriculum, const QList<TindrelTask *> &tasks,
                                             const QList<TindrelCourse *> &courses, const QList<TindrelUnit *> &units,
                                             const CurriculumSwitchOptions &options, ModelContext &context,
                                             TindrelStore *store) const
{
    m_automaticBackup->save(tasks, courses, units, {}, {});
    const ImportedCurriculumContentAction action = options.importedContentAction;
    QList<QUuid> deleted;
    bool archived = false;
    for (TindrelTask *task : tasks) {
        if (task->isManageBacTask()) {
            if (action == ImportedCurriculumContentAction::archive) {
                task->setArchivedDate(m_clock->now());
                archived = true;
            } else if (action == ImportedCurriculumContentAction::remove) {
                deleted.append(task->id());
                context.remove(task);
            }
            continue;
        }
        const bool isEvent = task->type() == TaskType::event;
        if ((isEvent && options.deletePersonalEvents) || (!isEvent && options.deletePersonalTasks)) {
            deleted.append(task->id());
            context.remove(task);
        }
    }
    const auto applyTo = [&](auto *record) {
        if (record->externalSource() != ExternalTaskSource::manageBac)
            return;
        if (action == ImportedCurriculumContentAction::archive)
            record->setIsArchived(true);
        else if (action == ImportedCurriculumContentAction::remove)
            context.remove(record);
    };
    for (TindrelCourse *course : courses)
        applyTo(course);
    for (TindrelUnit *unit : units)
        applyTo(unit);

    if (!m_persistence->save(context))
        return;
    if (!deleted.isEmpty())
        removeReminders(deleted);
    // Archived tasks are inactive: a full reconciliation takes their reminders away too.
    if (archived)
        m_persistence->reconcile({}, context);
    if (store)
        store->selectCurriculum(curriculum);
}
