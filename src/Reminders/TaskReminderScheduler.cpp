#include "Reminders/TaskReminderScheduler.h"

#include "Reminders/UserNotificationCenter.h"
#include "Theme/TindrelFormat.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

#include <algorithm>
#include <cmath>

namespace {

QString text(const char *key)
{
    return QCoreApplication::translate("TaskReminderScheduler", key);
}

// A format key falls back to its English text while the catalogue has none.
QString orEnglish(const QString &translated, const char *key, const char *english)
{
    return translated == QLatin1StringView(key) ? QString::fromUtf8(english) : translated;
}

} // namespace

TaskReminderScheduler::TaskReminderScheduler(UserNotificationCenter *center, Clock *clock,
                                             std::function<Calendar()> calendar, QObject *parent)
    : QObject(parent), m_center(center), m_clock(clock), m_calendar(std::move(calendar))
{
}

void TaskReminderScheduler::configureCategories()
{
    m_center->setNotificationCategories({{categoryIdentifier,
                                          {{snoozeOneHourAction, text("Remind in 1 Hour")},
                                           {snoozeTomorrowAction, text("Remind Tomorrow")}}}});
}

QCoro::Task<NotificationAuthorizationStatus> TaskReminderScheduler::authorizationStatus()
{
    auto status = m_center->authorizationStatus();
    co_return co_await status;
}

QCoro::Task<NotificationAuthorizationStatus> TaskReminderScheduler::requestAuthorization()
{
    m_center->requestAuthorization();
    auto status = m_center->authorizationStatus();
    co_return co_await status;
}

bool TaskReminderScheduler::notificationsAllowed(NotificationAuthorizationStatus status)
{
    return status == NotificationAuthorizationStatus::authorized || status == NotificationAuthorizationStatus::provisional;
}

// GCC 12 destroys temporaries of a co_await operand twice: operations and tasks are named first.
QCoro::Task<void> TaskReminderScheduler::synchronize(TaskReminderTaskSnapshot snapshot)
{
    Q_EMIT synchronizationQueued(snapshot);
    const ReminderOperationQueue::Operation operation = [this, snapshot]() { return performSynchronization(snapshot); };
    auto queued = m_queue.run(operation);
    co_await queued;
}

QCoro::Task<void> TaskReminderScheduler::reconcile(QList<TaskReminderTaskSnapshot> snapshots, int requestLimit)
{
    Q_EMIT reconciliationQueued(snapshots);
    const ReminderOperationQueue::Operation operation = [this, snapshots, requestLimit]() {
        return performReconciliation(snapshots, requestLimit);
    };
    auto queued = m_queue.run(operation);
    co_await queued;
}

QCoro::Task<void> TaskReminderScheduler::removeRequests(QList<QUuid> taskIDs)
{
    const ReminderOperationQueue::Operation operation = [this, taskIDs]() -> QCoro::Task<void> {
        performRemoval(taskIDs);
        co_return;
    };
    auto queued = m_queue.run(operation);
    co_await queued;
}

QCoro::Task<void> TaskReminderScheduler::snooze(NotificationContent content, double interval)
{
    const ReminderOperationQueue::Operation operation = [this, content, interval]() -> QCoro::Task<void> {
        performSnooze(content, interval);
        co_return;
    };
    auto queued = m_queue.run(operation);
    co_await queued;
}

QCoro::Task<void> TaskReminderScheduler::performSynchronization(const TaskReminderTaskSnapshot &snapshot)
{
    performRemoval({snapshot.id});
    if (snapshot.isCompleted)
        co_return;
    auto status = m_center->authorizationStatus();
    if (!notificationsAllowed(co_await status))
        co_return;
    const Calendar calendar = m_calendar();
    for (const TaskReminder &reminder : std::as_const(snapshot.reminders)) {
        const auto fireDate = reminder.fireDate(snapshot.deadline, calendar);
        if (fireDate && *fireDate > m_clock->now())
            schedule(snapshot, reminder, *fireDate, calendar);
    }
}

QCoro::Task<void> TaskReminderScheduler::performReconciliation(const QList<TaskReminderTaskSnapshot> &snapshots,
                                                               int requestLimit)
{
    auto status = m_center->authorizationStatus();
    const bool allowed = notificationsAllowed(co_await status);
    QSet<QUuid> active;
    for (const TaskReminderTaskSnapshot &snapshot : std::as_const(snapshots)) {
        if (!snapshot.isCompleted)
            active.insert(snapshot.id);
    }
    QStringList removals;
    for (const NotificationRequest &request : m_center->pendingRequests()) {
        const QString &identifier = request.identifier;
        if (!identifier.startsWith(taskRequestPrefix))
            continue;
        if (allowed && isSnoozeRequest(identifier)) {
            const auto task = taskID(identifier);
            if (task && active.contains(*task))
                continue;
        }
        removals.append(identifier);
    }
    m_center->removePendingRequests(removals);
    if (!allowed)
        co_return;
    const Calendar calendar = m_calendar();
    for (const Candidate &candidate : candidates(snapshots, m_clock->now(), requestLimit, calendar))
        schedule(snapshots.at(candidate.snapshot), candidate.reminder, candidate.fireDate, calendar);
}

