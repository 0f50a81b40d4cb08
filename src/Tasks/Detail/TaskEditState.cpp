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

QList<TaskType> TaskEditState::typeOptions(Curriculum curriculum, const QStringList &selectedSubjects) const
{
    QList<TaskType> types = TaskType::availableTypes(curriculum, selectedSubjects);
    if (!types.contains(selectedType))
        types.prepend(selectedType);
    return types;
}

QStringList TaskEditState::subjectOptions(Curriculum curriculum, const QStringList &selectedSubjects,
                                          const QStringList &selectedExtraLearning) const
{
    QStringList subjects = selectedType.subjectOptions(curriculum, selectedSubjects, selectedExtraLearning);
    if (!subjects.contains(selectedSubject))
        subjects.prepend(selectedSubject);
    return subjects;
}

QStringList TaskEditState::stageOptions(const TindrelTask &task) const
{
    if (selectedType == task.type() && task.progressState().isStage()) {
        const QList<AcademicMilestone> timeline = task.timeline();
        if (!timeline.isEmpty()) {
            QStringList titles;
            for (const AcademicMilestone &milestone : timeline)
                titles.append(milestone.title);
            return titles;
        }
    }
    return selectedType.stageOptions();
}

TindrelCourse *TaskEditState::selectedCourse(const QList<TindrelCourse *> &courses) const
{
    if (!selectedCourseID)
        return nullptr;
    for (TindrelCourse *course : courses) {
        if (course->id() == *selectedCourseID && !course->isArchived())
            return course;
    }
    return nullptr;
}

bool TaskEditState::canToggleDeadline(const TindrelTask &task) const
{
    return !task.isRecurring() && !recurrenceRule;
}

bool TaskEditState::selectType(TaskType type, const TindrelTask &task, Curriculum curriculum,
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

void TaskEditState::setRecurrenceRule(const std::optional<TaskRecurrenceRule> &rule)
{
    recurrenceRule = rule;
    if (rule)
        hasDeadline = true;
}
