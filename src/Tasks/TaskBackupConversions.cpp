// Stored objects to backup records and back. Every conversion keeps the identifiers; fresh ones
// are the importer's business.

#include "Tasks/TaskBackupCodec.h"
#include "Tasks/TaskBackupRecords.h"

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
#include "Platform/Calendar.h"

#include <algorithm>

TindrelSubtaskBackupItem TindrelSubtaskBackupItem::fromSubtask(const TindrelSubtask &subtask)
{
    TindrelSubtaskBackupItem item;
    item.id = subtask.id();
    item.title = subtask.title();
    item.isCompleted = subtask.isCompleted();
    item.sortOrder = subtask.sortOrder();
    item.targetDate = subtask.targetDate();
    item.estimatedMinutes = subtask.estimatedMinutes();
    item.createdDate = subtask.createdDate();
    return item;
}

std::unique_ptr<TindrelSubtask> TindrelSubtaskBackupItem::model(TindrelTask *task) const
{
    TindrelSubtask::Init init;
    init.id = id;
    init.title = title;
    init.isCompleted = isCompleted;
    init.sortOrder = sortOrder;
    init.targetDate = targetDate;
    init.estimatedMinutes = estimatedMinutes;
    init.createdDate = createdDate;
    init.task = task;
    return std::make_unique<TindrelSubtask>(init);
}

TindrelResourceLinkBackupItem TindrelResourceLinkBackupItem::fromLink(const TindrelResourceLink &link)
{
    return {link.id(), link.title(), link.urlString(), link.createdDate()};
}

std::unique_ptr<TindrelResourceLink> TindrelResourceLinkBackupItem::model(TindrelTask *task) const
{
    TindrelResourceLink::Init init;
    init.id = id;
    init.title = title;
    init.urlString = urlString;
    init.createdDate = createdDate;
    init.task = task;
    return std::make_unique<TindrelResourceLink>(init);
}

TindrelTaskBackupItem TindrelTaskBackupItem::fromTask(const TindrelTask &task)
{
    const TindrelTaskValues &v = task.values();
    TindrelTaskBackupItem item;
    item.id = v.id;
    item.title = v.title;
    item.subject = v.subject;
    item.typeRawValue = task.type().rawValue();
    item.customTypeName = v.customTypeName;
    item.deadline = v.deadline;
    item.hasDeadline = v.hasDeadline;
    item.tracksProgress = v.tracksProgress;
    item.progressKindRawValue = v.progressKindRawValue;
    item.percentageProgress = v.percentageProgress;
    item.stageName = v.stageName;
    item.notes = v.notes;
    item.detail = task.detailText();
    item.createdDate = v.createdDate;
    item.isCompleted = v.isCompleted;
    item.completedDate = v.completedDate;
    item.isPinned = v.isPinned;
    item.importance = v.importance;
    item.timelineData = v.timelineData;
    item.reminderData = v.reminderData;
    item.recurrenceData = v.recurrenceData;
    item.recurrenceSeriesID = v.recurrenceSeriesID;
    item.recurrenceSequence = v.recurrenceSequence;
    item.recurrenceOccurrenceDate = v.recurrenceOccurrenceDate;
    item.plannedDate = v.plannedDate;
    item.deadlineDayIdentifier = v.deadlineDayIdentifier;
    item.plannedDayIdentifier = v.plannedDayIdentifier;
    item.externalSourceRawValue = v.externalSourceRawValue;
    item.externalIdentifier = v.externalIdentifier;
    item.externalURLString = v.externalURLString;
    item.externalUpdatedAt = v.externalUpdatedAt;
    item.courseID = v.courseID;
    item.unitID = v.unitID;
    item.remoteStatusRawValue = v.remoteStatusRawValue;
    item.remoteInstructions = v.remoteInstructions;
    item.completionAppliedBySync = v.completionAppliedBySync;
    item.remoteGradeText = v.remoteGradeText;
    item.remoteScoreEarned = v.remoteScoreEarned;
    item.remoteScorePossible = v.remoteScorePossible;
    item.needsRemoteReview = v.needsRemoteReview;
    item.archivedDate = v.archivedDate;
    item.deletedDate = v.deletedDate;
    item.estimatedMinutes = v.estimatedMinutes;
    item.actualMinutes = v.actualMinutes;
    item.usesSubtasksForProgress = v.usesSubtasksForProgress;
    item.examScope = v.examScope;
    item.targetScore = v.targetScore;
    item.pastPaperTarget = v.pastPaperTarget;
    item.pastPapersCompleted = v.pastPapersCompleted;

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

    item.topicIDs = task.topicIDs();
    return item;
}

