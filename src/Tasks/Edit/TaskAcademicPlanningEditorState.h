#pragma once

#include "Tasks/Services/TaskServices.h"
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

class TaskTopicSource;

/**
 * The academic-planning block of a task form: which topics it offers for the form's subject and
 * course, whether the exam plan shows, and the number texts of the target-score field. The
 * values it edits belong to the form, which receives every change.
 */
class TaskAcademicPlanningEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    /** The caller's live topic query; without one, every stored topic by title. */
    Q_PROPERTY(QVariant topics READ topics WRITE setTopics NOTIFY setupChanged)
    Q_PROPERTY(QString taskType READ taskType WRITE setTaskType NOTIFY setupChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY setupChanged)
    /** The form's course id as text; empty for none. */
    Q_PROPERTY(QString courseID READ courseID WRITE setCourseID NOTIFY setupChanged)
    /** {id, title} of each offered topic, in the topics' order. */
    Q_PROPERTY(QVariantList availableTopics READ availableTopics NOTIFY changed)
    Q_PROPERTY(bool showsTopics READ showsTopics NOTIFY changed)
    Q_PROPERTY(bool showsExamPlan READ showsExamPlan NOTIFY changed)
    /** Neither group has anything to show: the block is left out. */
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)

public:
    explicit TaskAcademicPlanningEditorState(QObject *parent = nullptr);

    [[nodiscard]] TaskServices *services() const;
    void setServices(TaskServices *services);
    [[nodiscard]] QVariant topics() const;
    void setTopics(const QVariant &topics);
    [[nodiscard]] QString taskType() const { return m_taskType; }
    void setTaskType(const QString &type);
    [[nodiscard]] QString subject() const { return m_subject; }
    void setSubject(const QString &subject);
    [[nodiscard]] QString courseID() const { return m_courseID; }
    void setCourseID(const QString &id);

    [[nodiscard]] QVariantList availableTopics() const { return m_availableTopics; }
    [[nodiscard]] bool showsTopics() const { return !m_availableTopics.isEmpty(); }
    [[nodiscard]] bool showsExamPlan() const;
    [[nodiscard]] bool isEmpty() const { return !showsTopics() && !showsExamPlan(); }

    /** The field's text of a score in the user's number format; empty for none. */
    Q_INVOKABLE QString scoreText(const QVariant &score) const;
    /** A typed score: a number in the user's format, or undefined when empty or unreadable. */
    Q_INVOKABLE QVariant parseScore(const QString &text) const;
    /** "Past Papers: done / goal". */
    Q_INVOKABLE QString completedLabel(int completed, int target) const;
    Q_INVOKABLE QString goalLabel(int target) const;
    /** The highest done count the stepper reaches for a goal. */
    Q_INVOKABLE int completedLimit(int target) const;
    Q_INVOKABLE int goalLimit() const;

Q_SIGNALS:
    void setupChanged();
    void changed();

private:
    void refresh();

    QPointer<TaskServices> m_services;
    TaskTopicSource *m_source;
    QString m_taskType;
    QString m_subject;
    QString m_courseID;
    QVariantList m_availableTopics;
};
