#pragma once

#include "ManageBac/ManageBacAttendanceOverview.h"
#include "ManageBac/ManageBacDateParser.h"
#include "ManageBac/ManageBacSyncMode.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>

class Calendar;

/** How a sync's progress and its attendance result are put into words for the screens. */
namespace ManageBacSyncPresentation {

/** The nine steps a sync's counter walks through. */
inline constexpr int stepCount = 9;

/** The steps shown, ascending: all nine for full, 0, 1, 4, 5, 6, 7, 8 for quick. */
[[nodiscard]] QList<int> stepIndices(ManageBacSyncMode mode);
/** How many of the shown steps lie below the session's completed-step count. */
[[nodiscard]] int progress(ManageBacSyncMode mode, int completed);
/** The step's title in the current language; empty outside 0…8. */
[[nodiscard]] QString stepTitle(int index);
/**
 * "Not Read" without an overview, "Attendance Not Recorded" without a marked lesson, otherwise
 * the marked lessons and the rate ("12 · 83%", the rate in `locale`).
 */
[[nodiscard]] QString attendance(const std::optional<ManageBacAttendanceOverview> &overview, const QLocale &locale = QLocale());
/** "Attendance Not Recorded" without a marked lesson or rate, otherwise "12 · 83%". */
[[nodiscard]] QString attendance(qint64 recorded, std::optional<double> rate, const QLocale &locale = QLocale());

} // namespace ManageBacSyncPresentation

/** The seven calendar days of recent attendance: from midnight six days back to now. */
namespace RecentAttendanceWindow {

[[nodiscard]] ManageBacDateInterval interval(Date now, const Calendar &calendar);

} // namespace RecentAttendanceWindow
