#include "Reminders/ReminderConfigurationState.h"

#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Reminders/TaskReminderScheduler.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTextStream>

ReminderConfigurationState::ReminderConfigurationState(QObject *parent) : QObject(parent)
{
    // The rows follow the ids alone: a list rebuilt on each time change would close the open picker.
    connect(this, &ReminderConfigurationState::remindersChanged, this, [this] {
        QStringList ids;
        for (const TaskReminder &r : std::as_const(m_reminders))
            if (r.timing.kind() == TaskReminderTiming::custom)
                ids.append(r.id.toString(QUuid::WithoutBraces));
        if (ids == m_customIds)
            return;
        m_customIds = ids;
        Q_EMIT customReminderIdsChanged();
    });
}

void ReminderConfigurationState::setServices(TaskReminderScheduler *scheduler, Clock *clock,
                                             std::function<Calendar()> calendar)
{
    m_scheduler = scheduler;
    m_clock = clock;
    m_calendar = std::move(calendar);
}

Calendar ReminderConfigurationState::calendar() const
{
    // Until its host gives it the services, the page reads days in the system's time zone.
    return m_calendar ? m_calendar() : Calendar();
}

void ReminderConfigurationState::setUp(const QList<TaskReminder> &reminders, std::optional<Date> deadline)
{
    m_reminders = reminders;
    m_deadline = deadline;
    Q_EMIT remindersChanged();
}

void ReminderConfigurationState::setUpTask(TindrelTask *task, std::function<void(TindrelTask &)> saveTask)
{
    m_task = task;
    m_saveTask = std::move(saveTask);
    setUp(task->reminders(), task->hasDeadline() ? task->deadline() : std::nullopt);
}

QString ReminderConfigurationState::accessState() const
{
    switch (m_status) {
    case NotificationAuthorizationStatus::authorized:
    case NotificationAuthorizationStatus::provisional:
    case NotificationAuthorizationStatus::ephemeral: return QStringLiteral("enabled");
    case NotificationAuthorizationStatus::notDetermined: return QStringLiteral("notDetermined");
    case NotificationAuthorizationStatus::denied: return QStringLiteral("denied");
    }
    return QStringLiteral("unavailable");
}

bool ReminderConfigurationState::notificationsAllowed() const
{
    return TaskReminderScheduler::notificationsAllowed(m_status);
}

bool ReminderConfigurationState::hasRelativeReminder() const
{
    return std::any_of(m_reminders.cbegin(), m_reminders.cend(), [](const TaskReminder &r) { return r.isRelativeToDeadline(); });
}

QList<TaskReminderTiming> ReminderConfigurationState::presetTimings()
{
    return {TaskReminderTiming::makeDaysBefore(7), TaskReminderTiming::makeDaysBefore(3),
            TaskReminderTiming::makeDaysBefore(1), TaskReminderTiming::makeAtDeadline(),
            TaskReminderTiming::makeDaysAfter(1)};
}

QVariantList ReminderConfigurationState::presets() const
{
    QVariantList result;
    for (const TaskReminderTiming &timing : presetTimings()) {
        const bool selected = std::any_of(m_reminders.cbegin(), m_reminders.cend(),
                                          [&](const TaskReminder &r) { return r.timing == timing; });
        result.append(QVariantMap{{QStringLiteral("title"), timing.title()}, {QStringLiteral("selected"), selected}});
    }
    return result;
}

QVariantList ReminderConfigurationState::customReminders() const
{
    QVariantList result;
    const QLocale locale = TindrelLocalization::preferredLocale();
    const QTimeZone zone = calendar().timeZone();
    for (const TaskReminder &r : m_reminders) {
        if (r.timing.kind() != TaskReminderTiming::custom)
            continue;
        const QDateTime when = r.timing.date().toDateTime().toTimeZone(zone);
        result.append(QVariantMap{{QStringLiteral("id"), r.id.toString(QUuid::WithoutBraces)},
                                  {QStringLiteral("text"), locale.toString(when, QLocale::ShortFormat)},
                                  {QStringLiteral("date"), r.timing.date().toDateTime()},
                                  {QStringLiteral("problem"), r.id == m_refusedPick
                                                                  ? tr("This time has already passed. Choose a later one.")
                                                                  : QString()}});
    }
    return result;
}

void ReminderConfigurationState::setPresetSelected(int index, bool selected)
{
    const QList<TaskReminderTiming> timings = presetTimings();
    if (index < 0 || index >= timings.size())
        return;
    const TaskReminderTiming timing = timings.at(index);
    const auto same = [&](const TaskReminder &r) { return r.timing == timing; };
    if (selected) {
        if (std::any_of(m_reminders.cbegin(), m_reminders.cend(), same))
            return;
        TaskReminder reminder;
        reminder.timing = timing;
        reminder.hour = m_relativeHour;
        reminder.minute = m_relativeMinute;
        m_reminders.append(reminder);
    } else if (m_reminders.removeIf(same) == 0) {
        return;
    }
    Q_EMIT remindersChanged();
}

