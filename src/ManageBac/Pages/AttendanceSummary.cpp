#include "ManageBac/Pages/AttendanceSummary.h"

#include "ManageBac/ManageBacAttendanceOverview.h"
#include "Models/TindrelScheduleEvent.h"

#include <QtCore/QSet>

#include <algorithm>

AttendanceSummary::AttendanceSummary(const QList<const TindrelScheduleEvent *> &events,
                                     const std::optional<ManageBacAttendanceOverview> &overview)
{
    QList<const TindrelScheduleEvent *> newestFirst = events;
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const TindrelScheduleEvent *a, const TindrelScheduleEvent *b) { return a->lastSyncDate() > b->lastSyncDate(); });
    QSet<QString> seen;
    for (const TindrelScheduleEvent *event : std::as_const(newestFirst)) {
        if (seen.contains(event->externalIdentifier()))
            continue;
        seen.insert(event->externalIdentifier());
        ++m_counts[AttendanceStatus::fromStoredValue(event->attendanceStatus()).value()];
    }
    // The site's totals stand in for the lessons only where they record more and agree with every
    // lesson listed: an overview with fewer absences than the absences shown would contradict the page.
    if (overview && overview->recorded() > recorded() && overview->present >= m_counts[AttendanceStatus::present]
        && overview->late >= m_counts[AttendanceStatus::late] && overview->absent >= m_counts[AttendanceStatus::absent])
        m_counts = {overview->present, overview->late, overview->absent, overview->unrecorded};
}

qint64 AttendanceSummary::recorded() const
{
    return m_counts[AttendanceStatus::present] + m_counts[AttendanceStatus::late] + m_counts[AttendanceStatus::absent];
}

std::optional<double> AttendanceSummary::rate() const
{
    const qint64 total = recorded();
    if (total <= 0)
        return std::nullopt;
    return double(m_counts[AttendanceStatus::present] + m_counts[AttendanceStatus::late]) / double(total);
}
