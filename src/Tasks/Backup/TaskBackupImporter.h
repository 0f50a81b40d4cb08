#pragma once

#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Backup/TaskBackupError.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

class Calendar;
class ImportRecovery;
class ModelContext;
class TindrelAssessment;
class TindrelCourse;
class TindrelTask;
class TindrelTopic;
class TindrelUnit;

/** What to do with a backup object that matches a stored one. */
enum class TaskImportStrategy {
    /** Leave the duplicate out (tasks count as skipped). */
    skipDuplicates,
    /** The stored object takes the backup object's values and keeps its identifier. */
    overwriteMatching,
    /** Every backup object is added under a fresh identifier. */
    importAllAsNew,
};

struct TaskImportResult
{
    /** Tasks inserted plus stored tasks overwritten. */
    qint64 importedCount = 0;
    /** Tasks left out as duplicates. */
    qint64 skippedCount = 0;

    friend bool operator==(const TaskImportResult &, const TaskImportResult &) = default;
};

/** A decoded backup as the screens show it before importing; owns its new objects until the import. */
struct TaskImportPreview
{
    QUuid id = QUuid::createUuid();
    TindrelBackupContent content;
    /** Backup tasks that duplicate a stored task or an earlier backup task. */
    qint64 duplicateCount = 0;
};

/** Merges a backup into the stored learning data under the recovery guard, saving once. */
namespace TaskBackupImporter {

/**
 * A preview of the given tasks only; a task repeated inside the list counts once as a duplicate.
 * Occurrence days are compared in `calendar`.
 */
[[nodiscard]] TaskImportPreview preview(std::vector<BackupTask> tasks, const QList<TindrelTask *> &existingTasks,
                                        const Calendar &calendar);
/** A preview of a whole decoded backup; only tasks are counted. */
[[nodiscard]] TaskImportPreview preview(TindrelBackupContent content, const QList<TindrelTask *> &existingTasks,
                                        const Calendar &calendar);
/** The duplicate count alone. */
[[nodiscard]] qint64 duplicateCount(const QList<TindrelTask *> &tasks, const QList<TindrelTask *> &existingTasks,
                                    const Calendar &calendar);

/**
 * Writes the recovery snapshot and the automatic backup (the one `recovery` holds), imports
 * courses, units, topics and assessments (remapping identifiers), then tasks by the strategy, and
 * saves once; days are compared in the recovery's calendar. A failed save rolls the context back
 * and puts the previous recovery snapshot back. The preview's objects are consumed.
 */
[[nodiscard]] BackupResult<TaskImportResult> importTasks(TaskImportPreview &&preview, TaskImportStrategy strategy,
                                                         const QList<TindrelTask *> &existingTasks,
                                                         const QList<TindrelCourse *> &existingCourses,
                                                         const QList<TindrelUnit *> &existingUnits,
                                                         const QList<TindrelTopic *> &existingTopics,
                                                         const QList<TindrelAssessment *> &existingAssessments,
                                                         ModelContext &context, const ImportRecovery &recovery);

} // namespace TaskBackupImporter
