#pragma once

#include "ManageBac/ManageBacAttendanceOverview.h"
#include "ManageBac/ManageBacDateParser.h"
#include "Models/TaskType.h"
#include "Platform/Date.h"
#include "Platform/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <utility>

class Calendar;

/*
 * The plain value records read from the school's ManageBac site, the snapshot one sync gathers
 * and the summary its import answers with. Decoding is strict: a missing required key, a null or
 * wrongly typed value, or an unknown status fails the whole enclosing payload, and the error names
 * the field by its path ("tasks[3].sourceView").
 */

/** Why a school payload could not be read: the path of the offending field and what was wrong with it. */
struct ManageBacDecodingError
{
    QString path;
    QString problem;

    /** "<path>: <problem>", for logs and the failed-sync text. */
    [[nodiscard]] QString description() const { return path.isEmpty() ? problem : path + QStringLiteral(": ") + problem; }
    friend bool operator==(const ManageBacDecodingError &, const ManageBacDecodingError &) = default;
};

template <typename T>
using ManageBacDecoded = Result<T, ManageBacDecodingError>;

/** A task's status on the site, stored and sent as its raw text. */
class ManageBacRemoteTaskStatus
{
public:
    enum Value { upcoming, past, overdue, completed, incomplete, unknown };

    constexpr ManageBacRemoteTaskStatus(Value value = unknown) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    /** One of the six raw texts exactly; any other text gives nothing. */
    [[nodiscard]] static std::optional<ManageBacRemoteTaskStatus> fromRawValue(QStringView raw);
    [[nodiscard]] QString rawValue() const;

private:
    Value m_value;
};

/** One course of the student. */
struct ManageBacCourseRecord
{
    QString remoteIdentifier;
    QString name;
    QStringList teacherNames;
    std::optional<QString> detailURL;
    /** The programme wording the site shows for this course; read by curriculum detection. */
    std::optional<QString> programmeText;

    [[nodiscard]] const QString &id() const { return remoteIdentifier; }
    [[nodiscard]] static ManageBacDecoded<ManageBacCourseRecord> fromJson(const QJsonValue &json, const QString &path);
    friend bool operator==(const ManageBacCourseRecord &, const ManageBacCourseRecord &) = default;
};

/** One unit of a course. */
struct ManageBacUnitRecord
{
    QString remoteIdentifier;
    QString courseIdentifier;
    QString title;
    std::optional<QString> detailURL;
    std::optional<QString> startDateText;
    std::optional<QString> endDateText;
    /** The site's progress as a fraction, 1 meaning complete. */
    std::optional<double> officialProgress;
    QStringList teacherNames;

    [[nodiscard]] const QString &id() const { return remoteIdentifier; }
    [[nodiscard]] static ManageBacDecoded<ManageBacUnitRecord> fromJson(const QJsonValue &json, const QString &path);
    friend bool operator==(const ManageBacUnitRecord &, const ManageBacUnitRecord &) = default;
};

/** One task as a task list or a course's task page shows it; identified by `stableIdentifier()`. */
struct ManageBacTaskRecord
{
    /** The course's and the task's identifiers joined by a colon; may be empty. */
    QString remoteIdentifier;
    QString title;
    /** The course name shown with the task; may be empty. */
    QString subject;
    std::optional<QString> deadlineText;
    std::optional<QString> detailURL;
    /** "upcoming", "past", "overdue" or "course" (a course's own task page). */
    QString sourceView;
    std::optional<QString> courseIdentifier;
    std::optional<QString> unitIdentifier;
    ManageBacRemoteTaskStatus remoteStatus;
    std::optional<QString> remoteGradeText;
    std::optional<double> remoteScoreEarned;
    std::optional<double> remoteScorePossible;
    /** The page states the completion explicitly; such a status overrides the general lists'. */
    std::optional<bool> statusIsAuthoritative;
    /** The page states the grade (or its absence) explicitly; such values replace all others. */
    std::optional<bool> assessmentIsAuthoritative;
    std::optional<QString> instructions;
    /** Set by the sync when it read the task's own page. */
    std::optional<bool> instructionsFromDetail;
    std::optional<Date> instructionsCheckedAt;

    /** `deadlineText` read in `calendar`; absent for an absent, empty or unreadable text. */
    [[nodiscard]] std::optional<Date> deadline(const Calendar &calendar) const;
    /** `remoteIdentifier` when not empty, else the SHA-256 of "view|title|subject|deadline text" in lower-case hex. */
    [[nodiscard]] QString stableIdentifier() const;
    /** The task type the title suggests. */
    [[nodiscard]] TaskType inferredType() const;

    [[nodiscard]] bool isStatusAuthoritative() const { return statusIsAuthoritative.value_or(false); }
    [[nodiscard]] bool isAssessmentAuthoritative() const { return assessmentIsAuthoritative.value_or(false); }
    [[nodiscard]] bool hasInstructionsFromDetail() const { return instructionsFromDetail.value_or(false); }

    [[nodiscard]] static ManageBacDecoded<ManageBacTaskRecord> fromJson(const QJsonValue &json, const QString &path);
    friend bool operator==(const ManageBacTaskRecord &, const ManageBacTaskRecord &) = default;
};

/** One school message. */
struct ManageBacMessageRecord
{
    QString remoteIdentifier;
    QString title;
    QString bodyPreview;
    /** May be empty. */
    QString senderName;
    std::optional<QString> publishedDateText;
    bool isUnread = false;
    std::optional<QString> courseIdentifier;
    std::optional<QString> detailURL;

