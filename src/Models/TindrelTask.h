#pragma once

#include "Models/AcademicMilestone.h"
#include "Models/ExternalTaskSource.h"
#include "Models/PackedRecord.h"
#include "Models/PersistentModel.h"
#include "Models/ProgressState.h"
#include "Models/TaskPriority.h"
#include "Models/TaskRecurrenceRule.h"
#include "Models/TaskReminder.h"
#include "Models/TaskType.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class TindrelCalendarDays;
class TindrelSubtask;
class TindrelResourceLink;

// The stored fields in schema order: X(name, setter, type, default before the initialiser runs,
// backup and snapshot form).
#define TINDREL_TASK_FIELDS(X)                                                                                         \
    X(id, setId, QUuid, {}, FieldJson::required)                                                                       \
    X(title, setTitle, QString, {}, FieldJson::required)                                                               \
    X(subject, setSubject, QString, {}, FieldJson::required)                                                           \
    X(typeRawValue, setTypeRawValue, QString, {}, FieldJson::required)                                                 \
    X(customTypeName, setCustomTypeName, std::optional<QString>, std::nullopt, FieldJson::optional)                    \
    X(deadline, setDeadline, std::optional<Date>, std::nullopt, FieldJson::optional)                                   \
    X(hasDeadline, setHasDeadline, bool, false, FieldJson::required)                                                   \
    X(tracksProgress, setTracksProgress, bool, true, FieldJson::required)                                              \
    X(progressKindRawValue, setProgressKindRawValue, QString, {}, FieldJson::required)                                 \
    X(percentageProgress, setPercentageProgress, double, 0.0, FieldJson::required)                                     \
    X(stageName, setStageName, QString, {}, FieldJson::required)                                                       \
    X(notes, setNotes, QString, {}, FieldJson::required)                                                               \
    X(detail, setDetail, std::optional<QString>, std::nullopt, FieldJson::optional)                                    \
    X(createdDate, setCreatedDate, Date, {}, FieldJson::required)                                                      \
    X(isCompleted, setIsCompleted, bool, false, FieldJson::required)                                                   \
    X(completedDate, setCompletedDate, std::optional<Date>, std::nullopt, FieldJson::optional)                         \
    X(isPinned, setIsPinned, bool, false, FieldJson::optional)                                                         \
    X(importance, setImportance, qint64, 0, FieldJson::required)                                                       \
    X(timelineData, setTimelineData, std::optional<QByteArray>, std::nullopt, FieldJson::optional)                     \
    X(reminderData, setReminderData, std::optional<QByteArray>, std::nullopt, FieldJson::optional)                     \
    X(recurrenceData, setRecurrenceData, std::optional<QByteArray>, std::nullopt, FieldJson::optional)                 \
    X(recurrenceSeriesID, setRecurrenceSeriesID, std::optional<QUuid>, std::nullopt, FieldJson::optional)              \
    X(recurrenceSequence, setRecurrenceSequence, qint64, 0, FieldJson::required)                                       \
    X(recurrenceOccurrenceDate, setRecurrenceOccurrenceDate, std::optional<Date>, std::nullopt, FieldJson::optional)   \
    X(plannedDate, setPlannedDate, std::optional<Date>, std::nullopt, FieldJson::optional)                             \
    X(deadlineDayIdentifier, setDeadlineDayIdentifier, std::optional<QString>, std::nullopt, FieldJson::optional)      \
    X(plannedDayIdentifier, setPlannedDayIdentifier, std::optional<QString>, std::nullopt, FieldJson::optional)        \
    X(externalSourceRawValue, setExternalSourceRawValue, std::optional<QString>, std::nullopt, FieldJson::optional)    \
    X(externalIdentifier, setExternalIdentifier, std::optional<QString>, std::nullopt, FieldJson::optional)            \
    X(externalURLString, setExternalURLString, std::optional<QString>, std::nullopt, FieldJson::optional)              \
    X(externalUpdatedAt, setExternalUpdatedAt, std::optional<Date>, std::nullopt, FieldJson::optional)                 \
    X(courseID, setCourseID, std::optional<QUuid>, std::nullopt, FieldJson::optional)                                  \
    X(unitID, setUnitID, std::optional<QUuid>, std::nullopt, FieldJson::optional)                                      \
    X(remoteStatusRawValue, setRemoteStatusRawValue, std::optional<QString>, std::nullopt, FieldJson::optional)        \
    X(remoteInstructions, setRemoteInstructions, std::optional<QString>, std::nullopt, FieldJson::optional)            \
    X(remoteInstructionsCheckedAt, setRemoteInstructionsCheckedAt, std::optional<Date>, std::nullopt, FieldJson::none) \
    X(completionAppliedBySync, setCompletionAppliedBySync, std::optional<bool>, std::nullopt, FieldJson::optional)     \
    X(remoteGradeText, setRemoteGradeText, std::optional<QString>, std::nullopt, FieldJson::optional)                  \
    X(remoteScoreEarned, setRemoteScoreEarned, std::optional<double>, std::nullopt, FieldJson::optional)               \
    X(remoteScorePossible, setRemoteScorePossible, std::optional<double>, std::nullopt, FieldJson::optional)           \
    X(needsRemoteReview, setNeedsRemoteReview, bool, false, FieldJson::required)                                       \
    X(archivedDate, setArchivedDate, std::optional<Date>, std::nullopt, FieldJson::optional)                           \
    X(deletedDate, setDeletedDate, std::optional<Date>, std::nullopt, FieldJson::optional)                             \
    X(estimatedMinutes, setEstimatedMinutes, qint64, 0, FieldJson::optional)                                           \
    X(actualMinutes, setActualMinutes, qint64, 0, FieldJson::optional)                                                 \
    X(usesSubtasksForProgress, setUsesSubtasksForProgress, bool, false, FieldJson::optional)                           \
    X(topicIDsData, setTopicIDsData, std::optional<QByteArray>, std::nullopt, FieldJson::uuidList("topicIDs", false))  \
    X(examScope, setExamScope, QString, {}, FieldJson::optional)                                                       \
    X(targetScore, setTargetScore, std::optional<double>, std::nullopt, FieldJson::optional)                           \
    X(pastPaperTarget, setPastPaperTarget, qint64, 0, FieldJson::optional)                                             \
    X(pastPapersCompleted, setPastPapersCompleted, qint64, 0, FieldJson::optional)