QList<TaskReminderScheduler::Candidate> TaskReminderScheduler::candidates(const QList<TaskReminderTaskSnapshot> &snapshots,
                                                                          Date now, int limit, const Calendar &calendar)
{
    QList<Candidate> all;
    for (qsizetype i = 0; i < snapshots.size(); ++i) {
        const TaskReminderTaskSnapshot &snapshot = snapshots.at(i);
        if (snapshot.isCompleted)
            continue;
        for (const TaskReminder &reminder : snapshot.reminders) {
            const auto fireDate = reminder.fireDate(snapshot.deadline, calendar);
            if (fireDate && *fireDate > now)
                all.append({i, reminder, *fireDate});
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const Candidate &a, const Candidate &b) { return a.fireDate < b.fireDate; });

    QList<Candidate> kept;
    const qsizetype cap = std::max(limit, 0);
    QSet<QPair<QUuid, qint64>> seen;
    for (const Candidate &candidate : std::as_const(all)) {
        if (kept.size() >= cap)
            break;
        const auto minute = qint64(std::trunc(candidate.fireDate.unixTime() / 60));
        const QPair<QUuid, qint64> key(snapshots.at(candidate.snapshot).id, minute);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(candidate);
    }
    return kept;
}

void TaskReminderScheduler::performRemoval(const QList<QUuid> &taskIDs)
{
    const QSet<QUuid> tasks(taskIDs.cbegin(), taskIDs.cend());
    if (tasks.isEmpty())
        return;
    const auto matching = [&tasks](const QList<NotificationRequest> &requests) {
        QStringList identifiers;
        for (const NotificationRequest &request : requests) {
            const auto task = taskID(request.identifier);
            if (task && tasks.contains(*task))
                identifiers.append(request.identifier);
        }
        return identifiers;
    };
    const QStringList pending = matching(m_center->pendingRequests());
    const QStringList delivered = matching(m_center->deliveredNotifications());
    m_center->removePendingRequests(pending);
    m_center->removeDeliveredNotifications(delivered);
}

void TaskReminderScheduler::performSnooze(const NotificationContent &delivered, double interval)
{
    NotificationContent content = delivered;
    content.defaultSound = true;
    content.categoryIdentifier = categoryIdentifier;
    NotificationRequest request{snoozeRequestIdentifier(delivered), content,
                                NotificationTrigger::makeTimeInterval(std::max(interval, minimumSnoozeInterval),
                                                                      m_clock->now())};
    (void)m_center->add(request);
}

void TaskReminderScheduler::schedule(const TaskReminderTaskSnapshot &snapshot, const TaskReminder &reminder,
                                     Date fireDate, const Calendar &calendar)
{
    NotificationContent content;
    content.title = snapshot.title;
    content.body = notificationBody(snapshot);
    content.defaultSound = true;
    content.categoryIdentifier = categoryIdentifier;
    content.userInfo = {{QStringLiteral("taskID"), uuidText(snapshot.id)},
                        {QStringLiteral("reminderID"), uuidText(reminder.id)}};
    // The trigger matches the minute: seconds of the fire date are dropped.
    const NotificationRequest request{requestIdentifier(snapshot.id, reminder.id), content,
                                      NotificationTrigger::makeCalendar(calendar.components(fireDate))};
    (void)m_center->add(request);
}

std::optional<QUuid> TaskReminderScheduler::taskID(const QString &requestIdentifier)
{
    if (!requestIdentifier.startsWith(taskRequestPrefix))
        return std::nullopt;
    const QStringView rest = QStringView(requestIdentifier).mid(taskRequestPrefix.size());
    const qsizetype dot = rest.indexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const QStringView text = rest.left(dot);
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() || text.size() != 36)
        return std::nullopt;
    return id;
}

bool TaskReminderScheduler::isSnoozeRequest(const QString &requestIdentifier)
{
    return requestIdentifier.startsWith(taskRequestPrefix) && requestIdentifier.contains(QLatin1StringView(".snooze."));
}

QString TaskReminderScheduler::snoozeRequestIdentifier(const NotificationContent &content)
{
    const QVariant task = content.userInfo.value(QStringLiteral("taskID"));
    if (task.typeId() == QMetaType::QString) {
        const QString text = task.toString();
        const QUuid id = QUuid::fromString(text);
        if (!id.isNull() && text.size() == 36)
            return taskRequestPrefix + uuidText(id) + QStringLiteral(".snooze.") + uuidText(QUuid::createUuid());
    }
    return looseSnoozePrefix + uuidText(QUuid::createUuid());
}

QString TaskReminderScheduler::requestIdentifier(const QUuid &taskID, const QUuid &reminderID)
{
    return taskRequestPrefix + uuidText(taskID) + u'.' + uuidText(reminderID);
}

QString TaskReminderScheduler::uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString TaskReminderScheduler::notificationBody(const TaskReminderTaskSnapshot &snapshot)
{
    const QString subject = TindrelFormat::subjectDisplayName(snapshot.subject);
    if (snapshot.hasDeadline && snapshot.deadline)
        return TindrelLocalization::format(
            orEnglish(QCoreApplication::translate("TaskReminderScheduler", "task_reminder_deadline_format"),
                      "task_reminder_deadline_format", "%@ · Due %@"),
                                           {subject, TindrelFormat::monthDay(*snapshot.deadline)});
    return TindrelLocalization::format(
        orEnglish(QCoreApplication::translate("TaskReminderScheduler", "task_reminder_no_deadline_format"),
                  "task_reminder_no_deadline_format", "%@ · No deadline"),
        {subject});
}

#include "moc_TaskReminderScheduler.cpp"