BackupTask TindrelTaskBackupItem::task(const Calendar &calendar) const
{
    const TaskType type = TaskType::fromRawValue(typeRawValue).value_or(TaskType::custom);
    const ProgressState progress = progressKindRawValue == QLatin1StringView("stage")
        ? ProgressState::stage(stageName)
        : ProgressState::percentage(percentageProgress);

    BackupTask made;
    // The constructor keys the dates' days in a calendar of its own, built per call; the record's
    // day identifiers replace those keys below anyway. Only a stage task's default timeline needs
    // its deadline at construction.
    const bool datesAtConstruction = progress.isStage();
    made.task = std::make_unique<TindrelTask>(id, title, subject, type,
                                              datesAtConstruction ? deadline : std::nullopt, hasDeadline,
                                              tracksProgress, progress, notes, createdDate, isCompleted,
                                              completedDate, importance,
                                              datesAtConstruction ? plannedDate : std::nullopt);
    TindrelTask &task = *made.task;
    if (!datesAtConstruction) {
        task.setDeadline(hasDeadline ? deadline : std::nullopt);
        task.setPlannedDate(plannedDate);
    }
    if (type == TaskType::custom)
        task.setCustomTypeName(TaskType::normalizedCustomName(customTypeName));
    if (detail)
        task.setDetail(detail->trimmed());
    if (timelineData)
        task.setTimelineData(timelineData);
    else if (isCompleted)
        task.setCompleted(true, false);
    task.setReminderData(reminderData);
    task.setIsPinned(isPinned.value_or(false));
    task.setRecurrenceData(recurrenceData);
    task.setRecurrenceSeriesID(recurrenceSeriesID);
    task.setRecurrenceSequence(recurrenceSequence);
    task.setRecurrenceOccurrenceDate(recurrenceOccurrenceDate);
    task.setDeadlineDayIdentifier(deadlineDayIdentifier);
    task.setPlannedDayIdentifier(plannedDayIdentifier);
    task.setExternalSourceRawValue(externalSourceRawValue);
    task.setExternalIdentifier(externalIdentifier);
    task.setExternalURLString(externalURLString);
    task.setExternalUpdatedAt(externalUpdatedAt);
    task.setCourseID(courseID);
    task.setUnitID(unitID);
    task.setRemoteStatusRawValue(remoteStatusRawValue);
    task.setRemoteInstructions(remoteInstructions);
    task.setCompletionAppliedBySync(completionAppliedBySync);
    task.setRemoteGradeText(remoteGradeText);
    task.setRemoteScoreEarned(remoteScoreEarned);
    task.setRemoteScorePossible(remoteScorePossible);
    task.setNeedsRemoteReview(needsRemoteReview);
    task.setArchivedDate(archivedDate);
    task.setDeletedDate(deletedDate);
    task.setEstimatedMinutes(std::max<qint64>(0, estimatedMinutes.value_or(0)));
    task.setActualMinutes(std::max<qint64>(0, actualMinutes.value_or(0)));
    task.setUsesSubtasksForProgress(usesSubtasksForProgress.value_or(false));
    if (subtasks) {
        made.subtasks.reserve(size_t(subtasks->size()));
        for (const TindrelSubtaskBackupItem &item : *subtasks)
            made.subtasks.push_back(item.model(&task));
    }
    if (resourceLinks) {
        made.resourceLinks.reserve(size_t(resourceLinks->size()));
        for (const TindrelResourceLinkBackupItem &item : *resourceLinks)
            made.resourceLinks.push_back(item.model(&task));
    }
    task.setTopicIDs(topicIDs.value_or(QList<QUuid>()));
    task.setExamScope(examScope.value_or(QString()));
    task.setTargetScore(targetScore);
    const qint64 target = std::max<qint64>(0, pastPaperTarget.value_or(0));
    task.setPastPaperTarget(target);
    task.setPastPapersCompleted(std::min(std::max<qint64>(0, pastPapersCompleted.value_or(0)), target));
    task.normalizeCalendarDates(calendar);
    return made;
}

