// Stored objects to backup records and back. Every conversion keeps the identifiers; fresh ones
// are the importer's business.

#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Backup/TaskBackupRecords.h"

#include "Models/AssessmentType.h"
#include "Models/CourseLevel.h"
#include "Models/Curriculum.h"
#include "Models/ExternalTaskSource.h"
#include "Models/ProgressState.h"
#include "Models/TaskType.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Models/RecordJson.h"
#include "Models/TindrelCalendarDay.h"
#include "Platform/Calendar.h"

#include <array>

#include <algorithm>

TindrelSubtaskBackupItem TindrelSubtaskBackupItem::fromSubtask(const TindrelSubtask &subtask)
{
    return {subtask.values()};
}

std::unique_ptr<TindrelSubtask> TindrelSubtaskBackupItem::model(TindrelTask *task) const
{
    const TindrelSubtaskValues &v = values;
    TindrelSubtask::Init init;
    init.id = v.id;
    init.title = v.title;
    init.isCompleted = v.isCompleted;
    init.sortOrder = v.sortOrder;
    init.targetDate = v.targetDate;
    init.estimatedMinutes = v.estimatedMinutes;
    init.createdDate = v.createdDate;
    init.task = task;
    return std::make_unique<TindrelSubtask>(init);
}

TindrelResourceLinkBackupItem TindrelResourceLinkBackupItem::fromLink(const TindrelResourceLink &link)
{
    return {link.values()};
}

std::unique_ptr<TindrelResourceLink> TindrelResourceLinkBackupItem::model(TindrelTask *task) const
{
    TindrelResourceLink::Init init;
    init.id = values.id;
    init.title = values.title;
    init.urlString = values.urlString;
    init.createdDate = values.createdDate;
    init.task = task;
    return std::make_unique<TindrelResourceLink>(init);
}

TindrelTaskBackupItem TindrelTaskBackupItem::fromTask(const TindrelTask &task)
{
    TindrelTaskBackupItem item;
    item.values = task.values();
    // The backup carries the type as it reads (unknown raw texts as custom) and the detail trimmed.
    item.values.typeRawValue = task.type().rawValue();
    item.values.detail = task.detailText();

    QList<TindrelSubtask *> subtasks = task.subtasks();
    std::stable_sort(subtasks.begin(), subtasks.end(),
                     [](const TindrelSubtask *a, const TindrelSubtask *b) { return a->sortOrder() < b->sortOrder(); });
    QList<TindrelSubtaskBackupItem> subtaskItems;
    subtaskItems.reserve(subtasks.size());
    for (const TindrelSubtask *subtask : std::as_const(subtasks))
        subtaskItems.append(TindrelSubtaskBackupItem::fromSubtask(*subtask));
    item.subtasks = std::move(subtaskItems);

    QList<TindrelResourceLink *> links = task.resourceLinks();
    std::stable_sort(links.begin(), links.end(), [](const TindrelResourceLink *a, const TindrelResourceLink *b) {
        return a->createdDate() < b->createdDate();
    });
    QList<TindrelResourceLinkBackupItem> linkItems;
    linkItems.reserve(links.size());
    for (const TindrelResourceLink *link : std::as_const(links))
        linkItems.append(TindrelResourceLinkBackupItem::fromLink(*link));
    item.resourceLinks = std::move(linkItems);
    return item;
}

namespace {

// The task fields that the import derives or holds to the model's rules; every other field is
// copied as the backup holds it.
constexpr std::array importRuledTaskFields{
    TindrelTask::Fields::id,                   TindrelTask::Fields::title,
    TindrelTask::Fields::subject,              TindrelTask::Fields::typeRawValue,
    TindrelTask::Fields::customTypeName,       TindrelTask::Fields::deadline,
    TindrelTask::Fields::hasDeadline,          TindrelTask::Fields::tracksProgress,
    TindrelTask::Fields::progressKindRawValue, TindrelTask::Fields::percentageProgress,
    TindrelTask::Fields::stageName,            TindrelTask::Fields::notes,
    TindrelTask::Fields::detail,               TindrelTask::Fields::createdDate,
    TindrelTask::Fields::isCompleted,          TindrelTask::Fields::completedDate,
    TindrelTask::Fields::importance,           TindrelTask::Fields::timelineData,
    TindrelTask::Fields::plannedDate,          TindrelTask::Fields::estimatedMinutes,
    TindrelTask::Fields::actualMinutes,        TindrelTask::Fields::topicIDsData,
    TindrelTask::Fields::pastPaperTarget,      TindrelTask::Fields::pastPapersCompleted,
};

constexpr bool isImportRuled(int field)
{
    return std::find(importRuledTaskFields.begin(), importRuledTaskFields.end(), field) != importRuledTaskFields.end();
}

} // namespace

#define TINDREL_COPY_PLAIN_TASK_FIELD(name, setter, Type, def, json)                               \
    if constexpr (!isImportRuled(TindrelTask::Fields::name))                                        \
        made.name = v.name;