TINDREL_DECLARE_RECORD_VALUES(TindrelTask, TINDREL_TASK_FIELDS)
TINDREL_DECLARE_PACKED_TAGS(TindrelTask, TINDREL_TASK_FIELDS)

// The long texts a list never shows nor searches: held as UTF-8 (see PackedSlot::asUtf8). The notes
// stay as text: the task search reads them at every keystroke.
template <>
inline constexpr bool PackedSlot::asUtf8<TindrelTaskTags::detail> = true;
template <>
inline constexpr bool PackedSlot::asUtf8<TindrelTaskTags::remoteInstructions> = true;

/**
 * The stored record of one piece of school work. Each stored field has a getter named after it and
 * a setter "set" + the name; the JSON and raw-text fields also have typed views.
 */
class TindrelTask final : public PackedRecord<TindrelTask, TindrelTaskValues, TindrelTaskTags>
{
public:
    using Fields = TindrelTaskFields;

    /**
     * A new task, not in any context yet. Derives the day keys in `calendar`, clamps a percentage,
     * stores the type's default stage for percentage progress and the default milestones for stage
     * progress.
     */
    TindrelTask(const QUuid &id, const QString &title, const QString &subject, TaskType type,
                std::optional<Date> deadline, bool hasDeadline, bool tracksProgress, const ProgressState &progressState,
                const QString &notes, Date createdDate, bool isCompleted, std::optional<Date> completedDate,
                qint64 importance, std::optional<Date> plannedDate, const Calendar &calendar);
    /** As above, the day keys in the system's time zone: for tasks that no service makes (fixtures, tools). */
    TindrelTask(const QUuid &id, const QString &title, const QString &subject, TaskType type,
                std::optional<Date> deadline, bool hasDeadline, bool tracksProgress, const ProgressState &progressState,
                const QString &notes, Date createdDate, bool isCompleted, std::optional<Date> completedDate,
                qint64 importance, std::optional<Date> plannedDate)
        : TindrelTask(id, title, subject, type, deadline, hasDeadline, tracksProgress, progressState, notes,
                      createdDate, isCompleted, completedDate, importance, plannedDate, Calendar())
    {
    }
    ~TindrelTask() override;
    /** The values the first initialiser stores, its day keys left absent. */
    [[nodiscard]] static Values initialValues(const QUuid &id, const QString &title, const QString &subject,
                                              TaskType type, std::optional<Date> deadline, bool hasDeadline,
                                              bool tracksProgress, const ProgressState &progressState,
                                              const QString &notes, Date createdDate, bool isCompleted,
                                              std::optional<Date> completedDate, qint64 importance,
                                              std::optional<Date> plannedDate);

