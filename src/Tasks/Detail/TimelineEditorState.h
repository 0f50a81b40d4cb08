#pragma once

#include "Models/AcademicMilestone.h"
#include "Tasks/Detail/TaskViewModel.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariantList>

/**
 * The milestone timeline editor: a working copy of the task's milestones that is renamed, dated,
 * added to, shortened and reordered, and written into the task only by `save()`. A failed save
 * keeps the copy and says so, so nothing typed is lost.
 */
class TimelineEditorState : public TaskViewModel
{
    Q_OBJECT
    QML_ELEMENT
    /** {id, title, completed, hasTargetDate, targetDate} per milestone of the working copy. */
    Q_PROPERTY(QVariantList milestones READ milestoneValues NOTIFY editsChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY editsChanged)
    Q_PROPERTY(bool datesFollowTimelineOrder READ datesFollowTimelineOrder NOTIFY editsChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY editsChanged)
    Q_PROPERTY(QDateTime allowedStart READ allowedStart NOTIFY changed)
    Q_PROPERTY(QDateTime allowedEnd READ allowedEnd NOTIFY changed)
    /** Empty unless the last save failed. */
    Q_PROPERTY(QString saveError READ saveError NOTIFY editsChanged)

public:
    explicit TimelineEditorState(QObject *parent = nullptr);

    [[nodiscard]] const QList<AcademicMilestone> &workingCopy() const { return m_milestones; }
    [[nodiscard]] QVariantList milestoneValues() const;
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] bool datesFollowTimelineOrder() const;
    [[nodiscard]] QString footerText() const;
    [[nodiscard]] QDateTime allowedStart() const;
    [[nodiscard]] QDateTime allowedEnd() const;
    [[nodiscard]] QString saveError() const { return m_saveError; }

    /** Appends "New Milestone", dated after the last one when the task has a deadline. */
    Q_INVOKABLE void addMilestone();
    /** Never removes the last remaining milestone. */
    Q_INVOKABLE void deleteMilestone(int index);
    /** Moves one milestone to another position; completion follows at save. */
    Q_INVOKABLE void moveMilestone(int from, int to);
    Q_INVOKABLE void setTitle(int index, const QString &title);
    /** On: the stored date, else the deadline or now, clamped into the allowed range. */
    Q_INVOKABLE void setHasTargetDate(int index, bool enabled);
    /** Kept within the allowed range. */
    Q_INVOKABLE void setTargetDate(int index, const QDateTime &date);
    /** Writes the copy into the task (completed milestones as a leading run) and saves; false keeps the editor open. */
    Q_INVOKABLE bool save();

Q_SIGNALS:
    void editsChanged();

protected:
    void taskReplaced() override;

private:
    [[nodiscard]] std::pair<Date, Date> allowedRange() const;
    [[nodiscard]] Date clamped(Date date) const;
    [[nodiscard]] Date now() const;
    void edited();

    QList<AcademicMilestone> m_milestones;
    QString m_saveError;
};
