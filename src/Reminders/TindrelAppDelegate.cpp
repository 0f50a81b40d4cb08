#include "Reminders/TindrelAppDelegate.h"

#include "Reminders/TaskReminderScheduler.h"
#include "State/MainWindowTermination.h"

TindrelAppDelegate::TindrelAppDelegate(TaskReminderScheduler *scheduler, std::function<void()> reopenMainWindow,
                                       QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_reopenMainWindow(std::move(reopenMainWindow))
{
}

TindrelAppDelegate::~TindrelAppDelegate()
{
    if (m_scheduler)
        m_scheduler->center()->setDelegate(nullptr);
}

void TindrelAppDelegate::applicationDidFinishLaunching()
{
    m_scheduler->center()->setDelegate(this);
    m_scheduler->configureCategories();
}

bool TindrelAppDelegate::applicationShouldTerminate()
{
    MainWindowTermination::setTerminating(true);
    return true;
}

bool TindrelAppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (!hasVisibleWindows && m_reopenMainWindow)
        m_reopenMainWindow();
    return true;
}

NotificationPresentationOptions TindrelAppDelegate::willPresent(const NotificationRequest &)
{
    return NotificationPresentationOptions(NotificationPresentationOption::banner) | NotificationPresentationOption::list |
           NotificationPresentationOption::sound;
}

void TindrelAppDelegate::didReceive(const NotificationResponse &response, std::function<void()> completion)
{
    const auto interval = snoozeInterval(response.actionIdentifier);
    if (!interval) {
        completion();
        return;
    }
    performSnooze(response.request.content, *interval, std::move(completion));
}

std::optional<double> TindrelAppDelegate::snoozeInterval(const QString &actionIdentifier)
{
    if (actionIdentifier == TaskReminderScheduler::snoozeOneHourAction)
        return 3600;
    if (actionIdentifier == TaskReminderScheduler::snoozeTomorrowAction)
        return 86400;
    return std::nullopt;
}

QCoro::Task<void> TindrelAppDelegate::performSnooze(NotificationContent content, double interval,
                                                    std::function<void()> completion)
{
    auto snoozed = m_scheduler->snooze(std::move(content), interval);
    co_await snoozed;
    completion();
}

#include "moc_TindrelAppDelegate.cpp"