BackupTask TindrelTaskBackupItem::task(TindrelCalendarDays &days) const
{
    const TindrelTaskValues &v = values;
    const TaskType type = TaskType::fromRawValue(v.typeRawValue).value_or(TaskType::custom);
    const ProgressState progress = v.progressKindRawValue == QLatin1StringView("stage")
        ? ProgressState::stage(v.stageName)
        : ProgressState::percentage(v.percentageProgress);

    // The whole record is ruled into plain values first and its block built once: a field set
    // through its setter would move the block each time it came to hold a value.
    TindrelTaskValues made =
        TindrelTask::initialValues(v.id, v.title, v.subject, type, v.deadline, v.hasDeadline, v.tracksProgress, progress,
                                   v.notes, v.createdDate, v.isCompleted, v.completedDate, v.importance, v.plannedDate);
    TINDREL_TASK_FIELDS(TINDREL_COPY_PLAIN_TASK_FIELD)
    if (type == TaskType::custom)
        made.customTypeName = TaskType::normalizedCustomName(v.customTypeName);
    if (v.detail)
        made.detail = v.detail->trimmed();
    if (v.timelineData)
        made.timelineData = v.timelineData;
    made.estimatedMinutes = std::max<qint64>(0, v.estimatedMinutes);
    made.actualMinutes = std::max<qint64>(0, v.actualMinutes);
    made.topicIDsData = TindrelTask::encodedTopicIDs(RecordJson::decodeUuidArray(v.topicIDsData).value_or(QList<QUuid>()));
    made.pastPaperTarget = std::max<qint64>(0, v.pastPaperTarget);
    made.pastPapersCompleted = std::min(std::max<qint64>(0, v.pastPapersCompleted), made.pastPaperTarget);

    // A completed stage task without milestones of its own has its default ones completed, from
    // the dates as the backup holds them, before those are brought to their days.
    const bool completesTimeline = !v.timelineData && v.isCompleted && v.tracksProgress && progress.isStage();
    if (!completesTimeline)
        TindrelTask::normalizeCalendarDates(made, days);

    BackupTask result;
    result.task = TindrelTask::fromValues(std::move(made));
    TindrelTask &task = *result.task;
    if (completesTimeline) {
        task.setCompleted(true, false);
        task.setCompletionAppliedBySync(v.completionAppliedBySync);
        task.normalizeCalendarDates(days);
    }
    if (subtasks) {
        result.subtasks.reserve(size_t(subtasks->size()));
        for (const TindrelSubtaskBackupItem &item : *subtasks)
            result.subtasks.push_back(item.model(&task));
    }
    if (resourceLinks) {
        result.resourceLinks.reserve(size_t(resourceLinks->size()));
        for (const TindrelResourceLinkBackupItem &item : *resourceLinks)
            result.resourceLinks.push_back(item.model(&task));
    }
    return result;
}

TindrelCourseBackupItem TindrelCourseBackupItem::fromCourse(const TindrelCourse &course)
{
    return {course.values()};
}

std::unique_ptr<TindrelCourse> TindrelCourseBackupItem::course() const
{
    const TindrelCourseValues &v = values;
    const std::optional<CourseLevel> level = v.levelRawValue ? CourseLevel::fromRawValue(*v.levelRawValue) : std::nullopt;
    const Curriculum curriculum = Curriculum::fromRawValue(v.curriculumRawValue).value_or(Curriculum::ib);
    return std::make_unique<TindrelCourse>(v.id, v.displayName, v.originalName, v.canonicalSubject, level, curriculum,
                                           RecordJson::decodeStringArray(v.teacherNamesData).value_or(QStringList()),
                                           ExternalTaskSource::fromRawValue(v.externalSourceRawValue),
                                           v.externalIdentifier, v.externalURLString, v.isArchived, v.needsRemoteReview,
                                           v.lastSyncDate);
}

TindrelUnitBackupItem TindrelUnitBackupItem::fromUnit(const TindrelUnit &unit)
{
    return {unit.values()};
}

std::unique_ptr<TindrelUnit> TindrelUnitBackupItem::unit() const
{
    const TindrelUnitValues &v = values;
    return std::make_unique<TindrelUnit>(v.id, v.courseID, v.title, ExternalTaskSource::fromRawValue(v.externalSourceRawValue),
                                         v.externalIdentifier, v.externalURLString, v.startDate, v.endDate,
                                         v.officialProgress, v.isArchived, v.lastSyncDate);
}

TindrelTopicBackupItem TindrelTopicBackupItem::fromTopic(const TindrelTopic &topic)
{
    return {topic.values()};
}

std::unique_ptr<TindrelTopic> TindrelTopicBackupItem::topic() const
{
    TindrelTopic::Init init;
    init.id = values.id;
    init.subject = values.subject;
    init.title = values.title;
    init.mastery = values.mastery;
    init.notes = values.notes;
    init.courseID = values.courseID;
    init.createdDate = values.createdDate;
    return std::make_unique<TindrelTopic>(init);
}

TindrelAssessmentBackupItem TindrelAssessmentBackupItem::fromAssessment(const TindrelAssessment &assessment)
{
    return {assessment.values()};
}

std::unique_ptr<TindrelAssessment> TindrelAssessmentBackupItem::assessment() const
{
    const TindrelAssessmentValues &v = values;
    const AssessmentType type = AssessmentType::fromRawValue(v.typeRawValue).value_or(AssessmentType::other);
    return std::make_unique<TindrelAssessment>(v.id, v.title, v.subject, v.earnedScore, v.maximumScore, v.date, type,
                                               v.notes, v.courseID, v.createdDate);
}
