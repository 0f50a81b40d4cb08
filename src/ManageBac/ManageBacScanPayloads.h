#pragma once

#include "ManageBac/ManageBacModels.h"

#include <QtCore/QJsonValue>

/*
 * The answers of the sync's page scripts, decoded as strictly as the records they carry: one bad
 * field fails the whole answer.
 */

/** The course list page. */
struct ManageBacCourseScanPayload
{
    std::optional<QString> programmeText;
    QList<ManageBacCourseRecord> courses;
    /** How many courses the class list named; more than `courses` when the script stopped at its limit. */
    std::optional<double> listedCourseCount;

    [[nodiscard]] static ManageBacDecoded<ManageBacCourseScanPayload> fromJson(const QJsonValue &json);
};

/** One course's details: its teachers, programme wording and units. */
struct ManageBacCourseDetailPayload
{
    QString courseIdentifier;
    std::optional<QString> programmeText;
    QStringList teacherNames;
    QList<ManageBacUnitRecord> units;

    /** A JSON list of details. */
    [[nodiscard]] static ManageBacDecoded<QList<ManageBacCourseDetailPayload>> listFromJson(const QJsonValue &json);
};

/** One task path of the batch task read. */
struct ManageBacBatchTaskScanResult
{
    qint64 index = 0;
    bool pageRecognized = false;
    QList<ManageBacTaskRecord> records;

    [[nodiscard]] static ManageBacDecoded<QList<ManageBacBatchTaskScanResult>> listFromJson(const QJsonValue &json);
};

/** A notifications or timetable page. */
struct ManageBacWorkspaceScanPayload
{
    QList<ManageBacMessageRecord> messages;
    QList<ManageBacScheduleRecord> schedule;
    std::optional<ManageBacAttendanceOverview> attendanceOverview;
    std::optional<ManageBacScheduleCoverage> scheduleCoverage;

    [[nodiscard]] static ManageBacDecoded<ManageBacWorkspaceScanPayload> fromJson(const QJsonValue &json);
};

/** One task page the batch instruction read fetched. */
struct ManageBacInstructionBatchResult
{
    QString url;
    std::optional<QString> instructions;

    [[nodiscard]] static ManageBacDecoded<QList<ManageBacInstructionBatchResult>> listFromJson(const QJsonValue &json);
};

/** The task-list script's answer, already parsed. */
[[nodiscard]] ManageBacDecoded<ManageBacScanPayload> manageBacScanPayload(const QJsonValue &json);
