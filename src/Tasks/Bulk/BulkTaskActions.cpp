#include "Tasks/Bulk/BulkTaskActions.h"

#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Tasks/Edit/TaskDraft.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Scheduling/TindrelTaskOperations.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <algorithm>

QList<TindrelTask *> BulkTaskActions::targets(const QList<TindrelTask *> &selected, RecurrenceEditScope scope,
                                              const QList<TindrelTask *> &allTasks)
{
    return TindrelTaskOperations::targets(selected, scope, allTasks);
}

bool BulkTaskActions::save(ModelContext &context) const
{
    return m_services.persistence ? m_services.persistence->save(context) : bool(context.save());
}

void BulkTaskActions::relinkCourse(TindrelTask *task, ModelContext &context) const
{
    auto courses = context.fetch<TindrelCourse>();
    auto units = context.fetch<TindrelUnit>();
    // An unreadable store keeps the old links rather than dropping them on a guess.
    if (!courses || !units)
        return;
    QList<TindrelCourse *> byName = courses.value();
    std::stable_sort(byName.begin(), byName.end(), [](const TindrelCourse *a, const TindrelCourse *b) {
        return a->displayName() < b->displayName();
    });
    // The edit form's rule, so the bulk change and the form link the same course and unit.
    TaskDraft draft;
    draft.selectedSubject = task->subject();
    draft.selectedCourseID = task->courseID();
    draft.selectedUnitID = task->unitID();
    draft.updateCourseSelection(byName, units.value());
    task->setCourseID(draft.selectedCourseID);
    task->setUnitID(draft.selectedUnitID);
}

BackupResult<QString> BulkTaskActions::apply(const BulkTaskChoice &choice, const QList<TindrelTask *> &selected,
                                             const QList<TindrelTask *> &allTasks, ModelContext &context,
                                             TindrelStore *store) const
{
    const QList<TindrelTask *> covered = targets(selected, choice.scope, allTasks);
    const auto saveAndReconcile = [&] {
        if (m_services.persistence)
            m_services.persistence->saveAndReconcile(allTasks, context);
        else
            (void)context.save();
    };
    switch (choice.action) {
    case BulkTaskAction::complete:
        for (TindrelTask *task : covered)
            task->setCompleted(true, false);
        saveAndReconcile();
        break;
    case BulkTaskAction::archive:
        for (TindrelTask *task : covered)
            task->setArchivedDate(m_services.clock->now());
        saveAndReconcile();
        break;
    case BulkTaskAction::subject:
        for (TindrelTask *task : covered) {
            task->setSubject(choice.subject);
            relinkCourse(task, context);
        }
        (void)save(context);
        break;
    case BulkTaskAction::priority:
        for (TindrelTask *task : covered)
            task->setPriority(choice.priority);
        if (save(context) && m_services.markManual)
            for (const TindrelTask *task : covered)
                m_services.markManual(task->id());
        break;
    case BulkTaskAction::plannedDate: {
        const Calendar calendar = m_services.calendar ? m_services.calendar() : Calendar();
        for (TindrelTask *task : covered)
            task->setPlannedDate(choice.hasPlannedDate ? std::optional<Date>(choice.plannedDate) : std::nullopt, calendar);
        (void)save(context);
        break;
    }
    case BulkTaskAction::exportJSON:
        return TaskBackupCodec::json(covered, {}, {}, {}, {}, m_services.clock->now());
    case BulkTaskAction::delete_:
        // The operation widens the selection by the same scope itself.
        if (m_services.operations)
            m_services.operations->deleteTasks(selected, choice.scope, allTasks, context, store);
        break;
    }
    return QString();
}
