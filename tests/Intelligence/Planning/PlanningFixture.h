#pragma once

#include "Intelligence/Planning/AIPlanningRecords.h"
#include "LondonCalendar.h"

#include <QtCore/QUuid>

/** Task snapshots and sessions in London time, with readable identifiers ("…0001" sorts before "…0002"). */
namespace PlanningFixture {
inline QUuid id(int n)
{
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline AIPlanningTask task(int n, qint64 estimate, double progress = 0, std::optional<Date> deadline = std::nullopt,
                           qint64 priority = 1)
{
    AIPlanningTask t;
    t.id = id(n);
    t.title = QStringLiteral("Task %1").arg(n);
    t.subject = QStringLiteral("Physics");
    t.type = QStringLiteral("assignment");
    t.deadline = deadline;
    t.priority = priority;
    t.estimatedMinutes = estimate;
    t.progress = progress;
    return t;
}

inline AIStudySession session(int task, Date start, qint64 minutes)
{
    AIStudySession s;
    s.taskID = id(task);
    s.start = start;
    s.minutes = minutes;
    return s;
}

/** Monday 4 May 2026 in London (BST). */
inline Date may4(int hour, int minute = 0)
{
    return local(2026, 5, 4, hour, minute);
}
} // namespace PlanningFixture
