#include "Tasks/Backup/TaskBackupImporter.h"

#include "Models/ModelContext.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Platform/Calendar.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/ImportRecovery.h"
#include "Tasks/Backup/TaskImportIndex.h"
#include "Tasks/Backup/TaskImportValues.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

namespace TaskBackupImporter {

namespace {

using IdMap = QHash<QUuid, QUuid>;

QUuid mapped(const IdMap &map, const QUuid &id)
{
    return map.value(id, id);
}

std::optional<QUuid> mapped(const IdMap &map, const std::optional<QUuid> &id)
{
    return id ? std::optional<QUuid>(mapped(map, *id)) : std::nullopt;
}

template <typename T>
bool sameExternalRecord(const T &candidate, const T &backup)
{
    const auto a = candidate.externalSource();
    const auto b = backup.externalSource();
    return a.has_value() == b.has_value() && candidate.externalIdentifier()
        && candidate.externalIdentifier() == backup.externalIdentifier();
}

bool courseMatches(const TindrelCourse &candidate, const TindrelCourse &backup)
{
    return candidate.id() == backup.id() || sameExternalRecord(candidate, backup);
}

bool unitMatches(const TindrelUnit &candidate, const TindrelUnit &backup)
{
    return candidate.id() == backup.id() || sameExternalRecord(candidate, backup);
}

bool topicMatches(const TindrelTopic &candidate, const TindrelTopic &backup)
{
    return candidate.id() == backup.id()
        || (candidate.subject() == backup.subject()
            && candidate.title().compare(backup.title(), Qt::CaseInsensitive) == 0);
}

struct AssessmentMatcher
{
    Calendar calendar;
    bool operator()(const TindrelAssessment &candidate, const TindrelAssessment &backup) const
    {
        return candidate.id() == backup.id()
            || (candidate.subject() == backup.subject()
                && candidate.title().compare(backup.title(), Qt::CaseInsensitive) == 0
                && calendar.isSameDay(candidate.date(), backup.date()));
    }
};

/**
 * One kind's walk: candidates are the stored objects in the caller's order, then those this step
 * inserted; the first match wins. Returns the map from backup identifier to the identifier that
 * now stands for the object.
 */
template <typename T, typename Matches, typename Overwrite>
IdMap importKind(std::vector<std::unique_ptr<T>> &backup, TaskImportStrategy strategy, const QList<T *> &existing,
                 ModelContext &context, Matches matches, Overwrite overwrite)
{
    IdMap map;
    QList<T *> candidates = existing;
    for (std::unique_ptr<T> &object : backup) {
        const QUuid backupId = object->id();
        if (strategy == TaskImportStrategy::importAllAsNew) {
            const QUuid fresh = QUuid::createUuid();
            object->setId(fresh);
            map.insert(backupId, fresh);
            candidates.append(context.insert(std::move(object)));
            continue;
        }
        T *match = nullptr;
        for (T *candidate : std::as_const(candidates)) {
            if (matches(*candidate, *object)) {
                match = candidate;
                break;
            }
        }
        if (match) {
            if (strategy == TaskImportStrategy::overwriteMatching)
                overwrite(*match, *object);
            map.insert(backupId, match->id());
            continue;
        }
        map.insert(backupId, backupId);
        candidates.append(context.insert(std::move(object)));
    }
    return map;
}

void giveFreshIdentifiers(BackupTask &task)
{
    task.task->setId(QUuid::createUuid());
    // Items and links too: re-importing one's own backup as new must not make two rows share an id.
    for (auto &subtask : task.subtasks)
        subtask->setId(QUuid::createUuid());
    for (auto &link : task.resourceLinks)
        link->setId(QUuid::createUuid());
}

/**
 * Items and links are matched with nothing: two tasks of one backup may name one item's
 * identifier, or a new task an identifier a stored item has. A row's identifier is unique in the
 * store, so such an item comes in under a fresh one rather than failing the whole import.
 */
template <typename Record>
void freeIdentifiers(std::vector<std::unique_ptr<Record>> &records, ModelContext &context)
{
    QSet<QUuid> taken;
    for (auto &record : records) {
        if (taken.contains(record->id()) || context.record<Record>(record->id()))
            record->setId(QUuid::createUuid());
        taken.insert(record->id());
    }
}

void freeItemIdentifiers(BackupTask &task, ModelContext &context)
{
    freeIdentifiers(task.subtasks, context);
    freeIdentifiers(task.resourceLinks, context);
}

} // namespace

qint64 duplicateCount(const QList<TindrelTask *> &tasks, const QList<TindrelTask *> &existingTasks,
                      const Calendar &calendar)
{
    TaskImportIndex index(calendar, existingTasks);
    qint64 count = 0;
    for (TindrelTask *task : tasks) {
        if (index.duplicate(*task))
            ++count;
        else
            index.insert(task);
    }
    return count;
}

TaskImportPreview preview(std::vector<BackupTask> tasks, const QList<TindrelTask *> &existingTasks,
                          const Calendar &calendar)
{
    TindrelBackupContent content;
    content.tasks = std::move(tasks);
    return preview(std::move(content), existingTasks, calendar);
}

TaskImportPreview preview(TindrelBackupContent content, const QList<TindrelTask *> &existingTasks,
                          const Calendar &calendar)
{
    TaskImportPreview result;
    result.duplicateCount = duplicateCount(content.taskList(), existingTasks, calendar);
    result.content = std::move(content);
    return result;
}

BackupResult<TaskImportResult> importTasks(TaskImportPreview &&preview, TaskImportStrategy strategy,
                                           const QList<TindrelTask *> &existingTasks,
                                           const QList<TindrelCourse *> &existingCourses,
                                           const QList<TindrelUnit *> &existingUnits,
                                           const QList<TindrelTopic *> &existingTopics,
                                           const QList<TindrelAssessment *> &existingAssessments, ModelContext &context,
                                           const ImportRecovery &recovery)
{
    auto ticket = recovery.begin(context);
    if (!ticket)
        return Failure{ticket.error()};
    recovery.automaticBackup().save(existingTasks, existingCourses, existingUnits, existingTopics, existingAssessments);
    ModelContext::Batch batch(context);

    const Calendar calendar = recovery.calendar();
    TaskImportIndex index(calendar, existingTasks);
    IdMap seriesMap;
    TindrelBackupContent &content = preview.content;

    const IdMap courseMap = importKind(content.courses, strategy, existingCourses, context, courseMatches,
                                       [](TindrelCourse &stored, const TindrelCourse &backup) {
                                           stored.applyImportedValues(backup);
                                       });
    for (auto &unit : content.units)
        unit->setCourseID(mapped(courseMap, unit->courseID()));
    const IdMap unitMap = importKind(content.units, strategy, existingUnits, context, unitMatches,
                                     [](TindrelUnit &stored, const TindrelUnit &backup) {
                                         stored.applyImportedValues(backup);
                                     });
    for (auto &topic : content.topics)
        topic->setCourseID(mapped(courseMap, topic->courseID()));
    const IdMap topicMap = importKind(content.topics, strategy, existingTopics, context, topicMatches,
                                      [](TindrelTopic &stored, const TindrelTopic &backup) {
                                          TaskImportValues::applyImportedValues(stored, backup);
                                      });
    for (auto &assessment : content.assessments)
        assessment->setCourseID(mapped(courseMap, assessment->courseID()));
    (void)importKind(content.assessments, strategy, existingAssessments, context, AssessmentMatcher{calendar},
                     [](TindrelAssessment &stored, const TindrelAssessment &backup) {
                         TaskImportValues::applyImportedValues(stored, backup);
                     });

    TaskImportResult result;
    for (BackupTask &backupTask : content.tasks) {
        TindrelTask &task = *backupTask.task;
        task.setCourseID(mapped(courseMap, task.courseID()));
        task.setUnitID(mapped(unitMap, task.unitID()));
        QList<QUuid> topics = task.topicIDs();
        for (QUuid &topic : topics)
            topic = mapped(topicMap, topic);
        task.setTopicIDs(topics);

        TindrelTask *duplicate = index.duplicate(task);
        switch (strategy) {
        case TaskImportStrategy::skipDuplicates:
            if (duplicate) {
                ++result.skippedCount;
                continue;
            }
            break;
        case TaskImportStrategy::overwriteMatching:
            if (duplicate) {
                TaskImportValues::applyImportedValues(*duplicate, task, context, calendar);
                index.insert(duplicate);
                ++result.importedCount;
                continue;
            }
            break;
        case TaskImportStrategy::importAllAsNew:
            giveFreshIdentifiers(backupTask);
            if (const auto series = task.recurrenceSeriesID()) {
                auto it = seriesMap.find(*series);
                if (it == seriesMap.end())
                    it = seriesMap.insert(*series, QUuid::createUuid());
                task.setRecurrenceSeriesID(it.value());
            }
            break;
        }
        freeItemIdentifiers(backupTask, context);
        index.insert(backupTask.insertInto(context));
        ++result.importedCount;
    }

    if (const auto saved = context.save(); !saved) {
        context.rollback();
        recovery.failed(*ticket);
        return Failure{BackupFailure::other(saved.error().description())};
    }
    return result;
}

} // namespace TaskBackupImporter
