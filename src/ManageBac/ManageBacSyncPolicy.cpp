#include "ManageBac/ManageBacSyncPolicy.h"

#include "Platform/TypedDefaults.h"

#include <QtCore/QRegularExpression>

namespace ManageBacSyncPolicy {

std::optional<ManageBacSyncMode> automaticMode(const ManageBacConnectionSnapshot &connection,
                                               std::optional<Date> lastAttempt, Date now)
{
    const Date reference = std::max(lastAttempt.value_or(Date(-1e300)), connection.lastSyncDate);
    if (now.secondsSince(reference) < automaticInterval)
        return std::nullopt;
    if (!connection.lastFullSyncDate || now.secondsSince(*connection.lastFullSyncDate) >= fullSyncInterval)
        return ManageBacSyncMode::full;
    return ManageBacSyncMode::quick;
}

bool isPlainNumber(const QString &text)
{
    // "$" would also match before a final line break.
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]+\\z"));
    return digits.match(text).hasMatch();
}

QStringList taskPaths(ManageBacSyncMode mode, const QStringList &courseIDs)
{
    QStringList paths;
    for (const char *view : {"upcoming", "past", "overdue"})
        paths << QStringLiteral("/student/tasks_and_deadlines?view=") + QLatin1String(view);
    if (mode == ManageBacSyncMode::full)
        for (const QString &id : courseIDs)
            paths << QStringLiteral("/student/classes/") + id + QStringLiteral("/core_tasks");
    return paths;
}

QStringList workspacePaths(ManageBacSyncMode mode, bool messages, bool timetable)
{
    QStringList paths;
    if (mode == ManageBacSyncMode::quick || messages)
        paths << QStringLiteral("/student/notifications");
    if (mode == ManageBacSyncMode::quick || timetable)
        paths << QStringLiteral("/student/timetables");
    return paths;
}

QStringList workspacePaths(ManageBacSyncMode mode, const TypedDefaults &defaults)
{
    return workspacePaths(mode, defaults.boolean(QStringLiteral("tindrel.full-sync.messages")).value.value_or(true),
                          defaults.boolean(QStringLiteral("tindrel.full-sync.timetable")).value.value_or(true));
}

} // namespace ManageBacSyncPolicy