TindrelCourseBackupItem TindrelCourseBackupItem::fromCourse(const TindrelCourse &course)
{
    TindrelCourseBackupItem item;
    item.id = course.id();
    item.displayName = course.displayName();
    item.originalName = course.originalName();
    item.canonicalSubject = course.canonicalSubject();
    item.levelRawValue = course.levelRawValue();
    item.curriculumRawValue = course.curriculumRawValue();
    item.teacherNames = course.teacherNames();
    item.externalSourceRawValue = course.externalSourceRawValue();
    item.externalIdentifier = course.externalIdentifier();
    item.externalURLString = course.externalURLString();
    item.isArchived = course.isArchived();
    item.needsRemoteReview = course.needsRemoteReview();
    item.lastSyncDate = course.lastSyncDate();
    return item;
}

std::unique_ptr<TindrelCourse> TindrelCourseBackupItem::course() const
{
    const std::optional<CourseLevel> level = levelRawValue ? CourseLevel::fromRawValue(*levelRawValue) : std::nullopt;
    const Curriculum curriculum = Curriculum::fromRawValue(curriculumRawValue).value_or(Curriculum::ib);
    return std::make_unique<TindrelCourse>(id, displayName, originalName, canonicalSubject, level, curriculum,
                                           teacherNames, ExternalTaskSource::fromRawValue(externalSourceRawValue),
                                           externalIdentifier, externalURLString, isArchived, needsRemoteReview,
                                           lastSyncDate);
}

TindrelUnitBackupItem TindrelUnitBackupItem::fromUnit(const TindrelUnit &unit)
{
    TindrelUnitBackupItem item;
    item.id = unit.id();
    item.courseID = unit.courseID();
    item.title = unit.title();
    item.externalSourceRawValue = unit.externalSourceRawValue();
    item.externalIdentifier = unit.externalIdentifier();
    item.externalURLString = unit.externalURLString();
    item.startDate = unit.startDate();
    item.endDate = unit.endDate();
    item.officialProgress = unit.officialProgress();
    item.isArchived = unit.isArchived();
    item.lastSyncDate = unit.lastSyncDate();
    return item;
}

std::unique_ptr<TindrelUnit> TindrelUnitBackupItem::unit() const
{
    return std::make_unique<TindrelUnit>(id, courseID, title, ExternalTaskSource::fromRawValue(externalSourceRawValue),
                                         externalIdentifier, externalURLString, startDate, endDate, officialProgress,
                                         isArchived, lastSyncDate);
}

TindrelTopicBackupItem TindrelTopicBackupItem::fromTopic(const TindrelTopic &topic)
{
    return {topic.id(),    topic.subject(),  topic.title(),      topic.mastery(),
            topic.notes(), topic.courseID(), topic.createdDate()};
}

std::unique_ptr<TindrelTopic> TindrelTopicBackupItem::topic() const
{
    TindrelTopic::Init init;
    init.id = id;
    init.subject = subject;
    init.title = title;
    init.mastery = mastery;
    init.notes = notes;
    init.courseID = courseID;
    init.createdDate = createdDate;
    return std::make_unique<TindrelTopic>(init);
}

TindrelAssessmentBackupItem TindrelAssessmentBackupItem::fromAssessment(const TindrelAssessment &assessment)
{
    TindrelAssessmentBackupItem item;
    item.id = assessment.id();
    item.title = assessment.title();
    item.subject = assessment.subject();
    item.earnedScore = assessment.earnedScore();
    item.maximumScore = assessment.maximumScore();
    item.date = assessment.date();
    item.typeRawValue = assessment.typeRawValue();
    item.notes = assessment.notes();
    item.courseID = assessment.courseID();
    item.createdDate = assessment.createdDate();
    return item;
}

std::unique_ptr<TindrelAssessment> TindrelAssessmentBackupItem::assessment() const
{
    const AssessmentType type = AssessmentType::fromRawValue(typeRawValue).value_or(AssessmentType::other);
    return std::make_unique<TindrelAssessment>(id, title, subject, earnedScore, maximumScore, date, type, notes,
                                               courseID, createdDate);
}
