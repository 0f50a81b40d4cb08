#pragma once

#include "Create/CreationStart.h"
#include "Models/ProgressKind.h"
#include "Models/TaskPriority.h"
#include "Models/TaskRecurrenceRule.h"
#include "Models/TaskReminder.h"
#include "Models/TaskType.h"
#include "Platform/Date.h"
#include "Tasks/Edit/TaskDraft.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class RecurrenceDraftEditorState;
class ReminderConfigurationState;
class TindrelCourse;
class TindrelTask;
class TindrelUnit;

/**
 * The state of the full task form of one task type: a draft with the starting values of the type,
 * whose reactions tie subject, course, unit and title together, and the save that turns it into a
 * stored task. It starts its draft once it has both its services, ready for creation
 * (CreateRecords::canCreateTasks), and a known type, and starts it again when either is replaced.
 * Every other property notifies through `changed()`, since one edit can move several derived values.
 */
class CreateTaskFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Recurrence/RecurrenceDraftEditorState.h")
    Q_MOC_INCLUDE("Reminders/ReminderConfigurationState.h")
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    /** The type's raw value; an unknown one leaves the form empty. */
    Q_PROPERTY(QString taskType READ taskTypeRawValue WRITE setTaskTypeRawValue NOTIFY setupChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString selectedSubject READ selectedSubject NOTIFY changed)
    Q_PROPERTY(QStringList subjectOptions READ subjectOptions NOTIFY changed)
    Q_PROPERTY(bool hasSelectedCourse READ hasSelectedCourse NOTIFY changed)
    Q_PROPERTY(QString selectedCourseName READ selectedCourseName NOTIFY changed)
    Q_PROPERTY(QVariantList availableUnits READ availableUnitEntries NOTIFY changed)
    Q_PROPERTY(QString selectedUnitID READ selectedUnitText WRITE setSelectedUnitText NOTIFY changed)
    Q_PROPERTY(bool hasDeadline READ hasDeadline WRITE setHasDeadline NOTIFY changed)
    Q_PROPERTY(QDateTime deadline READ deadlineDateTime WRITE setDeadlineDateTime NOTIFY changed)
    Q_PROPERTY(bool hasPlannedDate READ hasPlannedDate WRITE setHasPlannedDate NOTIFY changed)
    Q_PROPERTY(QDateTime plannedDate READ plannedDateTime WRITE setPlannedDateTime NOTIFY changed)
    Q_PROPERTY(bool tracksProgress READ tracksProgress WRITE setTracksProgress NOTIFY changed)
    Q_PROPERTY(QString progressKind READ progressKindRawValue WRITE setProgressKindRawValue NOTIFY changed)
    Q_PROPERTY(double percentageProgress READ percentageProgress WRITE setPercentageProgress NOTIFY changed)
    Q_PROPERTY(QString stageName READ stageName WRITE setStageName NOTIFY changed)
    Q_PROPERTY(int priority READ priorityValue NOTIFY changed)
    Q_PROPERTY(int estimatedMinutes READ estimatedMinutes WRITE setEstimatedMinutes NOTIFY changed)
    Q_PROPERTY(QString examScope READ examScope WRITE setExamScope NOTIFY changed)
    Q_PROPERTY(QVariant targetScore READ targetScoreValue WRITE setTargetScoreValue NOTIFY changed)
    Q_PROPERTY(int pastPaperTarget READ pastPaperTarget WRITE setPastPaperTarget NOTIFY changed)
    Q_PROPERTY(int pastPapersCompleted READ pastPapersCompleted WRITE setPastPapersCompleted NOTIFY changed)
    /** The chosen course's id as text; empty for none. */
    Q_PROPERTY(QString selectedCourseID READ selectedCourseText NOTIFY changed)
    Q_PROPERTY(QStringList selectedTopicIDs READ selectedTopicList NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(QString detail READ detail WRITE setDetail NOTIFY changed)
    Q_PROPERTY(QString reminderSummary READ reminderSummary NOTIFY changed)
    Q_PROPERTY(bool hasRecurrenceRule READ hasRecurrenceRule NOTIFY changed)
    Q_PROPERTY(QString recurrenceSummary READ recurrenceSummary NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)

public:
    explicit CreateTaskFormState(QObject *parent = nullptr);
    ~CreateTaskFormState() override;

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    /** The draft's type, taken from the clock and calendar of the services when it starts. */
    [[nodiscard]] TaskType taskType() const { return m_draft.selectedType; }
    void setTaskType(TaskType type) { setTaskTypeRawValue(type.rawValue()); }
    /** What the form has written so far. */
    [[nodiscard]] const TaskDraft &draft() const { return m_draft; }
    [[nodiscard]] QString taskTypeRawValue() const { return m_type ? m_type->rawValue() : QString(); }
    void setTaskTypeRawValue(const QString &raw);

    [[nodiscard]] const QString &title() const { return m_draft.title; }
    /** The title field's binding: the student typed, so the automatic title no longer replaces it. */
    void setTitle(const QString &title);
    [[nodiscard]] bool hasEditedTitle() const { return m_draft.hasEditedTitle; }
    [[nodiscard]] const QString &selectedSubject() const { return m_draft.selectedSubject; }
    [[nodiscard]] QStringList subjectOptions() const;

    [[nodiscard]] std::optional<QUuid> selectedCourseID() const { return m_draft.selectedCourseID; }
    /** The chosen course while it still exists unarchived. */
    [[nodiscard]] TindrelCourse *selectedCourse() const;
    [[nodiscard]] bool hasSelectedCourse() const { return selectedCourse() != nullptr; }
    [[nodiscard]] QString selectedCourseName() const;
    /** The unarchived units of the chosen course, by title. */
    [[nodiscard]] QList<TindrelUnit *> availableUnits() const;
    [[nodiscard]] QVariantList availableUnitEntries() const;
    [[nodiscard]] std::optional<QUuid> selectedUnitID() const { return m_draft.selectedUnitID; }
    void setSelectedUnitID(const std::optional<QUuid> &id);
    [[nodiscard]] QString selectedUnitText() const;
    void setSelectedUnitText(const QString &id);

    [[nodiscard]] bool hasDeadline() const { return m_draft.hasDeadline; }
    void setHasDeadline(bool on);
    [[nodiscard]] Date deadline() const { return m_draft.deadline; }
    void setDeadline(Date date);
    [[nodiscard]] QDateTime deadlineDateTime() const { return m_draft.deadline.toDateTime(); }
    void setDeadlineDateTime(const QDateTime &dateTime) { setDeadline(Date::fromDateTime(dateTime)); }
    [[nodiscard]] bool hasPlannedDate() const { return m_draft.hasPlannedDate; }
    void setHasPlannedDate(bool on);
    [[nodiscard]] Date plannedDate() const { return m_draft.plannedDate; }
    void setPlannedDate(Date date);
    [[nodiscard]] QDateTime plannedDateTime() const { return m_draft.plannedDate.toDateTime(); }
    void setPlannedDateTime(const QDateTime &dateTime) { setPlannedDate(Date::fromDateTime(dateTime)); }

    [[nodiscard]] bool tracksProgress() const { return m_draft.tracksProgress; }
    void setTracksProgress(bool on);
    [[nodiscard]] ProgressKind progressKind() const { return m_draft.progressKind; }
    void setProgressKind(ProgressKind kind);
    [[nodiscard]] QString progressKindRawValue() const { return m_draft.progressKind.rawValue(); }
    void setProgressKindRawValue(const QString &raw);
    [[nodiscard]] double percentageProgress() const { return m_draft.percentageProgress; }
    void setPercentageProgress(double fraction);
    [[nodiscard]] const QString &stageName() const { return m_draft.stageName; }
    void setStageName(const QString &name);

    [[nodiscard]] TaskPriority priority() const { return m_draft.priority; }
    [[nodiscard]] int priorityValue() const { return int(m_draft.priority.rawValue()); }
    [[nodiscard]] bool priorityWasSelected() const { return m_draft.priorityWasSelected; }
    [[nodiscard]] int estimatedMinutes() const { return int(m_draft.estimatedMinutes); }
    void setEstimatedMinutes(int minutes);

    [[nodiscard]] const QSet<QUuid> &selectedTopicIDs() const { return m_draft.selectedTopicIDs; }
    void setSelectedTopicIDs(const QSet<QUuid> &ids);
    [[nodiscard]] QStringList selectedTopicList() const;
    Q_INVOKABLE void toggleTopic(const QString &id);
    [[nodiscard]] QString selectedCourseText() const;
    [[nodiscard]] const QString &examScope() const { return m_draft.examScope; }
    void setExamScope(const QString &scope);
    [[nodiscard]] std::optional<double> targetScore() const { return m_draft.targetScore; }
    void setTargetScore(std::optional<double> score);
    [[nodiscard]] QVariant targetScoreValue() const { return m_draft.targetScore ? QVariant(*m_draft.targetScore) : QVariant(); }
    void setTargetScoreValue(const QVariant &score);
    [[nodiscard]] int pastPaperTarget() const { return int(m_draft.pastPaperTarget); }
    /** Limited to 0…100; the done count follows a lowered goal. */
    void setPastPaperTarget(int target);
    [[nodiscard]] int pastPapersCompleted() const { return int(m_draft.pastPapersCompleted); }
    /** Never above the goal. */
    void setPastPapersCompleted(int completed);
    [[nodiscard]] const QString &notes() const { return m_draft.notes; }
    void setNotes(const QString &notes);
    [[nodiscard]] const QString &detail() const { return m_draft.detail; }
    void setDetail(const QString &detail);

    [[nodiscard]] const QList<TaskReminder> &reminders() const { return m_draft.reminders; }
    void setReminders(const QList<TaskReminder> &reminders);
    [[nodiscard]] QString reminderSummary() const;
    [[nodiscard]] const std::optional<TaskRecurrenceRule> &recurrenceRule() const { return m_draft.recurrenceRule; }
    /** A rule switches the deadline on, since a series is laid out from it; removing the rule leaves it on. */
    void setRecurrenceRule(const std::optional<TaskRecurrenceRule> &rule);
    [[nodiscard]] bool hasRecurrenceRule() const { return m_draft.recurrenceRule.has_value(); }
    [[nodiscard]] QString recurrenceSummary() const;

    /** Title and subject both hold more than white space. */
    [[nodiscard]] bool canSave() const;

    /** A subject chip was chosen. */
    Q_INVOKABLE void chooseSubject(const QString &subject);
    /** The subject grid is shown: the first option is chosen while none is. */
    Q_INVOKABLE void subjectGridShown();
    /** The priority picker was used. */
    Q_INVOKABLE void choosePriority(int rawValue);
    /** The course follows the subject; a unit of another course is let go. */
    void updateCourseSelection();
    /** The type's title for the subject, unless the student has typed one. */
    void updateTitleFromSelectionIfNeeded();
    /**
     * Builds, saves and remembers the task; true after a successful save, which also emits
     * `completed()`. A failed save leaves the store and the form as they were.
     */
    Q_INVOKABLE bool saveTask();

    /** The reminder page over the form's reminders, written back on every change; null before the form started. */
    Q_INVOKABLE ReminderConfigurationState *makeReminderEditor();
    /** The repeat page over the form's rule, its series starting at the form's deadline (also while the switch is off). */
    Q_INVOKABLE RecurrenceDraftEditorState *makeRecurrenceEditor();

Q_SIGNALS:
    void setupChanged();
    void changed();
    /** After a successful save (the chooser's completion action). */
    void completed();

private:
    template<class T>
    void assign(T &member, const T &value);
    /** The stored courses by display name, or nothing when the store cannot be read. */
    [[nodiscard]] std::optional<QList<TindrelCourse *>> courses() const;
    /** The services the draft started over while they are ready for creation, else null. */
    [[nodiscard]] TaskServices *readyServices() const;
    /** A fresh draft once services and type are there. */
    void setUp();

    QPointer<TaskServices> m_services;
    CreationStart m_start;
    std::optional<TaskType> m_type;
    TaskDraft m_draft;
};
