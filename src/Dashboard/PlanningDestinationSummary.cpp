#include "Dashboard/PlanningDestinationSummary.h"
#include "Models/TaskDeadlineTime.h"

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
    const TindrelTask *earliestTask = nullptr;
    for (const TindrelTask *task : std::as_const(counted))
        if (task->hasDeadline() && task->deadline() && (!earliestTask || *task->deadline() < *earliestTask->deadline()))
            earliestTask = task;
    const std::optional<Date> earliest = earliestTask ? earliestTask->deadline() : std::nullopt;
    QString summary = DashboardText::counted(QT_TRANSLATE_N_NOOP("Tindrel", "task_count_short_format"), counted.size(),
                                              {QVariant(qint64(counted.size()))});
    if (!earliest)
        return summary;
    const QLocale locale = calendar.locale();
    const QDateTime local = earliest->toDateTime().toTimeZone(calendar.timeZone());
    // A whole-day deadline has no time to show: today's card then shows the count alone, the week's the weekday.
    const bool timed = TaskDeadlineTime::hasTimeOfDay(*earliestTask, calendar.timeZone());
    if (isToday && !timed)
        return summary;
    const QString time = timed ? locale.toString(local.time(), QLocale::ShortFormat) : QString();
    const QString when = isToday ? time : (timed ? locale.toString(local, QStringLiteral("ddd ")) + time
                                                 : locale.toString(local, QStringLiteral("ddd")));
    return summary + QStringLiteral(" \u00B7 ") + when;
}
