#include "Reminders/UserNotificationCenter.h"

#include "Platform/AppPaths.h"
#include "Platform/SafeFileReader.h"
#include "Platform/OneLineText.h"
#include "Platform/Log.h"
#include "Platform/TypedDefaults.h"
#include "Reminders/RemindersLog.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtCore/QTimeZone>
#include <QtCore/QTimer>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCall>
#include <QtDBus/QDBusServiceWatcher>

#include <qcoro/qcorodbus.h>

#include <algorithm>

namespace {

const QString notificationsInterface = QStringLiteral("org.freedesktop.Notifications");
// How often the coarse watch looks for a jump of the wall clock or a new time zone.
constexpr double watchInterval = 60;

} // namespace

UserNotificationCenter::UserNotificationCenter(Clock *clock, std::function<Calendar()> calendar,
                                               std::shared_ptr<TypedDefaults> defaults, const QString &pendingFile,
                                               const QDBusConnection &bus, const QString &service, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_calendar(std::move(calendar))
    , m_defaults(std::move(defaults))
    , m_pendingFile(pendingFile)
    , m_bus(bus)
    , m_service(service)
{
}

UserNotificationCenter::~UserNotificationCenter()
{
    if (m_persistScheduled)
        flush();
}

void UserNotificationCenter::start()
{
    if (m_started)
        return;
    m_started = true;
    load();

    auto *watcher = new QDBusServiceWatcher(m_service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &owner) { m_owner = owner; });
    // No sender filter here: the sender is checked against the owner we track, so a signal from
    // any other connection is seen and refused.
    m_bus.connect(QString(), freedesktopPath, notificationsInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(QDBusMessage)));
    m_bus.connect(QString(), freedesktopPath, notificationsInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(QDBusMessage)));
    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"),
                                         QStringLiteral("/org/freedesktop/login1"),
                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                         QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)));
    refreshOwner();

    m_timeZone = m_calendar().timeZone().id();
    m_lastWatch = m_clock->now();
    m_watch = m_clock->callEvery(watchInterval, this, [this] { checkWallClock(); });
    reevaluate();
}

QCoro::Task<void> UserNotificationCenter::refreshOwner()
{
    QPointer<UserNotificationCenter> self(this);
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    QDBusPendingCall pending = m_bus.asyncCall(QDBusMessage(call) << m_service);
    co_await pending;
    if (!self)
        co_return;
    const QDBusMessage reply = pending.reply();
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        m_owner = reply.arguments().constFirst().toString();
}

QCoro::Task<NotificationAuthorizationStatus> UserNotificationCenter::authorizationStatus()
{
    const auto enabled = m_defaults->boolean(notificationsEnabledKey);
    if (!enabled.value)
        co_return NotificationAuthorizationStatus::notDetermined;
    if (!*enabled.value)
        co_return NotificationAuthorizationStatus::denied;
    QPointer<UserNotificationCenter> self(this);
    const QDBusMessage call = QDBusMessage::createMethodCall(m_service, freedesktopPath, notificationsInterface,
                                                             QStringLiteral("GetServerInformation"));
    QDBusPendingCall pending = m_bus.asyncCall(call);
    co_await pending;
    if (!self || pending.isError())
        co_return NotificationAuthorizationStatus::denied;
    co_return NotificationAuthorizationStatus::authorized;
}

void UserNotificationCenter::requestAuthorization()
{
    setNotificationsEnabled(true);
}

void UserNotificationCenter::setNotificationsEnabled(bool enabled)
{
    m_defaults->setBoolean(notificationsEnabledKey, enabled);
    if (const auto synced = m_defaults->sync(); !synced)
        logFailure(lcReminders(), QStringLiteral("save the notification setting"), synced.error());
}

void UserNotificationCenter::setNotificationCategories(const QList<NotificationCategory> &categories)
{
    m_categories = categories;
}

QList<NotificationRequest> UserNotificationCenter::deliveredNotifications() const
{
    QList<NotificationRequest> result;
    result.reserve(m_deliveryOrder.size());
    for (uint id : m_deliveryOrder)
        result.append(m_delivered.value(id));
    return result;
}

