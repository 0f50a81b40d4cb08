#include "ManageBac/Pages/HomeAttendanceState.h"

#include "ManageBac/Pages/AttendanceSummary.h"
#include "ManageBac/Pages/AttendanceWeeks.h"
#include "Models/TindrelScheduleEvent.h"
#include "Platform/Clock.h"

HomeAttendanceState::HomeAttendanceState(QObject *parent) : ManageBacPageState(events | connection, parent)
{
    connect(this, &ManageBacPageState::changed, this, &HomeAttendanceState::scheduleNextChange);
}

QList<const TindrelScheduleEvent *> HomeAttendanceState::recentEvents() const
{
    return RecentAttendanceWindow::recentEvents(storedEvents(), now(), calendar());
}

bool HomeAttendanceState::hasLessons() const
{
    return !recentEvents().isEmpty();
}

QVariantMap HomeAttendanceState::metrics() const
{
    // The card never hands on the site's overview: its window is not the overview's period.
    return metricsMap(AttendanceSummary(recentEvents(), std::nullopt));
}

QString HomeAttendanceState::emptyText() const
{
    // Once the school was read, an empty week is the timetable's answer, not a sync still to make.
    if (storedConnection() || !storedEvents().isEmpty())
        return tr("No lessons in the last 7 days.");
    return tr("Sync ManageBac to read classroom attendance.");
}

void HomeAttendanceState::scheduleNextChange()
{
    delete m_wake;
    m_wake = nullptr;
    Clock *clock = services() ? services()->clock() : nullptr;
    if (!clock)
        return;
    // The window moves with the clock: a lesson enters when it starts and leaves at a day's start.
    const Date current = now();
    const Calendar cal = calendar();
    std::optional<Date> next = cal.startOfDay(cal.adding(Calendar::Unit::Day, 1, cal.startOfDay(current)));
    for (const TindrelScheduleEvent *event : storedEvents())
        if (event->startDate() > current && event->startDate() < *next)
            next = event->startDate();
    m_wake = new QObject(this);
    clock->callAt(*next, m_wake, [this] {
        m_wake->deleteLater();
        m_wake = nullptr;
        Q_EMIT changed();
    });
}

#include "moc_HomeAttendanceState.cpp"
