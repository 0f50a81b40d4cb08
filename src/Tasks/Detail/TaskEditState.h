#pragma once

#include "Models/Curriculum.h"
#include "Models/ProgressKind.h"
#include "Models/TaskPriority.h"
#include "Models/TaskRecurrenceRule.h"
#include "Models/TaskReminder.h"
#include "Models/TaskType.h"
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
 * The values the edit form changes, read once from the task. Nothing reaches the task until the
 * save, so a failed save leaves every edit here to try again.
 */
struct TaskEditState
{
    QString title;
    QString selectedSubject;
    std::optional<QUuid> selectedCourseID;
    std::optional<QUuid> selectedUnitID;
    TaskType selectedType;
    QString customTypeName;
    bool hasDeadline = false;
    Date deadline;
    bool hasPlannedDate = false;
    Date plannedDate;
    TaskPriority priority;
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

    /** The start values; a missing deadline or planned date starts at `now`. */
    [[nodiscard]] static TaskEditState from(const TindrelTask &task, Date now);

    /** Title and subject each hold more than whitespace. */
    [[nodiscard]] bool canSave() const;
    /** The unarchived units of the selected course, in the given order. */
    [[nodiscard]] QList<TindrelUnit *> availableUnits(const QList<TindrelUnit *> &units) const;
    /** Links the first unarchived course named like the subject, and drops a unit that is not one of its. */
    void updateCourseSelection(const QList<TindrelCourse *> &courses, const QList<TindrelUnit *> &units);

    /** The curriculum's types; the selected type stays offered, in front, when the curriculum lacks it. */
    [[nodiscard]] QList<TaskType> typeOptions(Curriculum curriculum, const QStringList &selectedSubjects) const;
    /** The selected type's subjects; the selected subject stays offered, in front, when they lack it. */
    [[nodiscard]] QStringList subjectOptions(Curriculum curriculum, const QStringList &selectedSubjects,
                                             const QStringList &selectedExtraLearning) const;
    /** The task's own milestones while its stored type and stage tracking stand, else the selected type's stages. */
    [[nodiscard]] QStringList stageOptions(const TindrelTask &task) const;
    /** The selected course while it exists unarchived. */
    [[nodiscard]] TindrelCourse *selectedCourse(const QList<TindrelCourse *> &courses) const;
    /** A repeating task keeps its deadline, and a chosen rule needs one to lay the series out from. */
    [[nodiscard]] bool canToggleDeadline(const TindrelTask &task) const;

    /**
     * The type picker's reaction: a subject the new type does not offer gives way to its first
     * option (none offered: kept), and a stage it does not offer to its default stage. True when
     * the subject changed, so the caller lets the course follow.
     */
    bool selectType(TaskType type, const TindrelTask &task, Curriculum curriculum, const QStringList &selectedSubjects,
                    const QStringList &selectedExtraLearning);
    /** A rule switches the deadline on; taking the rule away leaves the deadline as it is. */
    void setRecurrenceRule(const std::optional<TaskRecurrenceRule> &rule);
};
