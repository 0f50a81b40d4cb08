#include "Dashboard/DashboardCalendarState.h"
#include "Models/TaskDeadlineTime.h"

#include "Dashboard/CalendarPreviewSnapshot.h"
#include "Dashboard/CalendarTaskDetails.h"
#include "Dashboard/DashboardText.h"
#include "Dashboard/HomeDashboardSnapshot.h"
#include "Dashboard/HomeDashboardState.h"
#include "Dashboard/HomeWeekCalendarSchedule.h"
#include "Models/TindrelTask.h"
#include "Theme/TindrelFormat.h"

namespace {

QList<TindrelTask *> deadlineTasks(const QList<TindrelTask *> &tasks)
{
    QList<TindrelTask *> result;
    for (TindrelTask *task : tasks)
        if (HomeDashboardSnapshot::isDeadlineTask(*task))
            result.append(task);
    return result;
}

} // namespace

DashboardCalendarState::DashboardCalendarState(QObject *parent) : QObject(parent)
{
    rebuild();
}

void DashboardCalendarState::setDashboard(HomeDashboardState *dashboard)
{
    if (m_dashboard == dashboard)
        return;
    if (m_dashboard)
        disconnect(m_dashboard, nullptr, this, nullptr);
    m_dashboard = dashboard;
    if (m_dashboard) {
        connect(m_dashboard, &HomeDashboardState::figuresChanged, this, &DashboardCalendarState::rebuild);
        // Today is known once the dashboard has its services, which QML may give it after this.
        connect(m_dashboard, &HomeDashboardState::setupChanged, this, [this] {
            if (m_hasDate || !m_dashboard->services())
                return;
            m_date = m_dashboard->now();
            m_hasDate = true;
            if (m_showsMonthCalendar)
                selectInitialDate();
            rebuild();
        });
        if (!m_hasDate && m_dashboard->services()) {
            m_date = m_dashboard->now();
            m_hasDate = true;
        }
    }
    Q_EMIT dashboardChanged();
    if (m_showsMonthCalendar)
        selectInitialDate();
    rebuild();
}

void DashboardCalendarState::setShowsMonthCalendar(bool shows)
{
    if (m_showsMonthCalendar == shows)
        return;
    m_showsMonthCalendar = shows;
    // The month grid is made afresh each time it is shown; the week strip marks no selected day.
    m_selectedDate.reset();
    if (shows)
        selectInitialDate();
    rebuild();
}

void DashboardCalendarState::setDate(Date date)
{
    m_date = date;
    m_hasDate = true;
    if (m_showsMonthCalendar)
        selectInitialDate();
    rebuild();
}

void DashboardCalendarState::selectInitialDate()
{
    if (!m_dashboard) {
        m_selectedDate.reset();
        return;
    }
    m_selectedDate = CalendarPreviewSnapshot::initialSelection(deadlineTasks(m_dashboard->tasks()), m_date,
                                                               m_dashboard->now(), m_dashboard->calendar());
}

void DashboardCalendarState::changeMonth(int months)
{
    if (!m_dashboard)
        return;
    setDate(m_dashboard->calendar().adding(Calendar::Unit::Month, months, m_date));
}

void DashboardCalendarState::showToday()
{
    if (!m_dashboard)
        return;
    setDate(m_dashboard->now());
}

void DashboardCalendarState::selectCell(int index)
{
    if (index < 0 || index >= m_cellDates.size() || !m_cellDates.at(index))
        return;
    m_selectedDate = m_cellDates.at(index);
    rebuild();
}

void DashboardCalendarState::moveWeeks(int weeks)
{
    if (!m_dashboard)
        return;
    setDate(HomeWeekCalendarSchedule::moving(m_date, weeks, m_dashboard->calendar()));
}

void DashboardCalendarState::showThisWeek()
{
    showToday();
}

void DashboardCalendarState::pickDay(const QDateTime &day)
{
    if (!m_dashboard || !day.isValid())
        return;
    const Calendar calendar = m_dashboard->calendar();
    const DateComponents time = calendar.components(m_date);
    const QDate picked = day.date();
    DateComponents moved = time;
    moved.year = picked.year();
    moved.month = picked.month();
    moved.day = picked.day();
    setDate(calendar.dateLenient(moved));
}

