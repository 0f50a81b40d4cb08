#include "Dashboard/PlanningDestinationSummary.h"

#include "Dashboard/DashboardText.h"
#include "Dashboard/TodayPlanningSnapshot.h"
#include "Dashboard/WeekPlanningSnapshot.h"
#include "Models/TindrelTask.h"

QString PlanningDestinationSummary::text(bool isToday, const QList<TindrelTask *> &tasks, Date now,
                                         const Calendar &calendar)
{
    QList<TindrelTask *> counted;
    if (isToday) {
        const TodayPlanningSnapshot today = TodayPlanningSnapshot::build(tasks, now, calendar);
        counted = today.dueToday + today.plannedToday;
    } else {
        const WeekPlanningSnapshot week = WeekPlanningSnapshot::build(tasks, now, calendar);
        for (const Date day : week.days)
            counted += week.tasks(day);
    }
    std::optional<Date> earliest;
    for (const TindrelTask *task : std::as_const(counted))
        if (task->hasDeadline() && task->deadline() && (!earliest || *task->deadline() < *earliest))
            earliest = task->deadline();
    QString summary = DashboardText::counted(QT_TRANSLATE_N_NOOP("Tindrel", "task_count_short_format"), counted.size(),
                                              {QVariant(qint64(counted.size()))});
    if (!earliest)
        return summary;
    const QLocale locale = calendar.locale();
    const QDateTime local = earliest->toDateTime().toTimeZone(calendar.timeZone());
    const QString when = isToday ? locale.toString(local.time(), QLocale::ShortFormat)
                                 : locale.toString(local, QStringLiteral("ddd ")) + locale.toString(local.time(), QLocale::ShortFormat);
    return summary + QStringLiteral(" \u00B7 ") + when;
}
