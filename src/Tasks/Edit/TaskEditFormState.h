#pragma once

#include "Tasks/Services/TaskServices.h"
#include "Tasks/Edit/TaskDraft.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ModelContext;
class RecurrenceDraftEditorState;
class ReminderConfigurationState;
class TindrelCourse;
class TindrelStore;
class TindrelTask;
class TindrelUnit;

/**
 * The edit form of one stored task: its draft read once from the task, the option lists
 * from the store and the learning profile, the reactions of one field to another, and the save
 * over the scope of a repeating series. A failed save keeps every edit and says why.
 * The option lists notify through `optionsChanged()`, only when the type, subject or course
 * moves, so typing elsewhere leaves the menus alone; every other property through `changed()`.
 */
class TaskEditFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Recurrence/RecurrenceDraftEditorState.h")
    Q_MOC_INCLUDE("Reminders/ReminderConfigurationState.h")
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(QObject *store READ storeObject WRITE setStoreObject NOTIFY setupChanged)
    Q_PROPERTY(QString taskID READ taskID WRITE setTaskID NOTIFY setupChanged)
    /** The task was found; until then the form shows nothing to edit. */
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    /** {value, title, symbol} of each offered type. */
    Q_PROPERTY(QVariantList typeOptions READ typeOptions NOTIFY optionsChanged)
    Q_PROPERTY(QString selectedType READ selectedType WRITE setSelectedType NOTIFY changed)
    Q_PROPERTY(QColor typeTintLight READ typeTintLight NOTIFY changed)
    Q_PROPERTY(QColor typeTintDark READ typeTintDark NOTIFY changed)
    Q_PROPERTY(bool isCustomType READ isCustomType NOTIFY changed)
    Q_PROPERTY(QString customTypeName READ customTypeName WRITE setCustomTypeName NOTIFY changed)
    Q_PROPERTY(QString customTypeNameLabel READ customTypeNameLabel NOTIFY changed)
    /** {value, title} of each offered subject. */
    Q_PROPERTY(QVariantList subjectOptions READ subjectOptions NOTIFY optionsChanged)
    Q_PROPERTY(QString selectedSubject READ selectedSubject WRITE setSelectedSubject NOTIFY changed)
    Q_PROPERTY(bool hasSelectedCourse READ hasSelectedCourse NOTIFY optionsChanged)
    Q_PROPERTY(QString selectedCourseName READ selectedCourseName NOTIFY optionsChanged)
    /** The chosen course's id as text; empty for none (even while it is archived). */
    Q_PROPERTY(QString selectedCourseID READ selectedCourseID NOTIFY optionsChanged)
    /** {id, title} of the course's units; "No Unit" is the view's own first entry. */
    Q_PROPERTY(QVariantList availableUnits READ availableUnits NOTIFY optionsChanged)
    Q_PROPERTY(QString selectedUnitID READ selectedUnitID WRITE setSelectedUnitID NOTIFY changed)
    Q_PROPERTY(QString detail READ detail WRITE setDetail NOTIFY changed)
    Q_PROPERTY(bool hasDeadline READ hasDeadline WRITE setHasDeadline NOTIFY changed)
    Q_PROPERTY(bool canToggleDeadline READ canToggleDeadline NOTIFY changed)
    Q_PROPERTY(QDateTime deadline READ deadline WRITE setDeadline NOTIFY changed)
    Q_PROPERTY(bool hasPlannedDate READ hasPlannedDate WRITE setHasPlannedDate NOTIFY changed)
    Q_PROPERTY(QDateTime plannedDate READ plannedDate WRITE setPlannedDate NOTIFY changed)
    Q_PROPERTY(int priority READ priority NOTIFY changed)
    Q_PROPERTY(bool priorityWasSelected READ priorityWasSelected NOTIFY changed)
    Q_PROPERTY(int estimatedMinutes READ estimatedMinutes WRITE setEstimatedMinutes NOTIFY changed)
    Q_PROPERTY(QString reminderSummary READ reminderSummary NOTIFY changed)
    /** The task already repeats: its rule is shown, not edited. */
    Q_PROPERTY(bool isRecurring READ isRecurring NOTIFY changed)
    Q_PROPERTY(bool hasRecurrenceRule READ hasRecurrenceRule NOTIFY changed)
    Q_PROPERTY(QString recurrenceSummary READ recurrenceSummary NOTIFY changed)
    Q_PROPERTY(bool tracksProgress READ tracksProgress WRITE setTracksProgress NOTIFY changed)
    Q_PROPERTY(QString progressKind READ progressKind WRITE setProgressKind NOTIFY changed)
    Q_PROPERTY(QStringList stageOptions READ stageOptions NOTIFY optionsChanged)
    /** The stage options as the interface language shows them, in the same order. */
    Q_PROPERTY(QStringList stageTitles READ stageTitles NOTIFY optionsChanged)
    Q_PROPERTY(QString stageName READ stageName WRITE setStageName NOTIFY changed)
    Q_PROPERTY(double percentageProgress READ percentageProgress WRITE setPercentageProgress NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(QStringList selectedTopicIDs READ selectedTopicIDs NOTIFY changed)
    Q_PROPERTY(QString examScope READ examScope WRITE setExamScope NOTIFY changed)
    /** A number, or undefined for no target score. */
    Q_PROPERTY(QVariant targetScore READ targetScore WRITE setTargetScore NOTIFY changed)
    Q_PROPERTY(int pastPaperTarget READ pastPaperTarget WRITE setPastPaperTarget NOTIFY changed)
    Q_PROPERTY(int pastPapersCompleted READ pastPapersCompleted WRITE setPastPapersCompleted NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool isShowingSeriesScope READ isShowingSeriesScope NOTIFY changed)
    /** Why the last save did not happen; empty otherwise. */
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    /** The three reaches of a save, in the order the scope question offers them. */
    enum Scope { thisOccurrence, thisAndFuture, entireSeries };
    Q_ENUM(Scope)

    explicit TaskEditFormState(QObject *parent = nullptr);
    ~TaskEditFormState() override;

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] QObject *storeObject() const;
    void setStoreObject(QObject *store);
    [[nodiscard]] QString taskID() const { return m_taskID; }
    void setTaskID(const QString &id);

    [[nodiscard]] bool loaded() const { return m_task != nullptr; }
    [[nodiscard]] TindrelTask *task() const { return m_task; }
    [[nodiscard]] const TaskDraft &draft() const { return m_draft; }

    [[nodiscard]] QString title() const { return m_draft.title; }
    void setTitle(const QString &title);
    [[nodiscard]] QVariantList typeOptions() const;
    [[nodiscard]] QString selectedType() const { return m_draft.selectedType.rawValue(); }
    /** The type picker: the subject and stage follow (see TaskDraft::selectType), then the course. */
    void setSelectedType(const QString &rawValue);
    [[nodiscard]] QColor typeTintLight() const;
    [[nodiscard]] QColor typeTintDark() const;
    [[nodiscard]] bool isCustomType() const { return m_draft.selectedType == TaskType::custom; }
    [[nodiscard]] QString customTypeName() const { return m_draft.customTypeName; }
    void setCustomTypeName(const QString &name);
    /** Follows the preferred language of the application, not the system's. */
    [[nodiscard]] static QString customTypeNameLabel();
    [[nodiscard]] QVariantList subjectOptions() const;
    [[nodiscard]] QString selectedSubject() const { return m_draft.selectedSubject; }
    /** The subject picker: the school course and unit follow the new subject. */
    void setSelectedSubject(const QString &subject);
    [[nodiscard]] bool hasSelectedCourse() const;
    [[nodiscard]] QString selectedCourseName() const;
    [[nodiscard]] QString selectedCourseID() const;
    [[nodiscard]] QVariantList availableUnits() const;
    [[nodiscard]] QString selectedUnitID() const;
    /** Empty text for "No Unit". */
    void setSelectedUnitID(const QString &id);
    [[nodiscard]] QString detail() const { return m_draft.detail; }
    void setDetail(const QString &detail);

    [[nodiscard]] bool hasDeadline() const { return m_draft.hasDeadline; }
    void setHasDeadline(bool on);
    [[nodiscard]] bool canToggleDeadline() const;
    [[nodiscard]] QDateTime deadline() const { return m_draft.deadline.toDateTime(); }
    void setDeadline(const QDateTime &date);
    [[nodiscard]] bool hasPlannedDate() const { return m_draft.hasPlannedDate; }
    void setHasPlannedDate(bool on);
    [[nodiscard]] QDateTime plannedDate() const { return m_draft.plannedDate.toDateTime(); }
    void setPlannedDate(const QDateTime &date);
    [[nodiscard]] int priority() const { return int(m_draft.priority.rawValue()); }
    [[nodiscard]] bool priorityWasSelected() const { return m_draft.priorityWasSelected; }
    /** The priority picker: the chosen priority is then kept as the student's own. */
    Q_INVOKABLE void choosePriority(int rawValue);
    [[nodiscard]] int estimatedMinutes() const { return int(m_draft.estimatedMinutes); }
    void setEstimatedMinutes(int minutes);

    [[nodiscard]] QString reminderSummary() const;
    [[nodiscard]] bool isRecurring() const;
    [[nodiscard]] bool hasRecurrenceRule() const { return m_draft.recurrenceRule.has_value(); }
    [[nodiscard]] QString recurrenceSummary() const;
    /** A rule switches the deadline on; taking it away leaves the deadline on. */
    void setRecurrenceRule(const std::optional<TaskRecurrenceRule> &rule);
    void setReminders(const QList<TaskReminder> &reminders);

    [[nodiscard]] bool tracksProgress() const { return m_draft.tracksProgress; }
    void setTracksProgress(bool on);
    [[nodiscard]] QString progressKind() const { return m_draft.progressKind.rawValue(); }
    void setProgressKind(const QString &rawValue);
    [[nodiscard]] QStringList stageOptions() const;
    [[nodiscard]] QStringList stageTitles() const;
    [[nodiscard]] QString stageName() const { return m_draft.stageName; }
    void setStageName(const QString &name);
    [[nodiscard]] double percentageProgress() const { return m_draft.percentageProgress; }
    /** Kept within 0…1 in steps of 0.05, as the slider moves. */
    void setPercentageProgress(double fraction);
    [[nodiscard]] QString percentText() const;

    [[nodiscard]] QStringList selectedTopicIDs() const;
    Q_INVOKABLE void toggleTopic(const QString &id);
    [[nodiscard]] QString examScope() const { return m_draft.examScope; }
    void setExamScope(const QString &scope);
    [[nodiscard]] QVariant targetScore() const;
    void setTargetScore(const QVariant &score);
    [[nodiscard]] int pastPaperTarget() const { return int(m_draft.pastPaperTarget); }
    /** Within 0…100; a lower goal lowers the papers done to it. */
    void setPastPaperTarget(int target);
    [[nodiscard]] int pastPapersCompleted() const { return int(m_draft.pastPapersCompleted); }
    /** Within 0 and the goal. */
    void setPastPapersCompleted(int completed);
    [[nodiscard]] QString notes() const { return m_draft.notes; }
    void setNotes(const QString &notes);

    [[nodiscard]] bool canSave() const { return loaded() && m_draft.canSave(); }
    [[nodiscard]] bool isShowingSeriesScope() const { return m_isShowingSeriesScope; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }

    /** "Save Changes": a repeating task asks for the scope first, any other saves this occurrence. */
    Q_INVOKABLE void requestSave();
    /** One answer of the scope question. */
    Q_INVOKABLE void saveChanges(int scope);
    /** "Cancel" of the scope question: nothing is saved and the edits stay. */
    Q_INVOKABLE void cancelSeriesScope();
    Q_INVOKABLE void dismissError();

    /** The reminder page over the form's reminders; its changes come back to the form. */
    Q_INVOKABLE ReminderConfigurationState *makeReminderEditor();
    /** The repeat page over the form's rule, anchored at the form's deadline; its changes come back. */
    Q_INVOKABLE RecurrenceDraftEditorState *makeRecurrenceEditor();

Q_SIGNALS:
    void setupChanged();
    void changed();
    void optionsChanged();
    /** The edit was saved: the sheet closes. */
    void saved();

private:
    void load();
    /** The task left the store (deleted elsewhere): the form lets go of it before it is freed. */
    void checkTaskStillStored();
    [[nodiscard]] TindrelTask *findTask(const QUuid &id) const;
    void edit(const std::function<void(TaskDraft &)> &change);
    [[nodiscard]] ModelContext *context() const;
    [[nodiscard]] QList<TindrelCourse *> courses() const;
    [[nodiscard]] QList<TindrelUnit *> units() const;
    [[nodiscard]] Curriculum curriculum() const;
    [[nodiscard]] QStringList profileSubjects() const;
    [[nodiscard]] QStringList profileExtraLearning() const;

    QPointer<TaskServices> m_services;
    QPointer<TindrelStore> m_store;
    QString m_taskID;
    TindrelTask *m_task = nullptr;
    QList<QMetaObject::Connection> m_contextConnections;
    TaskDraft m_draft;
    bool m_isShowingSeriesScope = false;
    QString m_errorMessage;
};
