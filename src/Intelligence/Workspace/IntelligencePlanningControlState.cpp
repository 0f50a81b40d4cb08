#include "Intelligence/Workspace/IntelligencePlanningControlState.h"

#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Tasks/Detail/TindrelDurationFormatter.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QHash>

#include <algorithm>

IntelligencePlanningControlState::IntelligencePlanningControlState(QObject *parent) : QObject(parent) {}

void IntelligencePlanningControlState::setServices(TaskServices *services)
{
    if (m_services == services)
        return;
    QObject::disconnect(m_contextConnection);
    m_services = services;
    if (m_services) {
        auto follow = [this] {
            QObject::disconnect(m_contextConnection);
            // A task completed, archived or deleted elsewhere loses its rows at once.
            if (ModelContext *context = m_services ? m_services->context() : nullptr)
                m_contextConnection = connect(context, &ModelContext::objectsChanged, this, &IntelligencePlanningControlState::changed);
            Q_EMIT changed();
        };
        connect(m_services, &TaskServices::contextChanged, this, follow);
        follow();
    }
    Q_EMIT setupChanged();
}

void IntelligencePlanningControlState::setWorkspace(IntelligenceWorkspaceServices *workspace)
{
    if (m_workspace == workspace)
        return;
    QObject::disconnect(m_appliedConnection);
    m_workspace = workspace;
    if (m_workspace)
        m_appliedConnection = connect(m_workspace, &IntelligenceWorkspaceServices::sessionsApplied, this,
                                      &IntelligencePlanningControlState::refresh);
    Q_EMIT setupChanged();
}

void IntelligencePlanningControlState::setTodayOnly(bool todayOnly)
{
    if (m_todayOnly == todayOnly)
        return;
    m_todayOnly = todayOnly;
    Q_EMIT setupChanged();
    Q_EMIT changed();
}

QList<AIStudySession> IntelligencePlanningControlState::visibleSessions() const
{
    ModelContext *context = m_services ? m_services->context() : nullptr;
    if (!context || !m_services->clock())
        return {};
    QHash<QUuid, bool> open;
    if (auto tasks = context->fetch<TindrelTask>()) {
        for (const TindrelTask *task : *tasks)
            open.insert(task->id(), !task->deletedDate() && !task->archivedDate() && !task->isCompleted());
    }
    const Calendar calendar = m_services->calendar();
    const Date now = m_services->clock()->now();
    const Date weekLimit = calendar.adding(Calendar::Unit::Day, 7, now);
    const Date today = calendar.startOfDay(now);
    QList<AIStudySession> kept;
    for (const AIStudySession &session : m_sessions) {
        const bool inTime = m_todayOnly ? calendar.isSameDay(session.start, now)
                                        : session.start >= today && session.start < weekLimit;
        if (inTime && open.value(session.taskID, false))
            kept.append(session);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    return kept;
}

QVariantList IntelligencePlanningControlState::rows() const
{
    const QList<AIStudySession> sessions = visibleSessions();
    if (sessions.isEmpty())
        return {};
    QHash<QUuid, QString> titles;
    if (auto tasks = m_services->context()->fetch<TindrelTask>()) {
        for (const TindrelTask *task : *tasks) {
            if (!titles.contains(task->id()))
                titles.insert(task->id(), task->title());
        }
    }
    const Calendar calendar = m_services->calendar();
    QVariantList rows;
    for (const AIStudySession &session : sessions) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), session.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), titles.value(session.taskID)},
            {QStringLiteral("start"), TindrelFormat::skeleton(session.start, "EEEjm", calendar.locale(), calendar.timeZone())},
            {QStringLiteral("length"), TindrelDurationFormatter::text(session.minutes)},
        });
    }
    return rows;
}

void IntelligencePlanningControlState::refresh()
{
    Result<QList<AIStudySession>, QString> stored = m_workspace && m_workspace->operations().storedSessions
                                                        ? m_workspace->operations().storedSessions()
                                                        : Result<QList<AIStudySession>, QString>(Failure{QString()});
    // A damaged file shows as no sessions; the study-plan screen reports it when it reads the file.
    m_sessions = stored ? *stored : QList<AIStudySession>{};
    const bool has = !visibleSessions().isEmpty();
    Q_EMIT changed();
    if (has != m_hasSessions) {
        m_hasSessions = has;
        Q_EMIT hasSessionsChanged();
    }
}

#include "moc_IntelligencePlanningControlState.cpp"
