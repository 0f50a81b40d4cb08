#include "Tasks/Edit/TaskDraft.h"

#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Tasks/Edit/TaskAcademicPlanning.h"

#include <algorithm>

TaskDraft TaskDraft::forNewTask(TaskType type, Date now, const Calendar &calendar)
{
    TaskDraft draft;
    draft.selectedType = type;
    draft.hasDeadline = type.usesDeadlineByDefault();
    draft.tracksProgress = type.tracksProgressByDefault();
    draft.deadline = calendar.adding(Calendar::Unit::Day, type.recommendedDeadlineOffset(), now);
    draft.plannedDate = now;
    const ProgressState progress = type.defaultProgressState();
    draft.progressKind = progress.kind();
    if (progress.isStage()) {
        draft.stageName = progress.stageValue().value_or(QString());
    } else {
        draft.percentageProgress = std::clamp(progress.percentageValue().value_or(0.0), 0.0, 1.0);
        draft.stageName = type.defaultStage();
    }
    return draft;
}

TaskDraft TaskDraft::from(const TindrelTask &task, Date now)
{
    TaskDraft draft;
    draft.title = task.title();
    draft.hasEditedTitle = true;
    draft.selectedSubject = task.subject();
    draft.selectedCourseID = task.courseID();
    draft.selectedUnitID = task.unitID();
    draft.selectedType = task.type();
    draft.customTypeName = task.customTypeName().value_or(QString());
    draft.hasDeadline = task.hasDeadline();
    draft.deadline = task.deadline().value_or(now);
    draft.hasPlannedDate = task.plannedDate().has_value();
    draft.plannedDate = task.plannedDate().value_or(now);
    draft.priority = task.priority();
    draft.estimatedMinutes = task.estimatedMinutes();
    const QList<QUuid> topics = task.topicIDs();
    draft.selectedTopicIDs = QSet<QUuid>(topics.begin(), topics.end());
    draft.examScope = task.examScope();
    draft.targetScore = task.targetScore();
    draft.pastPaperTarget = task.pastPaperTarget();
    draft.pastPapersCompleted = task.pastPapersCompleted();
    draft.tracksProgress = task.tracksProgress();
    const ProgressState progress = task.progressState();
    draft.progressKind = progress.kind();
    draft.percentageProgress = progress.percentageValue().value_or(0.0);
    draft.stageName = progress.stageValue().value_or(task.type().defaultStage());
    draft.notes = task.notes();
    draft.detail = task.detailText();
    draft.reminders = task.reminders();
    draft.recurrenceRule = task.recurrenceRule();
    return draft;
}

bool TaskDraft::canSave() const
{
    return !title.trimmed().isEmpty() && !selectedSubject.trimmed().isEmpty();
}

QList<TaskType> TaskDraft::typeOptions(Curriculum curriculum, const QStringList &selectedSubjects) const
{
    QList<TaskType> types = TaskType::availableTypes(curriculum, selectedSubjects);
    if (!types.contains(selectedType))
        types.prepend(selectedType);
    return types;
}

QStringList TaskDraft::subjectOptions(Curriculum curriculum, const QStringList &selectedSubjects,
                                      const QStringList &selectedExtraLearning) const
{
    QStringList subjects = selectedType.subjectOptions(curriculum, selectedSubjects, selectedExtraLearning);
    if (!subjects.contains(selectedSubject))
        subjects.prepend(selectedSubject);
    return subjects;
}

QStringList TaskDraft::stageOptions(const TindrelTask *task) const
{
    if (task && selectedType == task->type() && task->progressState().isStage()) {
        const QList<AcademicMilestone> timeline = task->timeline();
        if (!timeline.isEmpty()) {
            QStringList titles;
            for (const AcademicMilestone &milestone : timeline)
                titles.append(milestone.title);
            return titles;
        }
    }
    return selectedType.stageOptions();
}

bool TaskDraft::selectType(TaskType type, const TindrelTask *task, Curriculum curriculum,
                           const QStringList &selectedSubjects, const QStringList &selectedExtraLearning)
{
    if (type == selectedType)
        return false;
    selectedType = type;
    bool subjectChanged = false;
    const QStringList subjects = type.subjectOptions(curriculum, selectedSubjects, selectedExtraLearning);
    if (!subjects.isEmpty() && !subjects.contains(selectedSubject)) {
        selectedSubject = subjects.first();
        subjectChanged = true;
    }
    if (progressKind == ProgressKind::stage && !stageOptions(task).contains(stageName))
        stageName = type.defaultStage();
    return subjectChanged;
}

TindrelCourse *TaskDraft::selectedCourse(const QList<TindrelCourse *> &courses) const
{
    if (!selectedCourseID)
        return nullptr;
    for (TindrelCourse *course : courses) {
        if (course->id() == *selectedCourseID && !course->isArchived())
            return course;
    }
    return nullptr;
}

QList<TindrelUnit *> TaskDraft::availableUnits(const QList<TindrelUnit *> &units) const
{
    QList<TindrelUnit *> result;
    if (!selectedCourseID)
        return result;
    for (TindrelUnit *unit : units) {
        if (unit->courseID() == *selectedCourseID && !unit->isArchived())
            result.append(unit);
    }
    return result;
}

void TaskDraft::updateCourseSelection(const QList<TindrelCourse *> &courses, const QList<TindrelUnit *> &units)
{
    const TindrelCourse *course = TindrelCourse::forSubject(courses, selectedSubject);
    selectedCourseID = course ? std::optional<QUuid>(course->id()) : std::nullopt;
    if (!selectedUnitID)
        return;
    const QList<TindrelUnit *> offered = availableUnits(units);
    if (std::none_of(offered.begin(), offered.end(), [this](const TindrelUnit *unit) { return unit->id() == *selectedUnitID; }))
        selectedUnitID.reset();
}

void TaskDraft::updateTitleFromSelectionIfNeeded()
{
    if (hasEditedTitle && !title.trimmed().isEmpty())
        return;
    title = selectedType.defaultTitle(selectedSubject);
    hasEditedTitle = false;
}

void TaskDraft::setRecurrenceRule(const std::optional<TaskRecurrenceRule> &rule)
{
    recurrenceRule = rule;
    if (rule)
        hasDeadline = true;
}

void TaskDraft::setPastPaperTarget(qint64 target)
{
    pastPaperTarget = std::clamp<qint64>(target, 0, TaskAcademicPlanning::pastPaperGoalLimit);
    pastPapersCompleted = std::min(pastPapersCompleted, pastPaperTarget);
}

void TaskDraft::setPastPapersCompleted(qint64 completed)
{
    pastPapersCompleted = std::clamp<qint64>(completed, 0, TaskAcademicPlanning::completedLimit(pastPaperTarget));
}
