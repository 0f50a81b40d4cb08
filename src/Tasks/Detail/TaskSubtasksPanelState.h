#pragma once

#include "Tasks/Detail/TaskViewModel.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariantList>

class TaskSubtasks;
class TindrelSubtask;

/** The subtasks section and its subtask editor; every change is saved at once through the task persistence. */
class TaskSubtasksPanelState : public TaskViewModel
{
    Q_OBJECT
    QML_ELEMENT
    /** {id, title, completed, caption, first, last} in display order. */
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool hasSubtasks READ hasSubtasks NOTIFY changed)
    /** "2/3 done"; empty without subtasks. */
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool usesSubtasksForProgress READ usesSubtasksForProgress WRITE setUsesSubtasksForProgress NOTIFY changed)
    /** {minutes, text} of the editor's nine estimated times. */
    Q_PROPERTY(QVariantList estimateOptions READ estimateOptions CONSTANT)

public:
    explicit TaskSubtasksPanelState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool hasSubtasks() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] bool usesSubtasksForProgress() const;
    void setUsesSubtasksForProgress(bool enabled);
    [[nodiscard]] static QVariantList estimateOptions();

    /** A title that trims to nothing adds nothing (and returns false). */
    Q_INVOKABLE bool addSubtask(const QString &title);
    Q_INVOKABLE void toggle(const QString &subtaskID);
    Q_INVOKABLE void move(int position, int offset);
    Q_INVOKABLE void remove(const QString &subtaskID);

    /** {id, title, completed, hasTargetDate, targetDate, estimatedMinutes} of one subtask; empty when gone. */
    Q_INVOKABLE QVariantMap subtask(const QString &subtaskID) const;
    /** The editor: the title is saved trimmed when editing ends, every other field at once. */
    Q_INVOKABLE void setTitle(const QString &subtaskID, const QString &title);
    Q_INVOKABLE void setCompleted(const QString &subtaskID, bool completed);
    Q_INVOKABLE void setHasTargetDate(const QString &subtaskID, bool enabled);
    Q_INVOKABLE void setTargetDate(const QString &subtaskID, const QDateTime &date);
    Q_INVOKABLE void setEstimatedMinutes(const QString &subtaskID, int minutes);
    Q_INVOKABLE void finishEditing(const QString &subtaskID);

    /** " · "-joined target day and duration, or "No target date". */
    [[nodiscard]] static QString caption(const TindrelSubtask &subtask);

private:
    [[nodiscard]] TindrelSubtask *find(const QString &subtaskID) const;
    [[nodiscard]] std::optional<TaskSubtasks> operations() const;
    void saveEdit();
};
