#pragma once

#include "Reminders/UserNotificationCenter.h"

#include <QtCore/QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class TaskReminderScheduler;

/**
 * Answers the desktop for the whole application: registers the reminder category at launch,
 * presents reminders that fire while the application runs, performs the two snooze actions,
 * keeps the process running when its last window closes, reopens the main window, and marks
 * termination for the main window's close handling.
 */
class TindrelAppDelegate : public QObject, public UserNotificationCenterDelegate
{
    Q_OBJECT

public:
    /** `reopenMainWindow` brings the main window forward or opens it (the menu-bar controller's action). */
    TindrelAppDelegate(TaskReminderScheduler *scheduler, std::function<void()> reopenMainWindow,
                       QObject *parent = nullptr);
    ~TindrelAppDelegate() override;

    /** Becomes the notification centre's delegate and registers the reminder category; asks for no permission. */
    void applicationDidFinishLaunching();
    /** Marks the main-window lifecycle as terminating; the application quits now. */
    bool applicationShouldTerminate();
    /** The main window's own close handling decides instead. */
    [[nodiscard]] bool applicationShouldTerminateAfterLastWindowClosed() const { return false; }
    /** Always true; without a visible window the main window is asked for first. */
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

    [[nodiscard]] NotificationPresentationOptions willPresent(const NotificationRequest &request) override;
    void didReceive(const NotificationResponse &response, std::function<void()> completion) override;

    /** 3,600 s for "TINDREL_SNOOZE_ONE_HOUR", 86,400 s for "TINDREL_SNOOZE_TOMORROW", else nothing. */
    [[nodiscard]] static std::optional<double> snoozeInterval(const QString &actionIdentifier);

private:
    QCoro::Task<void> performSnooze(NotificationContent content, double interval, std::function<void()> completion);

    TaskReminderScheduler *m_scheduler;
    std::function<void()> m_reopenMainWindow;
};
