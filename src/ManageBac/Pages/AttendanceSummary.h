#pragma once

#include "ManageBac/Pages/AttendanceStatus.h"

#include <QtCore/QList>

#include <array>
#include <optional>

class TindrelScheduleEvent;
struct ManageBacAttendanceOverview;

/**
 * Per-state lesson counts of a set of lessons, or the site's own totals when those record more and
 * count at least as many lessons of each state as the lessons do.
 */
class AttendanceSummary
{
public:
    /** Each external identifier counts once, as its most recently synced lesson. */
    AttendanceSummary(const QList<const TindrelScheduleEvent *> &events, const std::optional<ManageBacAttendanceOverview> &overview);

    [[nodiscard]] qint64 count(AttendanceStatus status) const { return m_counts[status.value()]; }
    /** present + late + absent. */
    [[nodiscard]] qint64 recorded() const;
    /** (present + late) / recorded; none without a recorded lesson. */
    [[nodiscard]] std::optional<double> rate() const;

private:
    std::array<qint64, 4> m_counts{};
};