    [[nodiscard]] static const EntityDescriptor &entityDescriptor();

    TINDREL_TASK_FIELDS(TINDREL_PACKED_RECORD_ACCESSORS)

    /** The checklist items, in no particular order (see TindrelSubtask::inChecklistOrder). */
    [[nodiscard]] QList<TindrelSubtask *> subtasks() const;
    [[nodiscard]] QList<TindrelResourceLink *> resourceLinks() const;
    /** Puts the item into this task's list (and out of its former task's): the same as setting its task. */
    void addSubtask(TindrelSubtask *subtask);
    void addResourceLink(TindrelResourceLink *link);

    // Typed views: every read decodes afresh, every write encodes the whole value.

    /** Unknown or empty raw texts read as custom. Writing a type other than custom clears `customTypeName`. */
    [[nodiscard]] TaskType type() const;
    /** The type a stored raw value names: an unknown one is a custom type. */
    [[nodiscard]] static TaskType typeOf(const QString &rawValue);
    void setType(TaskType type);
    /** `importance` 0, 1, 2; every other stored value reads as medium and stays stored. */
    [[nodiscard]] TaskPriority priority() const;
    void setPriority(TaskPriority priority) { setImportance(priority.rawValue()); }
    /** Unreadable data reads as none. Written once each, in no fixed order; empty stores absent. */
    [[nodiscard]] QList<QUuid> topicIDs() const;
    void setTopicIDs(const QList<QUuid> &ids);
    /** What setTopicIDs stores for `ids`. */
    [[nodiscard]] static std::optional<QByteArray> encodedTopicIDs(const QList<QUuid> &ids);
    /** Unreadable data reads as none. Written de-duplicated by configuration; empty stores absent. */
    [[nodiscard]] QList<TaskReminder> reminders() const;
    void setReminders(const QList<TaskReminder> &reminders);
    void replaceReminders(const QList<TaskReminder> &reminders) { setReminders(reminders); }
    /** Unreadable data reads as no rule. */
    [[nodiscard]] std::optional<TaskRecurrenceRule> recurrenceRule() const;
    void setRecurrenceRule(const std::optional<TaskRecurrenceRule> &rule);
    /** Stage exactly when `progressKindRawValue` is "stage". */
    [[nodiscard]] ProgressState progressState() const;
    /** A stage keeps the stored percentage; a percentage (clamped to 0…1) keeps the stored stage name. */
    void setProgressState(const ProgressState &state);

