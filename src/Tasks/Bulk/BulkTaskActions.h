#pragma once

#include "Models/TaskPriority.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Date.h"
#include "Recurrence/RecurrenceEditScope.h"
#include "Tasks/Bulk/BulkTaskAction.h"
#include "Tasks/Backup/TaskBackupError.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <functional>

class ModelContext;
class TindrelStore;
class TindrelTask;
class TindrelTaskOperations;
class TindrelTaskPersistence;

/** What the student chose in the bulk sheet. */
struct BulkTaskChoice
{
    BulkTaskAction action = BulkTaskAction::complete;
    RecurrenceEditScope scope = RecurrenceEditScope::thisOccurrence;
    QString subject;
    TaskPriority priority = TaskPriority::medium;
    bool hasPlannedDate = true;
    Date plannedDate;
};

/**
 * Carries out one bulk choice on the selected tasks, widened over their series by the scope.
 * Changes are saved through the task persistence; a failed save is reported there, rolled back,
 * and nothing after it runs (no reminder work, no manual-priority marks).
 */
class BulkTaskActions
{
public:
    struct Services
    {
        /** Required: the archive date is taken from it. */
        Clock *clock = nullptr;
        std::function<Calendar()> calendar;
        const TindrelTaskPersistence *persistence = nullptr;
        const TindrelTaskOperations *operations = nullptr;
        /** Records a hand-picked priority; may be empty while nothing keeps automatic priorities. */
        std::function<void(const QUuid &)> markManual;
    };

    explicit BulkTaskActions(Services services) : m_services(std::move(services)) {}

    /** Every selected task widened to what the scope covers of its series, each once, in first-met order. */
    [[nodiscard]] static QList<TindrelTask *> targets(const QList<TindrelTask *> &selected, RecurrenceEditScope scope,
                                                      const QList<TindrelTask *> &allTasks);

    /**
     * Applies `choice`; for the export, changes nothing and gives the backup text of the targets.
     * Every other action gives an empty text.
     */
    [[nodiscard]] BackupResult<QString> apply(const BulkTaskChoice &choice, const QList<TindrelTask *> &selected,
                                              const QList<TindrelTask *> &allTasks, ModelContext &context,
                                              TindrelStore *store) const;

private:
    bool save(ModelContext &context) const;
    void relinkCourse(TindrelTask *task, ModelContext &context) const;

    Services m_services;
};