void ReminderConfigurationState::setRelativeTime(int hour, int minute)
{
    m_relativeHour = qBound(0, hour, 23);
    m_relativeMinute = qBound(0, minute, 59);
    Q_EMIT relativeTimeChanged();
    for (TaskReminder &r : m_reminders) {
        if (r.isRelativeToDeadline()) {
            r.hour = m_relativeHour;
            r.minute = m_relativeMinute;
        }
    }
    Q_EMIT remindersChanged();
}

void ReminderConfigurationState::addCustomReminder()
{
    // A custom time starts an hour from now, which only the host's clock can tell.
    if (!m_clock)
        return;
    TaskReminder reminder;
    reminder.timing = TaskReminderTiming::makeCustom(calendar().adding(Calendar::Unit::Hour, 1, m_clock->now()));
    m_reminders.append(reminder);
    Q_EMIT remindersChanged();
}

void ReminderConfigurationState::setCustomReminderDate(const QString &id, const QDateTime &date)
{
    const QUuid uuid = QUuid::fromString(id);
    const Date picked = Date::fromDateTime(date);
    for (TaskReminder &r : m_reminders) {
        if (r.id == uuid) {
            // A reminder for a moment gone would never be shown.
            const bool past = m_clock && picked < m_clock->now();
            m_refusedPick = past ? uuid : QUuid();
            if (!past)
                r.timing = TaskReminderTiming::makeCustom(picked);
            Q_EMIT remindersChanged();
            return;
        }
    }
}

void ReminderConfigurationState::deleteReminder(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    if (m_reminders.removeIf([&](const TaskReminder &r) { return r.id == uuid; }) > 0)
        Q_EMIT remindersChanged();
}

void ReminderConfigurationState::setStatus(NotificationAuthorizationStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT authorizationChanged();
}

QCoro::Task<void> ReminderConfigurationState::readStatus(bool request, bool thenLoadTime)
{
    QPointer<ReminderConfigurationState> self(this);
    if (!m_scheduler)
        co_return;
    auto read = request ? m_scheduler->requestAuthorization() : m_scheduler->authorizationStatus();
    const NotificationAuthorizationStatus status = co_await read;
    if (!self)
        co_return;
    setStatus(status);
    if (thenLoadTime)
        loadRelativeTime();
}

void ReminderConfigurationState::appear()
{
    readStatus(false, true);
}

void ReminderConfigurationState::refreshAuthorizationStatus()
{
    readStatus(false, false);
}

void ReminderConfigurationState::requestAuthorization()
{
    readStatus(true, false);
}

void ReminderConfigurationState::loadRelativeTime()
{
    for (const TaskReminder &r : std::as_const(m_reminders)) {
        if (!r.isRelativeToDeadline())
            continue;
        if (r.hour < 0 || r.hour > 23 || r.minute < 0 || r.minute > 59)
            return;
        m_relativeHour = int(r.hour);
        m_relativeMinute = int(r.minute);
        Q_EMIT relativeTimeChanged();
        return;
    }
}

void ReminderConfigurationState::save()
{
    if (m_task && m_saveTask) {
        QList<TaskReminder> stored;
        for (const TaskReminder &r : std::as_const(m_reminders)) {
            if (m_task->hasDeadline() || !r.isRelativeToDeadline())
                stored.append(r);
        }
        m_task->replaceReminders(stored);
        m_saveTask(*m_task);
    }
    Q_EMIT dismissed();
}

namespace {

struct NotificationSettingsEntry
{
    const char *desktop;
    const char *file;
};

// The desktops' own notification panels, by the desktop entries their settings install.
constexpr NotificationSettingsEntry notificationSettingsEntries[] = {
    {"gnome", "gnome-notifications-panel.desktop"},
    {"kde", "kcm_notifications.desktop"},
};

// The command of a desktop entry's Exec key, without its field codes (%u, %f, …).
QStringList desktopEntryCommand(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec="))) {
            QStringList command = QProcess::splitCommand(line.mid(5));
            command.removeIf([](const QString &part) { return part.size() == 2 && part.startsWith(u'%'); });
            return command;
        }
    }
    return {};
}

} // namespace

QString ReminderConfigurationState::settingsDesktop() const
{
    for (const NotificationSettingsEntry &entry : notificationSettingsEntries) {
        if (!QStandardPaths::locate(QStandardPaths::ApplicationsLocation, QLatin1String(entry.file)).isEmpty())
            return QLatin1String(entry.desktop);
    }
    return {};
}

bool ReminderConfigurationState::openSettings()
{
    for (const NotificationSettingsEntry &entry : notificationSettingsEntries) {
        const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, QLatin1String(entry.file));
        const QStringList command = path.isEmpty() ? QStringList() : desktopEntryCommand(path);
        if (!command.isEmpty())
            return QProcess::startDetached(command.first(), command.mid(1));
    }
    return false;
}

#include "moc_ReminderConfigurationState.cpp"
