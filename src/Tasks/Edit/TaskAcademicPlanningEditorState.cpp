#include "Tasks/Edit/TaskAcademicPlanningEditorState.h"

#include "Models/TaskType.h"
#include "Models/TindrelTopic.h"
#include "Tasks/Detail/TaskDetailText.h"
#include "Tasks/Edit/TaskAcademicPlanning.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Edit/TaskTopicSource.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QLocale>

#include <cmath>

TaskAcademicPlanningEditorState::TaskAcademicPlanningEditorState(QObject *parent)
    : QObject(parent), m_source(new TaskTopicSource([this] { refresh(); }, this))
{
}

TaskServices *TaskAcademicPlanningEditorState::services() const
{
    return m_services;
}

void TaskAcademicPlanningEditorState::setServices(TaskServices *services)
{
    if (!TaskServices::follow(m_services, services, this, [this] { m_source->setContext(m_services->context()); }))
        return;
    m_source->setContext(m_services ? m_services->context() : nullptr);
    Q_EMIT setupChanged();
}

QVariant TaskAcademicPlanningEditorState::topics() const
{
    return m_source->topicsValue();
}

void TaskAcademicPlanningEditorState::setTopics(const QVariant &topics)
{
    m_source->setTopics(topics);
    Q_EMIT setupChanged();
}

void TaskAcademicPlanningEditorState::setTaskType(const QString &type)
{
    if (m_taskType == type)
        return;
    m_taskType = type;
    Q_EMIT setupChanged();
    Q_EMIT changed();
}

void TaskAcademicPlanningEditorState::setSubject(const QString &subject)
{
    if (m_subject == subject)
        return;
    m_subject = subject;
    Q_EMIT setupChanged();
    refresh();
}

void TaskAcademicPlanningEditorState::setCourseID(const QString &id)
{
    if (m_courseID == id)
        return;
    m_courseID = id;
    Q_EMIT setupChanged();
    refresh();
}

bool TaskAcademicPlanningEditorState::showsExamPlan() const
{
    const std::optional<TaskType> type = TaskType::fromRawValue(m_taskType);
    return type && (*type == TaskType::exam || *type == TaskType::revision);
}

void TaskAcademicPlanningEditorState::refresh()
{
    const QUuid course(m_courseID);
    const std::optional<QUuid> courseID = course.isNull() ? std::nullopt : std::optional<QUuid>(course);
    QVariantList list;
    for (const TindrelTopic *topic : TaskAcademicPlanning::availableTopics(m_source->topics(), m_subject, courseID)) {
        list.append(QVariantMap{{QStringLiteral("id"), topic->id().toString(QUuid::WithoutBraces)},
                                {QStringLiteral("title"), topic->title()}});
    }
    if (list == m_availableTopics)
        return;
    m_availableTopics = list;
    Q_EMIT changed();
}

QString TaskAcademicPlanningEditorState::scoreText(const QVariant &score) const
{
    bool ok = false;
    const double value = score.toDouble(&ok);
    if (!score.isValid() || score.isNull() || !ok || !std::isfinite(value))
        return {};
    return QLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

QVariant TaskAcademicPlanningEditorState::parseScore(const QString &text) const
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? QVariant(value) : QVariant();
}

QString TaskAcademicPlanningEditorState::completedLabel(int completed, int target) const
{
    const QString pattern = TaskDetailText::text("Past Papers: %lld / %lld");
    return TindrelLocalization::format(pattern, {QVariant(qint64(completed)), QVariant(qint64(target))});
}

QString TaskAcademicPlanningEditorState::goalLabel(int target) const
{
    const QString pattern = TaskDetailText::text("Past Paper Goal: %lld");
    return TindrelLocalization::format(pattern, {QVariant(qint64(target))});
}

int TaskAcademicPlanningEditorState::completedLimit(int target) const
{
    return int(TaskAcademicPlanning::completedLimit(target));
}

int TaskAcademicPlanningEditorState::goalLimit() const
{
    return int(TaskAcademicPlanning::pastPaperGoalLimit);
}

#include "moc_TaskAcademicPlanningEditorState.cpp"