void UserNotificationCenter::removePendingRequests(const QStringList &identifiers)
{
    if (identifiers.isEmpty())
        return;
    const QSet<QString> gone(identifiers.cbegin(), identifiers.cend());
    const auto removed = m_pending.removeIf([&gone](const NotificationRequest &r) { return gone.contains(r.identifier); });
    // The timer may now come early; the evaluation it starts finds nothing due and arms again.
    if (removed > 0)
        schedulePersist();
}

void UserNotificationCenter::removeDeliveredNotifications(const QStringList &identifiers)
{
    if (identifiers.isEmpty())
        return;
    const QSet<QString> gone(identifiers.cbegin(), identifiers.cend());
    for (auto it = m_deliveryOrder.begin(); it != m_deliveryOrder.end();) {
        if (!gone.contains(m_delivered.value(*it).identifier)) {
            ++it;
            continue;
        }
        QDBusMessage close = QDBusMessage::createMethodCall(m_service, freedesktopPath, notificationsInterface,
                                                            QStringLiteral("CloseNotification"));
        close << *it;
        m_bus.asyncCall(close);
        m_delivered.remove(*it);
        it = m_deliveryOrder.erase(it);
    }
}

Result<void> UserNotificationCenter::add(const NotificationRequest &request)
{
    if (request.identifier.isEmpty() || !request.trigger.nextFireDate(m_calendar()))
        return Failure{QStringLiteral("The notification request has no identifier or no valid trigger.")};
    auto existing = std::find_if(m_pending.begin(), m_pending.end(),
                                 [&](const NotificationRequest &r) { return r.identifier == request.identifier; });
    const bool replaced = existing != m_pending.end();
    if (replaced)
        *existing = request;
    else
        m_pending.append(request);
    schedulePersist();
    // A new request only ever moves the timer earlier; a rebuild adds dozens in a row.
    const Date when = *request.trigger.nextFireDate(m_calendar());
    if (replaced || !m_timer || when < m_armedAt)
        arm();
    return {};
}

void UserNotificationCenter::reevaluate()
{
    const Calendar calendar = m_calendar();
    const Date now = m_clock->now();
    struct Due
    {
        Date when;
        NotificationRequest request;
    };
    QList<Due> due;
    qsizetype before = m_pending.size();
    m_pending.removeIf([&](const NotificationRequest &request) {
        const auto when = request.trigger.nextFireDate(calendar);
        if (!when)
            return true;
        if (*when > now)
            return false;
        if (now.secondsSince(*when) < lateDeliveryLimit)
            due.append({*when, request});
        return true;
    });
    if (m_pending.size() != before)
        schedulePersist();
    std::stable_sort(due.begin(), due.end(), [](const Due &a, const Due &b) { return a.when < b.when; });
    for (const Due &d : std::as_const(due))
        present(d.request);
    arm();
}

void UserNotificationCenter::arm()
{
    if (m_timer) {
        m_clock->cancel(m_timer);
        m_timer = 0;
    }
    if (!m_started)
        return;
    const Calendar calendar = m_calendar();
    std::optional<Date> earliest;
    for (const NotificationRequest &request : std::as_const(m_pending)) {
        const auto when = request.trigger.nextFireDate(calendar);
        if (when && (!earliest || *when < *earliest))
            earliest = when;
    }
    if (earliest) {
        m_armedAt = *earliest;
        m_timer = m_clock->callAt(*earliest, this, [this] {
            m_timer = 0;
            reevaluate();
        });
    }
}

void UserNotificationCenter::present(const NotificationRequest &request)
{
    const NotificationPresentationOptions options =
        m_delegate ? m_delegate->willPresent(request)
                   : NotificationPresentationOptions(NotificationPresentationOption::banner) |
                         NotificationPresentationOption::list | NotificationPresentationOption::sound;
    if (!(options & (NotificationPresentationOption::banner | NotificationPresentationOption::list)))
        return;
    notify(request, options);
}

QStringList UserNotificationCenter::actionsFor(const QString &category) const
{
    // "default" makes a click on the notification itself come back as an action.
    QStringList actions{QStringLiteral("default"), QString()};
    for (const NotificationCategory &c : m_categories) {
        if (c.identifier != category)
            continue;
        for (const NotificationAction &action : c.actions)
            actions << action.identifier << action.title;
    }
    return actions;
}

QString UserNotificationCenter::displayText(const QString &text, qsizetype limit)
{
    // Task titles come from the school site and backups: control characters would reach the
    // server's terminal or log, and direction overrides would show the text reversed.
    return OneLineText::cleaned(text, limit);
}

