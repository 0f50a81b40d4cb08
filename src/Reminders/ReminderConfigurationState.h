#pragma once

#include "Models/TaskReminder.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Reminders/NotificationRequest.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>

class ModelContext;
class TaskReminderScheduler;
class TindrelTask;

/**
 * The reminder editor of one task: the notification access, the deadline presets with their one
 * shared time of day, and reminders at dates of their own. It edits a list the form owns (the
 * draft editor) or a copy of a saved task's reminders that `save()` writes back.
 */
class ReminderConfigurationState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int authorizationStatus READ authorizationStatus NOTIFY authorizationChanged)
    Q_PROPERTY(QString accessState READ accessState NOTIFY authorizationChanged)
    Q_PROPERTY(bool notificationsAllowed READ notificationsAllowed NOTIFY authorizationChanged)
    Q_PROPERTY(bool hasDeadline READ hasDeadline NOTIFY remindersChanged)
    Q_PROPERTY(bool hasRelativeReminder READ hasRelativeReminder NOTIFY remindersChanged)
    Q_PROPERTY(QVariantList presets READ presets NOTIFY remindersChanged)
    Q_PROPERTY(QVariantList customReminders READ customReminders NOTIFY remindersChanged)
    /** The ids of the custom reminders, changing only when one is added or deleted: the rows stay while a time is edited. */
    Q_PROPERTY(QStringList customReminderIds READ customReminderIds NOTIFY customReminderIdsChanged)
    Q_PROPERTY(int relativeHour READ relativeHour NOTIFY relativeTimeChanged)
    Q_PROPERTY(int relativeMinute READ relativeMinute NOTIFY relativeTimeChanged)
    Q_PROPERTY(bool savesTask READ savesTask NOTIFY remindersChanged)
    /** Whose notification settings "Open Settings" opens: "gnome", "kde", or empty where neither is installed. */
    Q_PROPERTY(QString settingsDesktop READ settingsDesktop CONSTANT)

public:
    explicit ReminderConfigurationState(QObject *parent = nullptr);

    /** Where the page reads the access and the time from; the scheduler may be null (no notifications). */
    void setServices(TaskReminderScheduler *scheduler, Clock *clock, std::function<Calendar()> calendar);
    /** The form's list and its deadline (nothing while the form's deadline is off). */
    void setUp(const QList<TaskReminder> &reminders, std::optional<Date> deadline);
    /**
     * A saved task's reminders, written back by save(), which then runs `saveTask` (the task saves
     * live a floor above the reminders: the screen that opens the page hands their call in).
     */
    void setUpTask(TindrelTask *task, std::function<void(TindrelTask &)> saveTask);

    [[nodiscard]] const QList<TaskReminder> &reminders() const { return m_reminders; }
    [[nodiscard]] int authorizationStatus() const { return int(m_status); }
    /** "enabled", "notDetermined", "denied" or "unavailable". */
    [[nodiscard]] QString accessState() const;
    [[nodiscard]] bool notificationsAllowed() const;
    [[nodiscard]] bool hasDeadline() const { return m_deadline.has_value(); }
    [[nodiscard]] bool hasRelativeReminder() const;
    /** The five presets in order: {title, selected}. */
    [[nodiscard]] QVariantList presets() const;
    /** {id, text, date, problem} of each custom reminder in list order; `problem` says why a pick was refused. */
    [[nodiscard]] QVariantList customReminders() const;
    [[nodiscard]] QStringList customReminderIds() const { return m_customIds; }
    [[nodiscard]] int relativeHour() const { return m_relativeHour; }
    [[nodiscard]] int relativeMinute() const { return m_relativeMinute; }
    [[nodiscard]] bool savesTask() const { return m_task != nullptr; }
    [[nodiscard]] static QList<TaskReminderTiming> presetTimings();

    Q_INVOKABLE void setPresetSelected(int index, bool selected);
    /** Sets the shared time of every reminder relative to the deadline. */
    Q_INVOKABLE void setRelativeTime(int hour, int minute);
    /** A reminder one hour from now, stored with 09:00; nothing until the services give a clock. */
    Q_INVOKABLE void addCustomReminder();
    /** A time already past is refused: the reminder keeps its time and its row says why. */
    Q_INVOKABLE void setCustomReminderDate(const QString &id, const QDateTime &date);
    Q_INVOKABLE void deleteReminder(const QString &id);
    Q_INVOKABLE void refreshAuthorizationStatus();
    Q_INVOKABLE void requestAuthorization();
    /** The first read of the access, then the time of the first relative reminder. */
    Q_INVOKABLE void appear();
    [[nodiscard]] QString settingsDesktop() const;
    /** Starts the desktop's notification settings from its desktop entry; false where there is none. */
    Q_INVOKABLE bool openSettings();
    /** The saved task's editor: stores the list (custom reminders only without a deadline), saves, closes. */
    Q_INVOKABLE void save();

Q_SIGNALS:
    void authorizationChanged();
    void remindersChanged();
    void customReminderIdsChanged();
    void relativeTimeChanged();
    void dismissed();

private:
    QCoro::Task<void> readStatus(bool request, bool thenLoadTime);
    void loadRelativeTime();
    void setStatus(NotificationAuthorizationStatus status);
    [[nodiscard]] Calendar calendar() const;

    QPointer<TaskReminderScheduler> m_scheduler;
    Clock *m_clock = nullptr;
    std::function<Calendar()> m_calendar;
    NotificationAuthorizationStatus m_status = NotificationAuthorizationStatus::notDetermined;
    QList<TaskReminder> m_reminders;
    std::optional<Date> m_deadline;
    int m_relativeHour = 9;
    int m_relativeMinute = 0;
    TindrelTask *m_task = nullptr;
    std::function<void(TindrelTask &)> m_saveTask;
    QStringList m_customIds;
    /** The custom reminder whose last picked time lay in the past. */
    QUuid m_refusedPick;
};
