#include "Tasks/Backup/TaskImportValues.h"

#include "Models/ModelContext.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Platform/Calendar.h"

#include <algorithm>

namespace TaskImportValues {

void applyImportedValues(TindrelTask &stored, const TindrelTask &imported, ModelContext &context,
                         const Calendar &calendar)
{
    const TindrelTaskValues &v = imported.values();

    stored.setTitle(v.title);
    stored.setSubject(v.subject);
    stored.setTypeRawValue(imported.type().rawValue());
    stored.setCustomTypeName(v.customTypeName);
    stored.setDeadline(v.deadline, v.hasDeadline, calendar);
    stored.setPlannedDate(v.plannedDate, calendar);
    stored.setDeadlineDayIdentifier(v.deadlineDayIdentifier);
    stored.setPlannedDayIdentifier(v.plannedDayIdentifier);
    stored.setTracksProgress(v.tracksProgress);
    stored.setProgressKindRawValue(v.progressKindRawValue);
    stored.setPercentageProgress(v.percentageProgress);
    stored.setStageName(v.stageName);
    stored.setNotes(v.notes);
    if (v.detail)
        stored.setDetail(v.detail);
    stored.setCreatedDate(v.createdDate);
    stored.setIsCompleted(v.isCompleted);
    stored.setCompletedDate(v.completedDate);
    stored.setImportance(v.importance);
    stored.setTimelineData(v.timelineData);
    stored.setReminderData(v.reminderData);
    stored.setRecurrenceData(v.recurrenceData);
    stored.setRecurrenceSeriesID(v.recurrenceSeriesID);
    stored.setRecurrenceSequence(v.recurrenceSequence);
    stored.setRecurrenceOccurrenceDate(v.recurrenceOccurrenceDate);
    stored.setExternalSourceRawValue(v.externalSourceRawValue);
    stored.setExternalIdentifier(v.externalIdentifier);
    stored.setExternalURLString(v.externalURLString);
    stored.setExternalUpdatedAt(v.externalUpdatedAt);
    stored.setCourseID(v.courseID);
    stored.setUnitID(v.unitID);
    stored.setRemoteStatusRawValue(v.remoteStatusRawValue);
    if (v.remoteInstructions)
        stored.setRemoteInstructions(v.remoteInstructions);
    stored.setCompletionAppliedBySync(v.completionAppliedBySync);
    stored.setRemoteGradeText(v.remoteGradeText);
    stored.setRemoteScoreEarned(v.remoteScoreEarned);
    stored.setRemoteScorePossible(v.remoteScorePossible);
    stored.setNeedsRemoteReview(v.needsRemoteReview);
    stored.setIsPinned(v.isPinned);
    stored.setArchivedDate(v.archivedDate);
    stored.setDeletedDate(v.deletedDate);
    stored.setEstimatedMinutes(v.estimatedMinutes);
    stored.setActualMinutes(v.actualMinutes);
    stored.setUsesSubtasksForProgress(v.usesSubtasksForProgress);
    stored.setTopicIDs(imported.topicIDs());
    stored.setExamScope(v.examScope);
    stored.setTargetScore(v.targetScore);
    stored.setPastPaperTarget(v.pastPaperTarget);
    stored.setPastPapersCompleted(v.pastPapersCompleted);

    // The replaced items and links are deleted, not just detached: left alone they would stay as
    // rows that no task owns.
    for (TindrelSubtask *old : stored.subtasks())
        context.remove(old);
    for (TindrelResourceLink *old : stored.resourceLinks())
        context.remove(old);

    const QList<TindrelSubtask *> subtasks = imported.subtasks();
    for (qsizetype position = 0; position < subtasks.size(); ++position) {
        const TindrelSubtask &source = *subtasks[position];
        TindrelSubtask::Init init;
        init.title = source.title();
        init.isCompleted = source.isCompleted();
        init.sortOrder = position;
        init.targetDate = source.targetDate();
        init.estimatedMinutes = std::max<qint64>(0, source.estimatedMinutes());
        init.createdDate = source.createdDate();
        init.task = &stored;
        context.insert(std::make_unique<TindrelSubtask>(init));
    }
    for (const TindrelResourceLink *source : imported.resourceLinks()) {
        TindrelResourceLink::Init init;
        init.title = source->title();
        init.urlString = source->urlString();
        init.createdDate = source->createdDate();
        init.task = &stored;
        context.insert(std::make_unique<TindrelResourceLink>(init));
    }

    (void)stored.normalizeCalendarDates(calendar);
}

void applyImportedValues(TindrelTopic &stored, const TindrelTopic &imported)
{
    stored.setSubject(imported.subject());
    stored.setTitle(imported.title());
    double mastery = imported.mastery();
    if (mastery <= 0)
        mastery = 0;
    else if (mastery > 1)
        mastery = 1;
    stored.setMastery(mastery);
    stored.setNotes(imported.notes());
    stored.setCourseID(imported.courseID());
    stored.setCreatedDate(imported.createdDate());
}

void applyImportedValues(TindrelAssessment &stored, const TindrelAssessment &imported)
{
    stored.setTitle(imported.title());
    stored.setSubject(imported.subject());
    stored.setEarnedScore(imported.earnedScore() <= 0 ? 0.0 : imported.earnedScore());
    stored.setMaximumScore(imported.maximumScore() <= 0.01 ? 0.01 : imported.maximumScore());
    stored.setDate(imported.date());
    stored.setTypeRawValue(imported.typeRawValue());
    stored.setNotes(imported.notes());
    stored.setCourseID(imported.courseID());
    stored.setCreatedDate(imported.createdDate());
}

} // namespace TaskImportValues
