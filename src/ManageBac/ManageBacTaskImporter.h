#pragma once

#include "ManageBac/ManageBacModels.h"
#include "Models/Curriculum.h"
#include "Platform/Date.h"
#include "Platform/Result.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class Calendar;
class ImportRecovery;
class ModelContext;
class TindrelTask;

/**
 * The school import: merges one sync snapshot into the courses, units, teachers, messages,
 * timetable lessons and tasks of the store under the import-recovery guard, saving once or
 * rolling back, and keeps the stored school data in line with the current rules. The composition
 * root builds one over the application's recovery and reminder reconciliation; records take the
 * time from the context's clock and read dates in the recovery's calendar.
 */
class ManageBacTaskImporter
{
public:
    /** Rebuilds the pending reminders from every task; may be empty where no reminders run. */
    using ReminderReconciler = std::function<void(const QList<TindrelTask *> &tasks)>;

    ManageBacTaskImporter(const ImportRecovery &recovery, ReminderReconciler reconcileReminders);

    /**
     * Writes the recovery snapshot, then merges courses, units, teachers, messages, the lessons of
     * a completely read timetable period (deleting those the school no longer lists), lessons and
     * tasks, in that order, and saves once. A failed save rolls the context back and puts the
     * previous recovery snapshot back; after a save that changed tasks the reminders are
     * reconciled once. `existingTasks` is not read: the import fetches every stored task itself.
     * The error is the description of what failed (recovery, fetch or save).
     */
    [[nodiscard]] Result<ManageBacImportSummary> importSnapshot(const ManageBacSyncSnapshot &snapshot,
                                                                Curriculum currentCurriculum,
                                                                const QList<TindrelTask *> &existingTasks,
                                                                ModelContext &context) const;

    /**
     * Normalises every stored school course again from its original name and teachers, rewrites
     * those that differ (and the subject of their school tasks) and saves; returns how many changed.
     */
    [[nodiscard]] Result<qint64> refreshStoredCourseMetadata(ModelContext &context) const;
    /**
     * Completes every open, not deleted school task that its stored status or result marks done,
     * saves (rolling back on failure) and then reconciles the reminders.
     */
    [[nodiscard]] Result<void> reconcileStoredAssessmentCompletion(ModelContext &context) const;

    // The record rules the import applies; pure, apart from applyRemoteValues() writing one task.

    /** The first record of each `remoteIdentifier` (exact text), in input order. */
    [[nodiscard]] static QList<ManageBacCourseRecord> deduplicatedCourses(const QList<ManageBacCourseRecord> &records);
    [[nodiscard]] static QList<ManageBacUnitRecord> deduplicatedUnits(const QList<ManageBacUnitRecord> &records);
    [[nodiscard]] static QList<ManageBacMessageRecord> deduplicatedMessages(const QList<ManageBacMessageRecord> &records);
    [[nodiscard]] static QList<ManageBacScheduleRecord> deduplicatedSchedule(const QList<ManageBacScheduleRecord> &records);
    /**
     * One record per stable identifier, later duplicates merged into the first by authority
     * (status, result), completion, and filling gaps (deadline, unit, address, instructions).
     */
    [[nodiscard]] static QList<ManageBacTaskRecord> deduplicatedTasks(const QList<ManageBacTaskRecord> &records,
                                                                      const Calendar &calendar);
    /** Writes the school's values of one record onto a stored task (never its course, unit or completion). */
    static void applyRemoteValues(const ManageBacTaskRecord &record, TindrelTask &task, const Calendar &calendar,
                                  Date now);
    /** Names without a leading "Teacher:" label, trimmed, once per normalised key, sorted ignoring case. */
    [[nodiscard]] static QStringList normalizedTeacherNames(const QStringList &names);
    /** Whether a stored record's source is the school site. */
    [[nodiscard]] static bool isSchoolSource(const std::optional<QString> &sourceRawValue)
    {
        return sourceRawValue && *sourceRawValue == u"manageBac";
    }
    /** The snapshot's overview, else one counted from its lessons' marks, else none. */
    [[nodiscard]] static std::optional<ManageBacAttendanceOverview> attendanceOverview(
        const ManageBacSyncSnapshot &snapshot);

private:
    const ImportRecovery &m_recovery;
    ReminderReconciler m_reconcileReminders;
};
