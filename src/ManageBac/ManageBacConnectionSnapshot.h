#pragma once

#include "ManageBac/ManageBacAttendanceOverview.h"
#include "ManageBac/ManageBacDetectionConfidence.h"
#include "ManageBac/ManageBacSyncMode.h"
#include "Models/Curriculum.h"
#include "Platform/Date.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

/** The one stored record of the student's school connection: which site, when and how it last synced. */
struct ManageBacConnectionSnapshot
{
    QString schoolHost;
    Date lastSyncDate;
    qint64 courseCount = 0;
    qint64 taskCount = 0;
    std::optional<QString> detectedCurriculumRawValue;
    std::optional<QString> detectionConfidenceRawValue;
    std::optional<QStringList> skippedItems;
    std::optional<ManageBacAttendanceOverview> attendanceOverview;
    /** New for every interactive connection, carried over unchanged by background syncs. */
    std::optional<QUuid> connectionID;
    std::optional<Date> lastFullSyncDate;
    std::optional<ManageBacSyncMode> lastSyncMode;

    [[nodiscard]] std::optional<Curriculum> detectedCurriculum() const;
    [[nodiscard]] std::optional<ManageBacDetectionConfidence> detectionConfidence() const;

    /** Same school host (exact text) and the same connection identity (both absent counts as the same). */
    [[nodiscard]] bool belongsToSameConnection(const std::optional<ManageBacConnectionSnapshot> &other) const;

    /**
     * Compact JSON, keys the field names, dates as seconds since 2001 with fraction, absent fields
     * left out. Nothing when a number is not finite (it has no JSON form).
     */
    [[nodiscard]] std::optional<QByteArray> toJson() const;
    /** The four required fields must be present with their types; optional ones may be missing or null. */
    [[nodiscard]] static std::optional<ManageBacConnectionSnapshot> fromJson(const QByteArray &json);

    friend bool operator==(const ManageBacConnectionSnapshot &, const ManageBacConnectionSnapshot &);
};