QVariantMap DashboardCalendarState::row(const TindrelTask &task) const
{
    const Calendar calendar = m_dashboard->calendar();
    QVariantMap row = m_dashboard->row(task);
    row.insert(CalendarTaskDetails::content(task, calendar.locale(), calendar.timeZone()));
    const std::optional<Date> placed = HomeWeekCalendarSchedule::date(task);
    // Planned dates and the student's own deadlines are whole days: only a school deadline shows its time.
    const bool timed = placed && task.hasDeadline() && TaskDeadlineTime::hasTimeOfDay(task, calendar.timeZone());
    row.insert(QStringLiteral("timeText"),
               timed ? TindrelFormat::skeleton(*placed, "jm", calendar.locale(), calendar.timeZone()) : QString());
    return row;
}

void DashboardCalendarState::rebuild()
{
    m_cells.clear();
    m_cellDates.clear();
    m_selectedTasks.clear();
    m_weekDays.clear();
    if (!m_dashboard) {
        Q_EMIT changed();
        return;
    }
    const Calendar calendar = m_dashboard->calendar();
    const QLocale locale = calendar.locale();
    const QTimeZone zone = calendar.timeZone();
    const Date now = m_dashboard->now();
    const QList<TindrelTask *> tasks = m_dashboard->tasks();

    if (m_showsMonthCalendar) {
        const CalendarPreviewSnapshot month =
            CalendarPreviewSnapshot::build(deadlineTasks(tasks), m_date, m_selectedDate, calendar);
        m_monthTitle = TindrelFormat::monthYear(m_date, locale, zone);
        m_monthCountText = DashboardText::counted(QT_TRANSLATE_N_NOOP("Tindrel", "calendar_item_count_format"), month.monthTaskCount,
                                                  {month.monthTaskCount});
        m_weekdays = TindrelFormat::weekdays(locale);
        m_cellDates = month.calendarDays;
        while (m_cellDates.size() % 7 != 0)
            m_cellDates.append(std::nullopt);
        for (const std::optional<Date> &day : std::as_const(m_cellDates)) {
            if (!day) {
                m_cells.append(QVariantMap{{QStringLiteral("blank"), true}});
                continue;
            }
            QVariantList tints;
            for (const ModelColor &tint : month.taskTints(*day))
                tints.append(tint.toVariantMap());
            m_cells.append(QVariantMap{
                {QStringLiteral("blank"), false},
                {QStringLiteral("day"), calendar.components(*day).day},
                {QStringLiteral("isSelected"), m_selectedDate && calendar.isSameDay(*m_selectedDate, *day)},
                {QStringLiteral("isToday"), calendar.isSameDay(now, *day)},
                {QStringLiteral("tints"), tints},
            });
        }
        if (m_selectedDate) {
            m_selectedDayTitle = TindrelFormat::monthDay(*m_selectedDate, locale, zone);
            m_selectedCountText = DashboardText::counted(QT_TRANSLATE_N_NOOP("Tindrel", "task_count_short_format"),
                                                         month.selectedTasks.size(), {qint64(month.selectedTasks.size())});
            for (const TindrelTask *task : month.selectedTasks)
                m_selectedTasks.append(row(*task));
        }
    } else {
        const QList<Date> days = HomeWeekCalendarSchedule::days(m_date, calendar);
        m_weekStartText = days.isEmpty() ? QString() : TindrelFormat::skeleton(days.first(), "MMdd", locale, zone);
        m_weekEndText = days.isEmpty() ? QString() : TindrelFormat::skeleton(days.last(), "MMdd", locale, zone);
        for (const Date day : days) {
            QVariantList dayTasks;
            for (const TindrelTask *task : HomeWeekCalendarSchedule::tasks(tasks, day, calendar))
                dayTasks.append(row(*task));
            m_weekDays.append(QVariantMap{
                {QStringLiteral("label"), TindrelFormat::skeleton(day, "EEEd", locale, zone)},
                {QStringLiteral("isToday"), calendar.isSameDay(now, day)},
                {QStringLiteral("tasks"), dayTasks},
            });
        }
    }
    Q_EMIT changed();
}

#include "moc_DashboardCalendarState.cpp"