    // Read-only views.
    [[nodiscard]] std::optional<ExternalTaskSource> externalSource() const
    {
        return ExternalTaskSource::fromRawValue(externalSourceRawValue());
    }
    /** In Recently Deleted: `deletedDate` is present. */
    [[nodiscard]] bool isDeleted() const { return m_packed.has<Tags::deletedDate>(); }
    [[nodiscard]] bool isArchived() const { return m_packed.has<Tags::archivedDate>(); }
    /** A series identifier and a readable rule. */
    [[nodiscard]] bool isRecurring() const;
    /** `detail` trimmed; empty when absent. */
    [[nodiscard]] QString detailText() const;
    /** "reminder_count_format" with the number of reminders, or "Not Set". */
    [[nodiscard]] QString reminderSummary() const;
    /** The rule's summary, or "Does Not Repeat". */
    [[nodiscard]] QString recurrenceSummary() const;
    /** The school grade and/or "earned / possible", joined by " · "; absent when neither is there. */
    [[nodiscard]] std::optional<QString> manageBacAssessmentSummary() const;
    /** A school task that the school marks completed or that has a real result. */
    [[nodiscard]] bool isManageBacCompleted() const;

    // --- Dates, completion and progress (TindrelTaskProgress.cpp) ---

    /** Imported from the school site. */
    [[nodiscard]] bool isManageBacTask() const { return externalSource() == ExternalTaskSource::manageBac; }
    /** Switches the deadline on or off; the date is kept as given and its day key stored with it. */
    void setDeadline(const std::optional<Date> &date, bool enabled, const Calendar &calendar);
    /** The planned date as given, with its day key. */
    void setPlannedDate(const std::optional<Date> &date, const Calendar &calendar);
    /**
     * Brings both dates and their day keys back into agreement: the student's own tasks follow the
     * stored key (dates move to the start of that day), a school task's deadline keeps its moment.
     * Returns true when any of the four fields changed.
     */
    bool normalizeCalendarDates(const Calendar &calendar);
    /** The same, asking `days` (of one calendar) rather than the calendar for each day. */
    bool normalizeCalendarDates(TindrelCalendarDays &days);
    /** The same rules over a record's plain values (a task being built), without the change tracking. */
    static bool normalizeCalendarDates(Values &values, TindrelCalendarDays &days);
    /** Completes or reopens the task, its subtasks (when completing) and its stage milestones. */
    void setCompleted(bool completed, bool fromSync);
    /** 0…1: completion, else subtasks when they drive progress, else milestones or the stored fraction. */
    [[nodiscard]] double progressFraction() const;
    /** The custom type's own name when it has a usable one, else the type's title. */
    [[nodiscard]] QString typeTitle() const;
    /** Exams and revision. */
    [[nodiscard]] bool isExamPlanningTask() const;

    // --- Timeline and milestones (TindrelTaskTimeline.cpp) ---

    /** The stored milestones, or the type's defaults (not stored) when there are none or they do not read. */
    [[nodiscard]] QList<AcademicMilestone> timeline() const;
    /** Stores the list, an empty one as "[]"; stores nothing when encoding fails. */
    void setTimeline(const QList<AcademicMilestone> &milestones);
    /** The timeline editor's save: a non-empty list is stored and drives the progress. */
    void replaceTimeline(const QList<AcademicMilestone> &milestones);
    /** Gives a stage-tracked task without stored milestones its defaults, done up to its stage. */
    void ensureTimeline();
    /** Ticking marks the milestone and those before it done; unticking reopens it and those after it. */
    void toggleMilestone(const QUuid &id);
    /** Moves to the named stage: earlier milestones done, the rest open; an unknown name only renames the stage. */
    void setCurrentStage(const QString &name);
    /** New default milestones for the current type; optionally keeps done marks by title. */
    void rebuildTimeline(bool preservingCompletion);
    /** Moves every target date into the span from creation to the deadline. */
    void clampTimelineDatesToDeadline();

private:
    /** Completion, stage name and percentage follow the milestones; an empty list changes nothing. */
    void synchronizeProgress(const QList<AcademicMilestone> &milestones);

private:
    friend class TindrelSubtask;
    friend class TindrelResourceLink;
    TindrelTask() = default;
    void clearRelationships() override;
    void readRow(sqlite3_stmt *statement, int firstColumn) override;

    QList<TindrelSubtask *> m_subtasks;
    QList<TindrelResourceLink *> m_resourceLinks;
};
