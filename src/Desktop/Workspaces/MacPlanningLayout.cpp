#include "Desktop/Workspaces/MacPlanningLayout.h"

#include "Models/TindrelTask.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QCoreApplication>

MacPlanningLayout::MacPlanningLayout(MacPlanningMode mode, Date now, const Calendar &calendar) : m_mode(mode)
{
    if (mode == MacPlanningMode::today) {
        m_titles = {QCoreApplication::translate("MacPlanningView", "Overdue"),
                    QCoreApplication::translate("MacPlanningView", "Due Today"),
                    QCoreApplication::translate("MacPlanningView", "Planned Today")};
        m_days.append(dayOf(now, calendar));
        return;
    }
    m_week = weekInterval(now, calendar);
    const Date start = m_week ? m_week->first : calendar.startOfDay(now);
    for (int offset = 0; offset < 7; ++offset) {
        const Date day = calendar.adding(Calendar::Unit::Day, offset, start);
        m_titles.append(TindrelFormat::skeletonDate(day, "EEEEMMMd", calendar.locale(), calendar.timeZone()));
        m_days.append(dayOf(day, calendar));
    }
}

MacPlanningLayout::Day MacPlanningLayout::dayOf(Date within, const Calendar &calendar)
{
    const Date start = calendar.startOfDay(within);
    return {start, calendar.startOfDay(calendar.adding(Calendar::Unit::Day, 1, start))};
}

std::optional<std::pair<Date, Date>> MacPlanningLayout::weekInterval(Date now, const Calendar &calendar)
{
    const int back = (calendar.weekday(now) - calendar.firstWeekday() + 7) % 7;
    const Date start = calendar.startOfDay(calendar.adding(Calendar::Unit::Day, -back, now));
    const Date end = calendar.startOfDay(calendar.adding(Calendar::Unit::Day, 7, start));
    if (!(start <= now && now < end))
        return std::nullopt;
    return std::pair{start, end};
}

quint32 MacPlanningLayout::sectionsOf(const TindrelTask &task) const
{
    if (m_mode == MacPlanningMode::today) {
        const Day &today = m_days.first();
        // A missing deadline counts as the distant future.
        const bool overdue = task.hasDeadline() && task.deadline() && *task.deadline() < today.start;
        quint32 sections = overdue ? 1u : 0u;
        if (today.contains(task.deadline()))
            sections |= 2u;
        else if (today.contains(task.plannedDate()))
            sections |= 4u;
        return sections;
    }
    const std::optional<Date> key = task.plannedDate() ? task.plannedDate() : task.deadline();
    quint32 sections = 0;
    for (qsizetype offset = 0; offset < m_days.size(); ++offset)
        if (m_days[offset].contains(key))
            sections |= 1u << offset;
    return sections;
}

bool MacPlanningLayout::counts(const TindrelTask &task) const
{
    if (m_mode == MacPlanningMode::today) {
        const Day &today = m_days.first();
        return sectionsOf(task) != 0 || today.contains(task.plannedDate());
    }
    if (!m_week)
        return false;
    // Both ends of the interval count, as the week's interval test does; the day lists look at the key date only.
    const auto within = [this](const std::optional<Date> &date) {
        return date && m_week->first <= *date && *date <= m_week->second;
    };
    return within(task.plannedDate()) || within(task.deadline());
}
