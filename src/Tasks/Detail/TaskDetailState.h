#pragma once

#include "Tasks/Detail/TaskViewModel.h"

#include <QtCore/QVariantList>
#include <QtGui/QColor>

class ReminderConfigurationState;

/**
 * The task detail screen: the header, the overview rows, the progress card with its stage track,
 * the notes and the actions at the foot, every value read from the stored task when asked.
 */
class TaskDetailState : public TaskViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Reminders/ReminderConfigurationState.h")
    /** The app-wide store, which offers the undo of a deletion. */
    Q_PROPERTY(QObject *store READ storeObject WRITE setStoreObject NOTIFY storeChanged)
    // Header.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subjectText READ subjectText NOTIFY changed)
    Q_PROPERTY(QString typeSymbol READ typeSymbol NOTIFY changed)
    Q_PROPERTY(QColor typeTintLight READ typeTintLight NOTIFY changed)
    Q_PROPERTY(QColor typeTintDark READ typeTintDark NOTIFY changed)
    /** 0 low, 1 medium, 2 high. */
    Q_PROPERTY(int priority READ priority NOTIFY changed)
    Q_PROPERTY(QString priorityTitle READ priorityTitle NOTIFY changed)
    Q_PROPERTY(QString prioritySymbol READ prioritySymbol NOTIFY changed)
    Q_PROPERTY(QColor priorityTintLight READ priorityTintLight NOTIFY changed)
    Q_PROPERTY(QColor priorityTintDark READ priorityTintDark NOTIFY changed)
    // State.
    Q_PROPERTY(bool isDeleted READ isDeleted NOTIFY changed)
    Q_PROPERTY(bool isPinned READ isPinned NOTIFY changed)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY changed)
    Q_PROPERTY(bool isArchived READ isArchived NOTIFY changed)
    Q_PROPERTY(bool isRecurring READ isRecurring NOTIFY changed)
    Q_PROPERTY(bool isSchoolTask READ isSchoolTask NOTIFY changed)
    // Progress card.
    Q_PROPERTY(bool tracksProgress READ tracksProgress NOTIFY changed)
    Q_PROPERTY(bool isStageMode READ isStageMode NOTIFY changed)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY changed)
    Q_PROPERTY(QString progressValueText READ progressValueText NOTIFY changed)
    /** The bar: the progress fraction by stages, the stored percentage clamped otherwise. */
    Q_PROPERTY(double progressBarValue READ progressBarValue NOTIFY changed)
    /** {id, title, dateText, completed, current, last} per milestone, in stored order. */
    Q_PROPERTY(QVariantList milestones READ milestones NOTIFY changed)
    // Overview card and notes.
    /** {icon, title, value, tint, chevron, action, control} per shown row; tint names a palette colour. */
    Q_PROPERTY(QVariantList overviewRows READ overviewRows NOTIFY changed)
    /** {externalSource, remoteStatus, remoteGrade, remoteScoreEarned, remoteScorePossible} for the result panel. */
    Q_PROPERTY(QVariantMap schoolResult READ schoolResult NOTIFY changed)
    Q_PROPERTY(QString notesText READ notesText NOTIFY changed)
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY changed)
    // Actions.
    Q_PROPERTY(QString completionTitle READ completionTitle NOTIFY changed)
    Q_PROPERTY(QString completionSymbol READ completionSymbol NOTIFY changed)
    Q_PROPERTY(QString completionMessage READ completionMessage NOTIFY changed)
    Q_PROPERTY(QString archiveTitle READ archiveTitle NOTIFY changed)
    Q_PROPERTY(QString archiveSymbol READ archiveSymbol NOTIFY changed)
    Q_PROPERTY(QString pinTitle READ pinTitle NOTIFY changed)
    Q_PROPERTY(QString pinSymbol READ pinSymbol NOTIFY changed)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY changed)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY changed)
    /** {title, scope} of the delete question's buttons, "Cancel" left to the view. */
    Q_PROPERTY(QVariantList deleteOptions READ deleteOptions NOTIFY changed)
    /** The last failure to read the task list for a deletion; empty when none. */
    Q_PROPERTY(QString operationError READ operationError NOTIFY operationErrorChanged)

