#include "Desktop/Workspaces/MacPlanningSections.h"

#include "Models/TindrelTask.h"

#include <algorithm>

namespace {
QList<MacTaskSection> bucketed(const QList<TindrelTask *> &active, const MacPlanningLayout &layout)
{
    QList<MacTaskSection> sections;
    for (const QString &title : layout.titles())
        sections.append({title, {}});
    for (TindrelTask *task : active) {
        const quint32 listed = layout.sectionsOf(*task);
        for (qsizetype section = 0; section < sections.size(); ++section)
            if (listed & (1u << section))
                sections[section].tasks.append(task);
    }
    return sections;
}
} // namespace

QList<TindrelTask *> MacPlanningSections::activeTasks(const QList<TindrelTask *> &tasks)
{
    QList<TindrelTask *> active;
    for (TindrelTask *task : tasks)
        if (isActive(*task))
            active.append(task);
    return active;
}

bool MacPlanningSections::isActive(const TindrelTask &task)
{
    return !task.isCompleted() && !task.isArchived() && !task.isDeleted();
}

QList<MacTaskSection> MacPlanningSections::todaySections(const QList<TindrelTask *> &active, Date now,
                                                         const Calendar &calendar)
{
    return bucketed(active, MacPlanningLayout(MacPlanningMode::today, now, calendar));
}

std::optional<std::pair<Date, Date>> MacPlanningSections::weekInterval(Date now, const Calendar &calendar)
{
    return MacPlanningLayout::weekInterval(now, calendar);
}

QList<MacTaskSection> MacPlanningSections::weekSections(const QList<TindrelTask *> &active, Date now,
                                                        const Calendar &calendar)
{
    return bucketed(active, MacPlanningLayout(MacPlanningMode::week, now, calendar));
}

int MacPlanningSections::visibleTaskCount(MacPlanningMode mode, const QList<TindrelTask *> &active, Date now,
                                          const Calendar &calendar)
{
    const MacPlanningLayout layout(mode, now, calendar);
    return int(std::count_if(active.begin(), active.end(), [&](const TindrelTask *task) { return layout.counts(*task); }));
}