    [[nodiscard]] const QString &id() const { return remoteIdentifier; }
    [[nodiscard]] static ManageBacDecoded<ManageBacMessageRecord> fromJson(const QJsonValue &json, const QString &path);
    friend bool operator==(const ManageBacMessageRecord &, const ManageBacMessageRecord &) = default;
};

/** One timetable lesson. */
struct ManageBacScheduleRecord
{
    QString remoteIdentifier;
    QString title;
    std::optional<QString> courseIdentifier;
    QString startDateText;
    QString endDateText;
    std::optional<QString> location;
    QStringList teacherNames;
    /** "present", "late", "absent", "unrecorded" or another mark, as the site gives it. */
    std::optional<QString> attendanceStatus;
    std::optional<QString> detailURL;

    [[nodiscard]] const QString &id() const { return remoteIdentifier; }
    [[nodiscard]] static ManageBacDecoded<ManageBacScheduleRecord> fromJson(const QJsonValue &json, const QString &path);
    friend bool operator==(const ManageBacScheduleRecord &, const ManageBacScheduleRecord &) = default;
};

/** The timetable span a sync read. */
struct ManageBacScheduleCoverage
{
    QString start;
    /** The instant after the last day read. */
    QString end;
    bool isComplete = false;

    /** The span when it was read completely, both ends parse, and it is longer than 0 and at most eight days. */
    [[nodiscard]] std::optional<ManageBacDateInterval> interval(const Calendar &calendar) const;

    [[nodiscard]] static ManageBacDecoded<ManageBacScheduleCoverage> fromJson(const QJsonValue &json,
                                                                               const QString &path);
    friend bool operator==(const ManageBacScheduleCoverage &, const ManageBacScheduleCoverage &) = default;
};

/**
 * Which task pages a sync read to the end: the general lists by their view word and the courses
 * whose own task page was read. Only a task whose pages were all read can be called no longer
 * listed; a page that failed and was skipped, or that a quick sync does not visit, proves nothing.
 */
struct ManageBacTaskCoverage
{
    QStringList views;
    QStringList courseIdentifiers;
    /** The scan took only part of the class list: a course it did not take may still be the student's. */
    bool partialCourseList = false;

    /**
     * Every general list was read, and so was the course's page when the task belongs to a course
     * still among `listedCourses` (the student's courses as this sync read them), or to any course
     * when the class list was taken only in part.
     */
    [[nodiscard]] bool coversTask(const std::optional<QString> &courseIdentifier, const QStringList &listedCourses) const;

    [[nodiscard]] static ManageBacDecoded<ManageBacTaskCoverage> fromJson(const QJsonValue &json, const QString &path);
    friend bool operator==(const ManageBacTaskCoverage &, const ManageBacTaskCoverage &) = default;
};

/** The JSON answer of the task-list page script. */
struct ManageBacScanPayload
{
    QList<ManageBacTaskRecord> records;
    /** A recognised page with no records is a valid, empty result. */
    bool pageRecognized = false;

    [[nodiscard]] static ManageBacDecoded<ManageBacScanPayload> fromJson(const QByteArray &json);
    friend bool operator==(const ManageBacScanPayload &, const ManageBacScanPayload &) = default;
};

/** Everything one sync read, consumed whole by the snapshot import. */
struct ManageBacSyncSnapshot
{
    QString schoolHost;
    std::optional<QString> programmeText;
    QList<ManageBacCourseRecord> courses;
    QList<ManageBacUnitRecord> units;
    /** Duplicates included: one task arrives from several lists. */
    QList<ManageBacTaskRecord> tasks;
    QList<ManageBacMessageRecord> messages;
    QList<ManageBacScheduleRecord> schedule;
    std::optional<ManageBacAttendanceOverview> attendanceOverview;
    std::optional<ManageBacScheduleCoverage> scheduleCoverage;
    /** Absent: the sync did not say which task pages it read, so no stored task is called no longer listed. */
    std::optional<ManageBacTaskCoverage> taskCoverage;
    /**
     * The courses whose own page this sync read (a quick sync reads none). What only that page tells,
     * such as the full teacher list, is never overwritten from a course that is not among them.
     * Absent: the snapshot does not say, and every course counts as read.
     */
    std::optional<QStringList> detailedCourseIdentifiers;

    [[nodiscard]] static ManageBacDecoded<ManageBacSyncSnapshot> fromJson(const QByteArray &json);
    friend bool operator==(const ManageBacSyncSnapshot &, const ManageBacSyncSnapshot &) = default;
};

/** The result of one snapshot import, shown by the screens and copied into the connection record. */
struct ManageBacImportSummary
{
    qint64 courseCount = 0;
    qint64 unitCount = 0;
    /** Tasks created. */
    qint64 importedCount = 0;
    /** Stored school tasks whose values this import changed. */
    qint64 updatedCount = 0;
    /** Tasks the sync completed. */
    qint64 completedCount = 0;
    /** Items left for the student to review. */
    qint64 reviewCount = 0;
    qint64 teacherCount = 0;
    qint64 messageCount = 0;
    qint64 scheduleCount = 0;
    std::optional<ManageBacAttendanceOverview> attendanceOverview;

    friend bool operator==(const ManageBacImportSummary &, const ManageBacImportSummary &) = default;
};
