#pragma once

#include "Models/Curriculum.h"
#include "Models/ProgressKind.h"
#include "Models/TaskPriority.h"
#include "Models/TaskRecurrenceRule.h"
#include "Models/TaskReminder.h"
#include "Models/TaskType.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

class TindrelCourse;
class TindrelTask;
class TindrelUnit;

/**
 * A task being written, by the creation form or the edit form, and the reactions of one field to
 * another: the type moves the subject and the stage, the subject the course, unit and automatic
 * title, a repeat rule switches the deadline on. Nothing reaches a stored task until the form
 * saves, so a failed save leaves every edit here to try again.
 */
struct TaskDraft
{
    QString title;
    /** The student typed the title: the automatic title of the subject no longer replaces it. */
    bool hasEditedTitle = false;
    QString selectedSubject;
    std::optional<QUuid> selectedCourseID;
    std::optional<QUuid> selectedUnitID;
    TaskType selectedType;
    QString customTypeName;
    bool hasDeadline = false;
    Date deadline;
    bool hasPlannedDate = false;
    Date plannedDate;
    TaskPriority priority = TaskPriority::medium;
    bool priorityWasSelected = false;
    qint64 estimatedMinutes = 0;
    QSet<QUuid> selectedTopicIDs;
    QString examScope;
    std::optional<double> targetScore;
    qint64 pastPaperTarget = 0;
    qint64 pastPapersCompleted = 0;
    bool tracksProgress = true;
    ProgressKind progressKind = ProgressKind::percentage;
    double percentageProgress = 0;
    QString stageName;
    QString notes;
    QString detail;
    QList<TaskReminder> reminders;
    std::optional<TaskRecurrenceRule> recurrenceRule;

    /** A new task of the type with its starting values: its deadline the type's offset from `now`, planned `now`. */
    [[nodiscard]] static TaskDraft forNewTask(TaskType type, Date now, const Calendar &calendar);
    /** The values of a stored task; a missing deadline or planned date starts at `now`. */
    [[nodiscard]] static TaskDraft from(const TindrelTask &task, Date now);

    /** Title and subject each hold more than whitespace. */
    [[nodiscard]] bool canSave() const;

    /** The curriculum's types; the selected type stays offered, in front, when the curriculum lacks it. */
    [[nodiscard]] QList<TaskType> typeOptions(Curriculum curriculum, const QStringList &selectedSubjects) const;
    /** The selected type's subjects; the selected subject stays offered, in front, when they lack it. */
    [[nodiscard]] QStringList subjectOptions(Curriculum curriculum, const QStringList &selectedSubjects,
                                             const QStringList &selectedExtraLearning) const;
    /**
     * The stored task's own milestones while the draft keeps its type and it tracks stages, else
     * the selected type's stages; `task` is null for a new task.
     */
    [[nodiscard]] QStringList stageOptions(const TindrelTask *task) const;

    /**
     * The type picker's reaction: a subject the new type does not offer gives way to its first
     * option (none offered: kept), and a stage it does not offer to its default stage. True when
     * the subject changed, so the caller lets the course follow.
     */
    bool selectType(TaskType type, const TindrelTask *task, Curriculum curriculum, const QStringList &selectedSubjects,
                    const QStringList &selectedExtraLearning);

    /** The selected course while it exists unarchived. */
    [[nodiscard]] TindrelCourse *selectedCourse(const QList<TindrelCourse *> &courses) const;
    /** The unarchived units of the selected course, in the given order. */
    [[nodiscard]] QList<TindrelUnit *> availableUnits(const QList<TindrelUnit *> &units) const;
    /** The subject's reaction: its course (TindrelCourse::forSubject) is linked, and a unit of another course let go. */
    void updateCourseSelection(const QList<TindrelCourse *> &courses, const QList<TindrelUnit *> &units);
    /** The type's title for the subject, unless the student has typed one that holds more than whitespace. */
    void updateTitleFromSelectionIfNeeded();

    /** A chosen rule needs a deadline to lay the series out from. */
    [[nodiscard]] bool canToggleDeadline() const { return !recurrenceRule; }
    /** A rule switches the deadline on; taking the rule away leaves the deadline as it is. */
    void setRecurrenceRule(const std::optional<TaskRecurrenceRule> &rule);
    /** Limited to 0…100; the papers done follow a lowered goal. */
    void setPastPaperTarget(qint64 target);
    /** Within 0 and the goal. */
    void setPastPapersCompleted(qint64 completed);
};
