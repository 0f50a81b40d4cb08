#pragma once

#include "Tasks/Services/TaskServices.h"
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

class TaskTopicSource;

/**
 * The academic-planning summary of a stored task on its detail page: the linked topics with
 * their mastery and, for exam and revision tasks, the exam plan. Follows the stored task live.
 */
class TaskAcademicPlanningPanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    /** The task shown: its id as text, or an object with a `taskID` or `id` property. */
    Q_PROPERTY(QVariant task READ task WRITE setTask NOTIFY setupChanged)
    /** The caller's live topic query; without one, every stored topic by title. */
    Q_PROPERTY(QVariant topics READ topics WRITE setTopics NOTIFY setupChanged)
    /** Linked topics or an exam plan to show; otherwise the panel is left out. */
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    /** {id, title, masteryText} of each linked topic. */
    Q_PROPERTY(QVariantList linkedTopics READ linkedTopics NOTIFY changed)
    Q_PROPERTY(bool isExamPlanningTask READ isExamPlanningTask NOTIFY changed)
    Q_PROPERTY(QString examScope READ examScope NOTIFY changed)
    /** Empty when no target score is set. */
    Q_PROPERTY(QString targetScoreText READ targetScoreText NOTIFY changed)
    Q_PROPERTY(QString pastPapersText READ pastPapersText NOTIFY changed)

public:
    explicit TaskAcademicPlanningPanelState(QObject *parent = nullptr);

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] QVariant task() const { return m_task; }
    void setTask(const QVariant &task);
    [[nodiscard]] QVariant topics() const;
    void setTopics(const QVariant &topics);

    [[nodiscard]] bool isShown() const { return !m_linkedTopics.isEmpty() || m_isExamPlanningTask; }
    [[nodiscard]] QVariantList linkedTopics() const { return m_linkedTopics; }
    [[nodiscard]] bool isExamPlanningTask() const { return m_isExamPlanningTask; }
    [[nodiscard]] QString examScope() const { return m_examScope; }
    [[nodiscard]] QString targetScoreText() const { return m_targetScoreText; }
    [[nodiscard]] QString pastPapersText() const { return m_pastPapersText; }

Q_SIGNALS:
    void setupChanged();
    void changed();

private:
    void refresh();
    [[nodiscard]] QString taskIDText() const;

    QPointer<TaskServices> m_services;
    TaskTopicSource *m_source;
    QVariant m_task;
    QVariantList m_linkedTopics;
    bool m_isExamPlanningTask = false;
    QString m_examScope;
    QString m_targetScoreText;
    QString m_pastPapersText;
};
