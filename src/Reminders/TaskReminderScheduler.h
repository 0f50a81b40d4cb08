#pragma once

#include "Models/TaskReminder.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Reminders/NotificationRequest.h"
#include "Reminders/ReminderOperationQueue.h"

#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <qcoro/qcorotask.h>

#include <functional>

class UserNotificationCenter;

/**
 * The only code that talks to the notification centre about task reminders: the category and its
 * two snooze actions, the permission, one task's synchronisation, the reconciliation of all tasks
 * under a request limit, the removal of given tasks' requests and snoozes. Every operation that
 * changes the centre runs through one first-in first-out operation queue.
 */
class TaskReminderScheduler : public QObject
{
    Q_OBJECT

public:
    static inline const QString categoryIdentifier = QStringLiteral("TINDREL_TASK_REMINDER");
    static inline const QString snoozeOneHourAction = QStringLiteral("TINDREL_SNOOZE_ONE_HOUR");
    static inline const QString snoozeTomorrowAction = QStringLiteral("TINDREL_SNOOZE_TOMORROW");
    static inline const QString taskRequestPrefix = QStringLiteral("tindrel.task.");
    static inline const QString looseSnoozePrefix = QStringLiteral("tindrel.snooze.");
    static constexpr double minimumSnoozeInterval = 60;

    /** One request a reconciliation may schedule. */
    struct Candidate
    {
        qsizetype snapshot = 0; // index into the snapshot list
        TaskReminder reminder;
        Date fireDate;
    };

    TaskReminderScheduler(UserNotificationCenter *center, Clock *clock, std::function<Calendar()> calendar,
                          QObject *parent = nullptr);

    [[nodiscard]] UserNotificationCenter *center() const { return m_center; }

    /** Replaces the centre's categories by the reminder category and its actions (one hour, tomorrow). */
    void configureCategories();
    QCoro::Task<NotificationAuthorizationStatus> authorizationStatus();
    /** Asks for permission, then reads the status again. */
    QCoro::Task<NotificationAuthorizationStatus> requestAuthorization();
    [[nodiscard]] static bool notificationsAllowed(NotificationAuthorizationStatus status);

    /** Removes the task's requests and schedules its future reminders again (queued). */
    QCoro::Task<void> synchronize(TaskReminderTaskSnapshot snapshot);
    /** Rebuilds every pending task-reminder request, at most `requestLimit` new ones (queued). */
    QCoro::Task<void> reconcile(QList<TaskReminderTaskSnapshot> snapshots, int requestLimit);
    /** Removes the pending and delivered requests of those tasks, snoozes included (queued). */
    QCoro::Task<void> removeRequests(QList<QUuid> taskIDs);
    /** Schedules a copy of delivered content after max(interval, 60) seconds (queued). */
    QCoro::Task<void> snooze(NotificationContent content, double interval);

    /** The future reminders of active snapshots, earliest first, one per task and minute, at most `limit`. */
    [[nodiscard]] static QList<Candidate> candidates(const QList<TaskReminderTaskSnapshot> &snapshots, Date now,
                                                     int limit, const Calendar &calendar);
    /** The task UUID in "tindrel.task.<task>.<…>", or nothing. */
    [[nodiscard]] static std::optional<QUuid> taskID(const QString &requestIdentifier);
    [[nodiscard]] static bool isSnoozeRequest(const QString &requestIdentifier);
    /** "tindrel.task.<task>.snooze.<new>" when the content names its task, else "tindrel.snooze.<new>". */
    [[nodiscard]] static QString snoozeRequestIdentifier(const NotificationContent &content);
    [[nodiscard]] static QString requestIdentifier(const QUuid &taskID, const QUuid &reminderID);
    [[nodiscard]] static QString uuidText(const QUuid &id);
    [[nodiscard]] static QString notificationBody(const TaskReminderTaskSnapshot &snapshot);

    [[nodiscard]] ReminderOperationQueue &operationQueue() { return m_queue; }

Q_SIGNALS:
    /** A task's synchronisation was queued, over this snapshot (for observers: the work runs later). */
    void synchronizationQueued(const TaskReminderTaskSnapshot &snapshot);
    /** A reconciliation was queued over these snapshots. */
    void reconciliationQueued(const QList<TaskReminderTaskSnapshot> &snapshots);

private:
    QCoro::Task<void> performSynchronization(const TaskReminderTaskSnapshot &snapshot);
    QCoro::Task<void> performReconciliation(const QList<TaskReminderTaskSnapshot> &snapshots, int requestLimit);
    void performRemoval(const QList<QUuid> &taskIDs);
    void performSnooze(const NotificationContent &content, double interval);
    void schedule(const TaskReminderTaskSnapshot &snapshot, const TaskReminder &reminder, Date fireDate,
                  const Calendar &calendar);

    UserNotificationCenter *m_center;
    Clock *m_clock;
    std::function<Calendar()> m_calendar;
    ReminderOperationQueue m_queue;
};
