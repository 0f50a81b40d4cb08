#include "ManageBac/ManageBacSyncPresentation.h"

#include "Platform/Calendar.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QCoreApplication>

namespace ManageBacSyncPresentation {

QList<int> stepIndices(ManageBacSyncMode mode)
{
    if (mode == ManageBacSyncMode::quick)
        return {0, 1, 4, 5, 6, 7, 8};
    return {0, 1, 2, 3, 4, 5, 6, 7, 8};
}

int progress(ManageBacSyncMode mode, int completed)
{
    const QList<int> shown = stepIndices(mode);
    return int(std::count_if(shown.cbegin(), shown.cend(), [completed](int index) { return index < completed; }));
}

QString stepTitle(int index)
{
    static const char *const titles[stepCount] = {
        QT_TRANSLATE_NOOP("ManageBacSyncPresentation", "Verify student account"),
        QT_TRANSLATE_NOOP("ManageBacSyncPresentation", "Read courses"),
        QT_TRANSLATE_NOOP("ManageBacSyncPresentation", "Identify curriculum"),
        QT_TRANSLATE_NOOP("ManageBacSyncPresentation", "Read teachers and units"),
        QT_TRANSLATE_NOOP("ManageBacSyncPresentation", "Read tasks and deadlines"),
        QT_TRANSLATE_NOOP("ManageBacSyncPresentation", "Read messages and timetable"),
        QT_TRANSLATE_NOOP("ManageBacSyncPresentation", "Prepare Local Update"),
        QT_TRANSLATE_NOOP("ManageBacSyncPresentation", "Save Changes"),
        QT_TRANSLATE_NOOP("ManageBacSyncPresentation", "Finish sync"),
    };
    if (index < 0 || index >= stepCount)
        return {};
    return QCoreApplication::translate("ManageBacSyncPresentation", titles[index]);
}

QString attendance(const std::optional<ManageBacAttendanceOverview> &overview, const QLocale &locale)
{
    if (!overview)
        return QCoreApplication::translate("ManageBacSyncPresentation", "Not Read");
    return attendance(overview->recorded(), overview->rate(), locale);
}

QString attendance(qint64 recorded, std::optional<double> rate, const QLocale &locale)
{
    if (recorded < 1 || !rate)
        return QCoreApplication::translate("ManageBacSyncPresentation", "Attendance Not Recorded");
    return QString::number(recorded) + QStringLiteral(" \u00B7 ") + TindrelFormat::percent(*rate, locale);
}

} // namespace ManageBacSyncPresentation

namespace RecentAttendanceWindow {

ManageBacDateInterval interval(Date now, const Calendar &calendar)
{
    // Calendar days, not 6 × 86,400 s: a clock change in the window still starts it at midnight.
    const Date today = calendar.startOfDay(now);
    const Date start = calendar.startOfDay(calendar.adding(Calendar::Unit::Day, -6, today));
    return {start, now};
}

} // namespace RecentAttendanceWindow