public:
    explicit TaskDetailState(QObject *parent = nullptr);

    [[nodiscard]] QObject *storeObject() const { return m_store; }
    void setStoreObject(QObject *store);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subjectText() const;
    [[nodiscard]] QString typeSymbol() const;
    [[nodiscard]] QColor typeTintLight() const;
    [[nodiscard]] QColor typeTintDark() const;
    [[nodiscard]] int priority() const;
    [[nodiscard]] QString priorityTitle() const;
    [[nodiscard]] QString prioritySymbol() const;
    [[nodiscard]] QColor priorityTintLight() const;
    [[nodiscard]] QColor priorityTintDark() const;
    [[nodiscard]] bool isDeleted() const;
    [[nodiscard]] bool isPinned() const;
    [[nodiscard]] bool isCompleted() const;
    [[nodiscard]] bool isArchived() const;
    [[nodiscard]] bool isRecurring() const;
    [[nodiscard]] bool isSchoolTask() const;
    [[nodiscard]] bool tracksProgress() const;
    [[nodiscard]] bool isStageMode() const;
    [[nodiscard]] QString progressLabel() const;
    [[nodiscard]] QString progressValueText() const;
    [[nodiscard]] double progressBarValue() const;
    [[nodiscard]] QVariantList milestones() const;
    [[nodiscard]] QVariantList overviewRows() const;
    [[nodiscard]] QVariantMap schoolResult() const;
    [[nodiscard]] QString notesText() const;
    [[nodiscard]] bool hasNotes() const;
    [[nodiscard]] QString completionTitle() const;
    [[nodiscard]] QString completionSymbol() const;
    [[nodiscard]] QString completionMessage() const;
    [[nodiscard]] QString archiveTitle() const;
    [[nodiscard]] QString archiveSymbol() const;
    [[nodiscard]] QString pinTitle() const;
    [[nodiscard]] QString pinSymbol() const;
    [[nodiscard]] QString deleteTitle() const;
    [[nodiscard]] QString deleteMessage() const;
    [[nodiscard]] QVariantList deleteOptions() const;
    [[nodiscard]] QString operationError() const { return m_operationError; }

    /** Each time the screen is shown: a stage-tracked task without milestones gets its defaults, saved once. */
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void toggleMilestone(const QString &milestoneID);
    Q_INVOKABLE void togglePin();
    /** The confirmed answer of the completion question. */
    Q_INVOKABLE void toggleCompletion();
    Q_INVOKABLE void toggleArchive();
    /** Moves what the scope (0 this, 1 this and future, 2 the series) covers to Recently Deleted; true: leave the screen. */
    Q_INVOKABLE bool deleteTask(int scope);
    /** Back from Recently Deleted; true: leave the screen. */
    Q_INVOKABLE bool restore();
    /** Deletes for good (the view has asked first); true: leave the screen. */
    Q_INVOKABLE bool deletePermanently();
    Q_INVOKABLE void clearOperationError();
    /** The stored school page, when it is a web address on the stored school host; else nothing opens. */
    Q_INVOKABLE bool openSource();
    /** The id of the course the course row shows; empty without one. */
    Q_INVOKABLE QString courseID() const;
    /** The reminder page of the saved task: a copy of its reminders that "Save" writes back; null without a task. */
    Q_INVOKABLE ReminderConfigurationState *makeReminderEditor();

Q_SIGNALS:
    void operationErrorChanged();
    void storeChanged();

protected:
    void taskReplaced() override;

private:
    /** Every task of the context, or the failure recorded for the alert. */
    [[nodiscard]] std::optional<QList<TindrelTask *>> allTasks();
    void setOperationError(const QString &error);
    [[nodiscard]] QString schoolHost() const;

    QString m_operationError;
    QPointer<QObject> m_store;
};
