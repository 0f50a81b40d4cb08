#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <optional>
#include <utility>

class TindrelTask;

/** Which lists the planning page shows: what needs doing today, or the days of this week. */
enum class MacPlanningMode { today, week };

/**
 * The planning page's sections at one moment: their titles, the day bounds the calendar gives
 * them, and which sections list a task. The bounds are asked of the calendar once, so each task
 * costs only comparisons; two layouts are equal when every task lands where it did.
 */
class MacPlanningLayout
{
public:
    MacPlanningLayout(MacPlanningMode mode, Date now, const Calendar &calendar);

    [[nodiscard]] MacPlanningMode mode() const { return m_mode; }
    /** "Overdue", "Due Today" and "Planned Today"; or the seven days of the week. */
    [[nodiscard]] const QStringList &titles() const { return m_titles; }
    /** One bit per section that lists the task (bit 0 the first); whether it is open is the caller's. */
    [[nodiscard]] quint32 sectionsOf(const TindrelTask &task) const;
    /** Whether the page counts the task, for the empty state. */
    [[nodiscard]] bool counts(const TindrelTask &task) const;

    /** The calendar week holding `now`: its first moment and the first moment of the next week. */
    [[nodiscard]] static std::optional<std::pair<Date, Date>> weekInterval(Date now, const Calendar &calendar);

    friend bool operator==(const MacPlanningLayout &, const MacPlanningLayout &) = default;

private:
    /** One calendar day as the instants it spans. */
    struct Day
    {
        Date start;
        Date end;
        [[nodiscard]] bool contains(const std::optional<Date> &date) const
        {
            return date && start <= *date && *date < end;
        }
        friend bool operator==(const Day &, const Day &) = default;
    };
    [[nodiscard]] static Day dayOf(Date within, const Calendar &calendar);

    MacPlanningMode m_mode;
    QStringList m_titles;
    /** Today alone, or the week's seven days. */
    QList<Day> m_days;
    std::optional<std::pair<Date, Date>> m_week;
};
