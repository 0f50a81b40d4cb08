#include "Tasks/Edit/TaskAcademicPlanningPanelState.h"

#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Tasks/Edit/TaskAcademicPlanning.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Edit/TaskTopicSource.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QLocale>

TaskAcademicPlanningPanelState::TaskAcademicPlanningPanelState(QObject *parent)
    : QObject(parent), m_source(new TaskTopicSource([this] { refresh(); }, this))
{
}

void TaskAcademicPlanningPanelState::setServices(TaskServices *services)
{
    if (!TaskServices::follow(m_services, services, this, [this] { m_source->setContext(m_services->context()); }))
        return;
    m_source->setContext(m_services ? m_services->context() : nullptr);
    Q_EMIT setupChanged();
}

void TaskAcademicPlanningPanelState::setTask(const QVariant &task)
{
    m_task = task;
    Q_EMIT setupChanged();
    refresh();
}

QVariant TaskAcademicPlanningPanelState::topics() const
{
    return m_source->topicsValue();
}

void TaskAcademicPlanningPanelState::setTopics(const QVariant &topics)
{
    m_source->setTopics(topics);
    Q_EMIT setupChanged();
}

QString TaskAcademicPlanningPanelState::taskIDText() const
{
    if (QObject *object = m_task.value<QObject *>()) {
        const QVariant id = object->property("taskID");
        return id.isValid() ? id.toString() : object->property("id").toString();
    }
    return m_task.toString();
}

void TaskAcademicPlanningPanelState::refresh()
{
    const QUuid id(taskIDText());
    ModelContext *context = m_source->context();
    const TindrelTask *task = nullptr;
    if (!id.isNull() && context) {
        const auto found = context->fetch<TindrelTask>([&](const TindrelTask &t) { return t.id() == id; });
        if (found && !found->isEmpty())
            task = found->first();
    }

    QVariantList linked;
    bool examPlanning = false;
    QString scope;
    QString score;
    QString papers;
    if (task) {
        for (const TindrelTopic *topic : TaskAcademicPlanning::linkedTopics(m_source->topics(), task->topicIDs())) {
            linked.append(QVariantMap{{QStringLiteral("id"), topic->id().toString(QUuid::WithoutBraces)},
                                      {QStringLiteral("title"), topic->title()},
                                      {QStringLiteral("masteryText"), TindrelFormat::percent(topic->mastery())}});
        }
        examPlanning = task->isExamPlanningTask();
        if (examPlanning) {
            scope = task->examScope();
            if (task->targetScore())
                score = QLocale().toString(*task->targetScore(), 'g', QLocale::FloatingPointShortest);
            papers = QString::number(task->pastPapersCompleted()) + QStringLiteral(" / ")
                   + QString::number(task->pastPaperTarget());
        }
    }
    if (linked == m_linkedTopics && examPlanning == m_isExamPlanningTask && scope == m_examScope
        && score == m_targetScoreText && papers == m_pastPapersText)
        return;
    m_linkedTopics = linked;
    m_isExamPlanningTask = examPlanning;
    m_examScope = scope;
    m_targetScoreText = score;
    m_pastPapersText = papers;
    Q_EMIT changed();
}

#include "moc_TaskAcademicPlanningPanelState.cpp"