QCoro::Task<void> UserNotificationCenter::notify(NotificationRequest request, NotificationPresentationOptions options)
{
    QPointer<UserNotificationCenter> self(this);
    QVariantMap hints{{QStringLiteral("desktop-entry"), AppPaths::defaultIdentifier},
                      {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}};
    if (request.content.defaultSound && (options & NotificationPresentationOption::sound))
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    if (!(options & NotificationPresentationOption::list))
        hints.insert(QStringLiteral("transient"), true);

    QDBusMessage call =
        QDBusMessage::createMethodCall(m_service, freedesktopPath, notificationsInterface, QStringLiteral("Notify"));
    // Titles come from the school site too: servers that read markup must see them as text.
    call << QStringLiteral("Tindrel") << uint(0) << AppPaths::defaultIdentifier
         << displayText(request.content.title, largestTitle).toHtmlEscaped()
         << displayText(request.content.body, largestBody).toHtmlEscaped()
         << actionsFor(request.content.categoryIdentifier) << hints << int(-1);
    QDBusPendingCall pending = m_bus.asyncCall(call);
    co_await pending;
    if (!self)
        co_return;
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        logFailure(lcReminders(), QStringLiteral("show a reminder"), reply.errorMessage());
        co_return;
    }
    const uint id = reply.arguments().constFirst().toUInt();
    if (!reply.service().isEmpty())
        m_owner = reply.service();
    if (!m_delivered.contains(id))
        m_deliveryOrder.append(id);
    m_delivered.insert(id, request);
    Q_EMIT delivered(request.identifier, id);
}

void UserNotificationCenter::onActionInvoked(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    if (args.size() < 2 || m_owner.isEmpty() || message.service() != m_owner)
        return;
    const uint id = args.at(0).toUInt();
    const auto it = m_delivered.constFind(id);
    if (it == m_delivered.cend())
        return;
    NotificationResponse response{args.at(1).toString(), *it};
    if (m_delegate)
        m_delegate->didReceive(response, [] {});
}

void UserNotificationCenter::onNotificationClosed(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    if (args.isEmpty() || m_owner.isEmpty() || message.service() != m_owner)
        return;
    const uint id = args.at(0).toUInt();
    if (m_delivered.remove(id))
        m_deliveryOrder.removeOne(id);
}

void UserNotificationCenter::onPrepareForSleep(bool sleeping)
{
    if (!sleeping)
        reevaluate();
}

void UserNotificationCenter::checkWallClock()
{
    const Date now = m_clock->now();
    // The zone of the calendar the triggers are read in: the system's in the application.
    const QByteArray zone = m_calendar().timeZone().id();
    // A step much longer than the watch interval means the machine slept (or the clock was set).
    const bool jumped = std::abs(now.secondsSince(m_lastWatch) - watchInterval) > watchInterval;
    m_lastWatch = now;
    if (zone != m_timeZone || jumped) {
        m_timeZone = zone;
        reevaluate();
    }
}

void UserNotificationCenter::load()
{
    const auto bytes = SafeFileReader::readIfPresent(m_pendingFile, pendingFileLimit);
    if (!bytes) {
        logFailure(lcReminders(), QStringLiteral("read the pending reminders"), bytes.error().description);
        return;
    }
    if (!*bytes)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(**bytes);
    m_pending.clear();
    for (const QJsonValue &value : document.object().value(QStringLiteral("pending")).toArray()) {
        if (auto request = NotificationRequest::fromJson(value.toObject()))
            m_pending.append(*request);
    }
}

void UserNotificationCenter::schedulePersist()
{
    Q_EMIT pendingChanged();
    if (m_persistScheduled)
        return;
    m_persistScheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_persistScheduled)
            flush();
    });
}

void UserNotificationCenter::flush()
{
    m_persistScheduled = false;
    QJsonArray pending;
    for (const NotificationRequest &request : std::as_const(m_pending))
        pending.append(request.toJson());
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("pending"), pending}})
            .toJson(QJsonDocument::Compact);
    if (const auto written = AppPaths::writeFileAtomically(m_pendingFile, bytes); !written)
        logFailure(lcReminders(), QStringLiteral("save the pending reminders"), written.error());
}

#include "moc_UserNotificationCenter.cpp"
