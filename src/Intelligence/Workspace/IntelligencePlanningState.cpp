#include "Intelligence/Workspace/IntelligencePlanningState.h"

#include "Intelligence/Planning/AIContextBuilder.h"
#include "Intelligence/Planning/AIPlanningSnapshot.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Tasks/Detail/TindrelDurationFormatter.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QSet>

#include <algorithm>
#include <cmath>

IntelligencePlanningState::IntelligencePlanningState(QObject *parent) : QObject(parent)
{
    m_startTime = Calendar::current().dateBySetting(Date::now(), 18, 0, 0);
}

IntelligencePlanningState::~IntelligencePlanningState()
{
    cancel();
}

void IntelligencePlanningState::setServices(TaskServices *services)
{
    if (m_services == services)
        return;
    QObject::disconnect(m_contextConnection);
    m_services = services;
    if (m_services) {
        // 18:00 of today by the app's own clock and calendar, even when the screen opens later.
        m_startTime = calendar().dateBySetting(now(), 18, 0, 0);
        auto follow = [this] {
            QObject::disconnect(m_contextConnection);
            if (ModelContext *context = m_services ? m_services->context() : nullptr)
                m_contextConnection = connect(context, &ModelContext::objectsChanged, this, [this](const EntityDescriptor *entity) {
                    if (entity == &TindrelTask::entityDescriptor()) {
                        Q_EMIT tasksChanged();
                        Q_EMIT changed();
                    }
                });
            Q_EMIT tasksChanged();
        };
        connect(m_services, &TaskServices::contextChanged, this, follow);
        follow();
    }
    Q_EMIT setupChanged();
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

void IntelligencePlanningState::setWorkspace(IntelligenceWorkspaceServices *workspace)
{
    if (m_workspace == workspace)
        return;
    m_workspace = workspace;
    Q_EMIT setupChanged();
}

void IntelligencePlanningState::setIsWorkspace(bool isWorkspace)
{
    if (m_isWorkspace == isWorkspace)
        return;
    m_isWorkspace = isWorkspace;
    Q_EMIT setupChanged();
}

Calendar IntelligencePlanningState::calendar() const
{
    return m_services ? m_services->calendar() : Calendar::current();
}

Date IntelligencePlanningState::now() const
{
    return m_services && m_services->clock() ? m_services->clock()->now() : Date::now();
}

void IntelligencePlanningState::inputDidChange()
{
    // A preview describes the inputs it was made from.
    m_proposal.reset();
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

void IntelligencePlanningState::setRequest(const QString &request)
{
    if (m_request == request)
        return;
    m_request = request;
    inputDidChange();
}

void IntelligencePlanningState::setStartTime(const QDateTime &startTime)
{
    if (!startTime.isValid())
        return;
    const Date value = Date::fromDateTime(startTime);
    if (value == m_startTime)
        return;
    m_startTime = value;
    inputDidChange();
}

void IntelligencePlanningState::setDailyMinutes(int minutes)
{
    minutes = std::clamp(minutes, 30, 360);
    if (m_dailyMinutes == minutes)
        return;
    m_dailyMinutes = minutes;
    inputDidChange();
}

void IntelligencePlanningState::setDays(int days)
{
    if ((days != 1 && days != 7) || m_days == days)
        return;
    m_days = days;
    inputDidChange();
}

QString IntelligencePlanningState::dailyMinutesText() const
{
    return TindrelDurationFormatter::text(m_dailyMinutes);
}

bool IntelligencePlanningState::requestTooLong() const
{
    return m_request.toUtf8().size() > requestByteLimit;
}

QList<TindrelTask *> IntelligencePlanningState::allTasks() const
{
    ModelContext *context = m_services ? m_services->context() : nullptr;
    if (!context)
        return {};
    auto tasks = context->fetch<TindrelTask>();
    return tasks ? *tasks : QList<TindrelTask *>{};
}

QList<AIPlanningTask> IntelligencePlanningState::upcoming(Date now, const Calendar &calendar) const
{
    return AIContextBuilder::upcoming(AIPlanningSnapshot::tasks(allTasks(), false), now, calendar);
}

QList<AIPlanningTask> IntelligencePlanningState::candidateTasks() const
{
    QList<AIPlanningTask> candidates = upcoming(now(), calendar());
    candidates.removeIf([](const AIPlanningTask &task) { return task.plannedDate.has_value(); });
    return candidates;
}

bool IntelligencePlanningState::canPreview() const
{
    return !requestTooLong() && candidateCount() > 0;
}

QString IntelligencePlanningState::activityTitle() const
{
    if (!m_activity)
        return {};
    return *m_activity == Activity::planning ? tr("Preparing plan…") : tr("Applying plan…");
}

QList<AIAvailableInterval> IntelligencePlanningState::freeWindows(const QList<AIPlanningTask> &upcoming, Date now,
                                                                  const Calendar &calendar, int hour, int minute,
                                                                  int dailyMinutes, int days)
{
    QList<AIAvailableInterval> windows;
    for (int i = 0; i < days; ++i) {
        const Date day = calendar.adding(Calendar::Unit::Day, i, now);
        const Date start = calendar.dateBySetting(day, hour, minute, 0);
        const Date nextMidnight = calendar.adding(Calendar::Unit::Day, 1, calendar.startOfDay(day));
        if (!calendar.isSameDay(start, day))
            continue;
        const Date end = std::min(nextMidnight, start.addingSeconds(double(dailyMinutes) * 60));
        qint64 reserved = 0;
        for (const AIPlanningTask &task : upcoming) {
            if (task.plannedDate && calendar.isSameDay(*task.plannedDate, day)) {
                // Estimates are clamped to a day by the snapshot, so the sum stays small.
                const double left = std::clamp(1.0 - task.progress, 0.0, 1.0);
                reserved += qint64(std::ceil(left * double(std::max<qint64>(task.estimatedMinutes, 30))));
            }
        }
        const Date from = std::max(now, start).addingSeconds(double(reserved) * 60);
        if (end > from)
            windows.append({from, end});
    }
    return windows;
}

void IntelligencePlanningState::generate()
{
    if (m_activity || requestTooLong() || !m_workspace)
        return;
    m_activity = Activity::planning;
    m_errorMessage.reset();
    m_applied = false;
    m_proposal.reset();
    m_operation = std::make_shared<AICancellation>();
    Q_EMIT changed();
    const Date at = now();
    const Calendar cal = calendar();
    runPlan(m_operation, at, cal, upcoming(at, cal));
}

void IntelligencePlanningState::finish(const AICancellationToken &token)
{
    if (m_operation == token) {
        m_activity.reset();
        m_operation.reset();
    }
    Q_EMIT changed();
}

QCoro::Task<void> IntelligencePlanningState::runPlan(AICancellationToken token, Date now, Calendar calendar,
                                                      QList<AIPlanningTask> upcoming)
{
    QPointer<IntelligencePlanningState> self(this);
    QPointer<IntelligenceWorkspaceServices> workspace(m_workspace);
    const IntelligenceWorkspaceServices::Operations &operations = workspace->operations();
    const auto fail = [&](const QString &message) {
        if (!token->isCancelled() && !message.isEmpty())
            m_errorMessage = message;
        finish(token);
    };

    AIPlanningConstraint constraint;
    if (!m_request.trimmed().isEmpty()) {
        Result<AIPlanningConstraint, QString> parsed = co_await operations.planningConstraint(m_request, token);
        if (!self || !workspace)
            co_return;
        if (!parsed || token->isCancelled())
            co_return fail(parsed ? QString() : parsed.error());
        constraint = std::move(parsed).value();
    }
    if (!constraint.unsupported.isEmpty())
        co_return fail(tr("Unsupported constraints: ") + constraint.unsupported.join(QStringLiteral("; ")));

    const DateComponents start = calendar.components(m_startTime);
    const QList<AIAvailableInterval> intervals = freeWindows(upcoming, now, calendar, start.hour, start.minute,
                                                             m_dailyMinutes, m_days);
    QSet<QUuid> unplanned;
    for (const AIPlanningTask &task : upcoming) {
        if (!task.plannedDate)
            unplanned.insert(task.id);
    }
    const Date horizon = calendar.adding(Calendar::Unit::Day, m_days, calendar.startOfDay(now));

    Result<QList<AIStudySession>, QString> stored = operations.storedSessions();
    if (!stored)
        co_return fail(stored.error());
    QSet<QUuid> existing;
    for (const AIPlanningTask &task : AIPlanningSnapshot::tasks(allTasks(), false))
        existing.insert(task.id);
    QList<AIStudySession> fixed;
    for (const AIStudySession &session : *stored) {
        if (session.end() > now && existing.contains(session.taskID)
            && !AIPlanProposal::replaces(session, unplanned, now, horizon))
            fixed.append(session);
    }

    Result<AIPlanProposal, QString> plan = co_await operations.createPlan(upcoming, intervals, fixed, constraint, now,
                                                                          calendar, token);
    if (!self || !workspace)
        co_return;
    if (!plan || token->isCancelled())
        co_return fail(plan ? QString() : plan.error());
    AIPlanProposal proposal = std::move(plan).value();
    proposal.priorAISessions = *stored;
    proposal.replacementEnd = horizon;
    m_proposal = std::move(proposal);
    finish(token);
}

void IntelligencePlanningState::apply()
{
    if (m_activity || !canApplyProposal() || !m_workspace)
        return;
    m_activity = Activity::applying;
    m_errorMessage.reset();
    // An apply is never cancelled, so it keeps a token of its own nobody holds.
    m_operation = std::make_shared<AICancellation>();
    Q_EMIT changed();
    const Calendar cal = calendar();
    runApply(m_operation, *m_proposal, upcoming(m_proposal->referenceDate, cal), cal);
}

QCoro::Task<void> IntelligencePlanningState::runApply(AICancellationToken token, AIPlanProposal proposal,
                                                       QList<AIPlanningTask> current, Calendar calendar)
{
    // Every task still kept, open or not: the sessions of the others (deleted for good, or waiting
    // in the recently-deleted bin) leave the file with this apply.
    QSet<QUuid> existing;
    ModelContext *context = m_services ? m_services->context() : nullptr;
    auto tasks = context ? context->fetch<TindrelTask>() : StoreResult<QList<TindrelTask *>>(Failure{StoreError{}});
    if (!tasks) {
        // A task list that did not read would make every stored session look like one of a deleted
        // task, and the apply would drop them all: nothing is written, and the student is told.
        m_errorMessage = tr("The tasks could not be read, so the plan was not applied. Your study sessions were not changed.");
        finish(token);
        co_return;
    }
    for (const TindrelTask *task : *tasks)
        if (!task->deletedDate())
            existing.insert(task->id());
    // The store lives on the main thread, so its call ends before the next event is handled.
    const Result<void, QString> applied = m_workspace->operations().applyPlan(proposal, current, calendar, existing);
    if (applied) {
        m_workspace->announceApplied();
        if (m_isWorkspace) {
            m_applied = true;
            m_proposal.reset();
        }
    } else {
        m_errorMessage = applied.error();
    }
    finish(token);
    if (applied && !m_isWorkspace)
        Q_EMIT dismissRequested();
    co_return;
}

void IntelligencePlanningState::cancel()
{
    if (m_operation && m_activity == Activity::planning)
        m_operation->cancel();
}

QString IntelligencePlanningState::previewTotal() const
{
    qint64 total = 0;
    if (m_proposal) {
        for (const AIStudySession &session : m_proposal->sessions)
            total += session.minutes;
    }
    return TindrelDurationFormatter::text(total);
}

QVariantList IntelligencePlanningState::previewDays() const
{
    if (!m_proposal)
        return {};
    const Calendar cal = calendar();
    const QLocale locale = cal.locale();
    const QTimeZone zone = cal.timeZone();
    QList<AIStudySession> sessions = m_proposal->sessions;
    std::stable_sort(sessions.begin(), sessions.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    QVariantList days;
    std::optional<Date> currentDay;
    QVariantList rows;
    const auto close = [&] {
        if (currentDay)
            days.append(QVariantMap{{QStringLiteral("key"), currentDay->secondsSinceReference()},
                                    {QStringLiteral("title"), TindrelFormat::skeleton(*currentDay, "EEEEMMMd", locale, zone)},
                                    {QStringLiteral("sessions"), rows}});
        rows.clear();
    };
    for (const AIStudySession &session : sessions) {
        const Date day = cal.startOfDay(session.start);
        if (currentDay != day) {
            close();
            currentDay = day;
        }
        QString title;
        QString subject;
        const auto task = std::find_if(m_proposal->sourceTasks.cbegin(), m_proposal->sourceTasks.cend(),
                                       [&](const AIPlanningTask &candidate) { return candidate.id == session.taskID; });
        if (task != m_proposal->sourceTasks.cend()) {
            title = task->title;
            subject = task->subject;
        }
        rows.append(QVariantMap{
            {QStringLiteral("id"), session.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), title},
            {QStringLiteral("subject"), subject},
            {QStringLiteral("range"), TindrelFormat::skeleton(session.start, "jm", locale, zone) + QStringLiteral(" – ")
                                          + TindrelFormat::skeleton(session.end(), "jm", locale, zone)},
            {QStringLiteral("length"), TindrelDurationFormatter::text(session.minutes)},
        });
    }
    close();
    return days;
}

QStringList IntelligencePlanningState::previewUnscheduled() const
{
    QStringList titles;
    if (!m_proposal)
        return titles;
    for (const QUuid &id : m_proposal->unscheduledTaskIDs) {
        for (const AIPlanningTask &task : m_proposal->sourceTasks) {
            if (task.id == id) {
                titles.append(task.title);
                break;
            }
        }
    }
    return titles;
}

#include "moc_IntelligencePlanningState.cpp"
