#pragma once

#include "Models/ProgressKind.h"
#include "Models/TaskPriority.h"
#include "Models/TaskRecurrenceRule.h"
#include "Models/TaskReminder.h"
#include "Models/TaskType.h"
#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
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
};
