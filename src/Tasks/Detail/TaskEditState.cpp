#include "TaskEditState.h"

#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"

TaskEditState TaskEditState::from(const TindrelTask &task, Date now)
{
    TaskEditState state;
    state.title = task.title();
    state.selectedSubject = task.subject();
    state.selectedCourseID = task.courseID();
    state.selectedUnitID = task.unitID();
    state.selectedType = task.type();
    state.customTypeName = task.customTypeName().value_or(QString());
    state.hasDeadline = task.hasDeadline();
    state.deadline = task.deadline().value_or(now);
    state.hasPlannedDate = task.plannedDate().has_value();
    state.plannedDate = task.plannedDate().value_or(now);
    state.priority = task.priority();
    state.estimatedMinutes = task.estimatedMinutes();
    const QList<QUuid> topics = task.topicIDs();
    state.selectedTopicIDs = QSet<QUuid>(topics.begin(), topics.end());
    state.examScope = task.examScope();
    state.targetScore = task.targetScore();
    state.pastPaperTarget = task.pastPaperTarget();
    state.pastPapersCompleted = task.pastPapersCompleted();
    state.tracksProgress = task.tracksProgress();
    const ProgressState progress = task.progressState();
    state.progressKind = progress.kind();
    state.percentageProgress = progress.percentageValue().value_or(0.0);
    state.stageName = progress.stageValue().value_or(task.type().defaultStage());
    state.notes = task.notes();
    state.detail = task.detailText();
    state.reminders = task.reminders();
    state.recurrenceRule = task.recurrenceRule();
    return state;
}

bool TaskEditState::canSave() const
{
    return !title.trimmed().isEmpty() && !selectedSubject.trimmed().isEmpty();
}

QList<TindrelUnit *> TaskEditState::availableUnits(const QList<TindrelUnit *> &units) const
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

void TaskEditState::updateCourseSelection(const QList<TindrelCourse *> &courses, const QList<TindrelUnit *> &units)
{
    selectedCourseID.reset();
    for (const TindrelCourse *course : courses) {
        if (!course->isArchived()
            && (course->displayName() == selectedSubject || course->originalName() == selectedSubject)) {
            selectedCourseID = course->id();
            break;
        }
    }
    if (!selectedUnitID)
        return;
    const QList<TindrelUnit *> offered = availableUnits(units);
    if (std::none_of(offered.begin(), offered.end(), [this](const TindrelUnit *unit) { return unit->id() == *selectedUnitID; }))
        selectedUnitID.reset();
}
