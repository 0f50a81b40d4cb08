#pragma once

#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Result.h"
#include "Reminders/NotificationRequest.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtDBus/QDBusConnection>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QDBusMessage;
class TypedDefaults;

/** Answers the notification centre for the whole application (the application delegate). */
class UserNotificationCenterDelegate
{
public:
    virtual ~UserNotificationCenterDelegate() = default;
    /** How a notification that fires now is shown. */
    [[nodiscard]] virtual NotificationPresentationOptions willPresent(const NotificationRequest &request) = 0;
    /** The student chose an action; `completion` is called once the answer has been handled. */
    virtual void didReceive(const NotificationResponse &response, std::function<void()> completion) = 0;
};

/**
 * The application's notification centre over the freedesktop Notifications interface: pending
 * requests are kept by our own scheduler in a user-only file beside the store and shown through
 * the notification server when their trigger comes while the process runs. At start-up, on resume
 * from sleep and on a time-zone change the pending list is evaluated again: a trigger that passed
 * less than a day ago fires once, an older one is dropped.
 *
 * Actions and closings are accepted only from the current owner of the server's bus name and only
 * for notification ids this process was given; the request behind an id is our own stored copy.
 */
class UserNotificationCenter : public QObject
{
    Q_OBJECT

public:
    static inline const QString freedesktopService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString freedesktopPath = QStringLiteral("/org/freedesktop/Notifications");
    /** The defaults key of the user's switch: absent until first asked, then true or false. */
    static inline const QString notificationsEnabledKey = QStringLiteral("tindrel.reminders.notificationsEnabled");
    /** How late a missed trigger may still fire. */
    static constexpr double lateDeliveryLimit = 86400;
    /** The pending list on disk is read no further than this (a few thousand requests take far less). */
    static constexpr qint64 pendingFileLimit = qint64(16) << 20;
    /** Characters of a title and a body as the server is given them, at most. */
    static constexpr qsizetype largestTitle = 256;
    static constexpr qsizetype largestBody = 1024;

    /**
     * A text as the notification server is given it (before markup escaping): one line, without
     * control or direction-override characters, cut at `limit` characters with an ellipsis.
     */
    [[nodiscard]] static QString displayText(const QString &text, qsizetype limit);

    /**
     * `pendingFile` holds the pending requests; `service` is the server's well-known name (tests
     * run their own server under another name on the same bus).
     */
    UserNotificationCenter(Clock *clock, std::function<Calendar()> calendar, std::shared_ptr<TypedDefaults> defaults,
                           const QString &pendingFile, const QDBusConnection &bus = QDBusConnection::sessionBus(),
                           const QString &service = freedesktopService, QObject *parent = nullptr);
    ~UserNotificationCenter() override;

    /** Reads the pending file, fires what is due, and starts watching the server, sleep and the time zone. */
    void start();
    void setDelegate(UserNotificationCenterDelegate *delegate) { m_delegate = delegate; }

    /** notDetermined until the user chose; denied when switched off or no server answers. */
    QCoro::Task<NotificationAuthorizationStatus> authorizationStatus();
    /** The student asked for notifications: the switch goes on. */
    void requestAuthorization();
    void setNotificationsEnabled(bool enabled);

    void setNotificationCategories(const QList<NotificationCategory> &categories);
    [[nodiscard]] QList<NotificationCategory> notificationCategories() const { return m_categories; }

    [[nodiscard]] QList<NotificationRequest> pendingRequests() const { return m_pending; }
    /** Requests shown and not closed yet, in delivery order. */
    [[nodiscard]] QList<NotificationRequest> deliveredNotifications() const;
    void removePendingRequests(const QStringList &identifiers);
    void removeDeliveredNotifications(const QStringList &identifiers);
    /** Adds or replaces a pending request; a trigger that makes no date is refused. */
    Result<void> add(const NotificationRequest &request);

    /** Fires what is due and arms the timer for the next trigger (resume, time-zone change). */
    void reevaluate();
    /** Writes the pending list now (normally written on the next event-loop turn after a change). */
    void flush();

Q_SIGNALS:
    /** A request was handed to the server, which gave it `notificationId`. */
    void delivered(const QString &identifier, uint notificationId);
    void pendingChanged();

private Q_SLOTS:
    void onActionInvoked(const QDBusMessage &message);
    void onNotificationClosed(const QDBusMessage &message);
    void onPrepareForSleep(bool sleeping);

private:
    void load();
    void schedulePersist();
    void arm();
    void present(const NotificationRequest &request);
    QCoro::Task<void> notify(NotificationRequest request, NotificationPresentationOptions options);
    QCoro::Task<void> refreshOwner();
    void checkWallClock();
    [[nodiscard]] QStringList actionsFor(const QString &category) const;

    Clock *m_clock;
    std::function<Calendar()> m_calendar;
    std::shared_ptr<TypedDefaults> m_defaults;
    QString m_pendingFile;
    QDBusConnection m_bus;
    QString m_service;
    UserNotificationCenterDelegate *m_delegate = nullptr;
    QList<NotificationCategory> m_categories;
    QList<NotificationRequest> m_pending;
    QHash<uint, NotificationRequest> m_delivered;
    QList<uint> m_deliveryOrder;
    QString m_owner;
    Clock::TimerId m_timer = 0;
    Date m_armedAt;
    Clock::TimerId m_watch = 0;
    bool m_persistScheduled = false;
    bool m_started = false;
    QByteArray m_timeZone;
    Date m_lastWatch;
};
