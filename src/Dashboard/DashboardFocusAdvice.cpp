#include "Dashboard/DashboardFocusAdvice.h"

#include "Dashboard/DashboardText.h"
#include "Models/TindrelTask.h"

QString DashboardFocusAdvice::text(const TindrelTask &task, Date now, const Calendar &calendar)
{
    const bool progress = task.tracksProgress();
    const QString typeTitle = task.type().title();
    if (!task.hasDeadline() || !task.deadline())
        return progress ? DashboardText::text("No deadline. Complete your next milestone.")
                        : DashboardText::format("focus_no_deadline_saved_format", {typeTitle});
    const qint64 daysLeft = calendar.daysBetween(calendar.startOfDay(now), calendar.startOfDay(*task.deadline()));
    if (daysLeft > 0)
        return progress ? DashboardText::counted(QT_TRANSLATE_N_NOOP("Tindrel", "focus_days_left_progress_format"), daysLeft, {QVariant(daysLeft)})
                        : DashboardText::counted(QT_TRANSLATE_N_NOOP("Tindrel", "focus_days_left_saved_format"), daysLeft,
                                                 {QVariant(daysLeft), typeTitle});
    if (daysLeft == 0)
        return progress ? DashboardText::text("Due today. Complete your next milestone.")
                        : DashboardText::format("focus_today_remember_format", {typeTitle});
    return progress ? DashboardText::text("Overdue. Complete your next milestone.")
                    : DashboardText::format("focus_date_passed_review_format", {typeTitle});
}
