#pragma once

#include "ManageBac/ManageBacConnectionSnapshot.h"
#include "ManageBac/ManageBacSyncMode.h"
#include "Platform/Date.h"

#include <QtCore/QStringList>

#include <optional>

class TypedDefaults;

/** When a background sync is due, how deep it goes, and which student pages a sync visits. */
namespace ManageBacSyncPolicy {

/** Seconds between background attempts, counted from the later of the last attempt and the last sync. */
inline constexpr double automaticInterval = 900;
/** A full sync is due once the last one is this old. */
inline constexpr double fullSyncInterval = 86400;

/**
 * The most courses one scan takes from the class list, in the list's order: far above any
 * student's, low enough that a list gone wrong (a school's whole catalogue) cannot hold a sync.
 */
inline constexpr int scanCourseLimit = 200;
/** Seconds a scan may read pages, from the verified sign-in on; what it read by then is imported. */
inline constexpr double scanTimeLimit = 600;

/** The mode of the background sync due now, or nothing when none is. */
[[nodiscard]] std::optional<ManageBacSyncMode> automaticMode(const ManageBacConnectionSnapshot &connection,
                                                             std::optional<Date> lastAttempt, Date now);
/** Digits only, the whole text (no final line break either): an identifier that may go into a path. */
[[nodiscard]] bool isPlainNumber(const QString &text);
/** The three task lists, then (full) each course's core-task page, identifiers as given. */
[[nodiscard]] QStringList taskPaths(ManageBacSyncMode mode, const QStringList &courseIDs);
/** Quick: both pages always; full: those the student left on. */
[[nodiscard]] QStringList workspacePaths(ManageBacSyncMode mode, bool messages, bool timetable);
/** The same with "tindrel.full-sync.messages" and "tindrel.full-sync.timetable" (anything but a Boolean is true). */
[[nodiscard]] QStringList workspacePaths(ManageBacSyncMode mode, const TypedDefaults &defaults);

} // namespace ManageBacSyncPolicy
