#pragma once

#include "Platform/Date.h"
#include "Tasks/BackupJson.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <memory>
#include <optional>
#include <vector>

class Calendar;
class TindrelAssessment;
class TindrelCourse;
class TindrelResourceLink;
class TindrelSubtask;
class TindrelTask;
class TindrelTopic;
class TindrelUnit;
struct BackupTask;

// The records of the version-9 backup text. Each field list is declared once as
//   REQ(name, Type, reader) — written always, required on reading (null refused)
//   OPT(name, Type, reader) — written when set, may be missing or null on reading
// and expands into the members, the writer and the reader; the JSON key is the field name.

#define TINDREL_SUBTASK_BACKUP_FIELDS(REQ, OPT)                                                     \
    REQ(id, QUuid, uuid)                                                                           \
    REQ(title, QString, string)                                                                    \
    REQ(isCompleted, bool, boolean)                                                                \
    REQ(sortOrder, qint64, integer)                                                                \
    OPT(targetDate, Date, optionalDate)                                                            \
    REQ(estimatedMinutes, qint64, integer)                                                         \
    REQ(createdDate, Date, date)

#define TINDREL_LINK_BACKUP_FIELDS(REQ, OPT)                                                        \
    REQ(id, QUuid, uuid)                                                                           \
    REQ(title, QString, string)                                                                    \
    REQ(urlString, QString, string)                                                                \
    REQ(createdDate, Date, date)

// The task record's 52 keys less the three nested lists (subtasks, resourceLinks, topicIDs).
#define TINDREL_TASK_BACKUP_FIELDS(REQ, OPT)                                                        \
    REQ(id, QUuid, uuid)                                                                           \
    REQ(title, QString, string)                                                                    \
    REQ(subject, QString, string)                                                                  \
    REQ(typeRawValue, QString, string)                                                             \
    OPT(customTypeName, QString, optionalString)                                                   \
    OPT(deadline, Date, optionalDate)                                                              \
    REQ(hasDeadline, bool, boolean)                                                                \
    REQ(tracksProgress, bool, boolean)                                                             \
    REQ(progressKindRawValue, QString, string)                                                     \
    REQ(percentageProgress, double, number)                                                        \
    REQ(stageName, QString, string)                                                                \
    REQ(notes, QString, string)                                                                    \
    OPT(detail, QString, optionalString)                                                           \
    REQ(createdDate, Date, date)                                                                   \
    REQ(isCompleted, bool, boolean)                                                                \
    OPT(completedDate, Date, optionalDate)                                                         \
    OPT(isPinned, bool, optionalBoolean)                                                           \
    REQ(importance, qint64, integer)                                                               \
    OPT(timelineData, QByteArray, optionalData)                                                    \
    OPT(reminderData, QByteArray, optionalData)                                                    \
    OPT(recurrenceData, QByteArray, optionalData)                                                  \
    OPT(recurrenceSeriesID, QUuid, optionalUuid)                                                   \
    REQ(recurrenceSequence, qint64, integer)                                                       \
    OPT(recurrenceOccurrenceDate, Date, optionalDate)                                              \
    OPT(plannedDate, Date, optionalDate)                                                           \
    OPT(deadlineDayIdentifier, QString, optionalString)                                            \
    OPT(plannedDayIdentifier, QString, optionalString)                                             \
    OPT(externalSourceRawValue, QString, optionalString)                                           \
    OPT(externalIdentifier, QString, optionalString)                                               \
    OPT(externalURLString, QString, optionalString)                                                \
    OPT(externalUpdatedAt, Date, optionalDate)                                                     \
    OPT(courseID, QUuid, optionalUuid)                                                             \
    OPT(unitID, QUuid, optionalUuid)                                                               \
    OPT(remoteStatusRawValue, QString, optionalString)                                             \
    OPT(remoteInstructions, QString, optionalString)                                               \
    OPT(completionAppliedBySync, bool, optionalBoolean)                                            \
    OPT(remoteGradeText, QString, optionalString)                                                  \
    OPT(remoteScoreEarned, double, optionalNumber)                                                 \
    OPT(remoteScorePossible, double, optionalNumber)                                               \
    REQ(needsRemoteReview, bool, boolean)                                                          \
    OPT(archivedDate, Date, optionalDate)                                                          \
    OPT(deletedDate, Date, optionalDate)                                                           \
    OPT(estimatedMinutes, qint64, optionalInteger)                                                 \
    OPT(actualMinutes, qint64, optionalInteger)                                                    \
    OPT(usesSubtasksForProgress, bool, optionalBoolean)                                            \
    OPT(examScope, QString, optionalString)                                                        \
    OPT(targetScore, double, optionalNumber)                                                       \
    OPT(pastPaperTarget, qint64, optionalInteger)                                                  \
    OPT(pastPapersCompleted, qint64, optionalInteger)

#define TINDREL_COURSE_BACKUP_FIELDS(REQ, OPT)                                                      \
    REQ(id, QUuid, uuid)                                                                           \
    REQ(displayName, QString, string)                                                              \
    REQ(originalName, QString, string)                                                             \
    REQ(canonicalSubject, QString, string)                                                         \
    OPT(levelRawValue, QString, optionalString)                                                    \
    REQ(curriculumRawValue, QString, string)                                                       \
    REQ(teacherNames, QStringList, stringList)                                                     \
    OPT(externalSourceRawValue, QString, optionalString)                                           \
    OPT(externalIdentifier, QString, optionalString)                                               \
    OPT(externalURLString, QString, optionalString)                                                \
    REQ(isArchived, bool, boolean)                                                                 \
    REQ(needsRemoteReview, bool, boolean)                                                          \
    OPT(lastSyncDate, Date, optionalDate)

#define TINDREL_UNIT_BACKUP_FIELDS(REQ, OPT)                                                        \
    REQ(id, QUuid, uuid)                                                                           \
    REQ(courseID, QUuid, uuid)                                                                     \
    REQ(title, QString, string)                                                                    \
    OPT(externalSourceRawValue, QString, optionalString)                                           \
    OPT(externalIdentifier, QString, optionalString)                                               \
    OPT(externalURLString, QString, optionalString)                                                \
    OPT(startDate, Date, optionalDate)                                                             \
    OPT(endDate, Date, optionalDate)                                                               \
    OPT(officialProgress, double, optionalNumber)                                                  \
    REQ(isArchived, bool, boolean)                                                                 \
    OPT(lastSyncDate, Date, optionalDate)

#define TINDREL_TOPIC_BACKUP_FIELDS(REQ, OPT)                                                       \
    REQ(id, QUuid, uuid)                                                                           \
    REQ(subject, QString, string)                                                                  \
    REQ(title, QString, string)                                                                    \
    REQ(mastery, double, number)                                                                   \
    REQ(notes, QString, string)                                                                    \
    OPT(courseID, QUuid, optionalUuid)                                                             \
    REQ(createdDate, Date, date)

#define TINDREL_ASSESSMENT_BACKUP_FIELDS(REQ, OPT)                                                  \
    REQ(id, QUuid, uuid)                                                                           \
    REQ(title, QString, string)                                                                    \
    REQ(subject, QString, string)                                                                  \
    REQ(earnedScore, double, number)                                                               \
    REQ(maximumScore, double, number)                                                              \
    REQ(date, Date, date)                                                                          \
    REQ(typeRawValue, QString, string)                                                             \
    REQ(notes, QString, string)                                                                    \
    OPT(courseID, QUuid, optionalUuid)                                                             \
    REQ(createdDate, Date, date)

#define TINDREL_BACKUP_REQ_MEMBER(name, Type, reader) Type name{};
#define TINDREL_BACKUP_OPT_MEMBER(name, Type, reader) std::optional<Type> name;

/** A task's checklist item in the backup. */
struct TindrelSubtaskBackupItem
{
    TINDREL_SUBTASK_BACKUP_FIELDS(TINDREL_BACKUP_REQ_MEMBER, TINDREL_BACKUP_OPT_MEMBER)

    [[nodiscard]] static TindrelSubtaskBackupItem fromSubtask(const TindrelSubtask &subtask);
    /** A new checklist item of `task` (a negative estimate becomes 0). */
    [[nodiscard]] std::unique_ptr<TindrelSubtask> model(TindrelTask *task) const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelSubtaskBackupItem> fromJson(const QJsonValue &value);
};

/** A task's resource link in the backup. */
struct TindrelResourceLinkBackupItem
{
    TINDREL_LINK_BACKUP_FIELDS(TINDREL_BACKUP_REQ_MEMBER, TINDREL_BACKUP_OPT_MEMBER)

    [[nodiscard]] static TindrelResourceLinkBackupItem fromLink(const TindrelResourceLink &link);
    [[nodiscard]] std::unique_ptr<TindrelResourceLink> model(TindrelTask *task) const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelResourceLinkBackupItem> fromJson(const QJsonValue &value);
};

/** One task of the backup with its nested checklist items, links and topic identifiers. */
struct TindrelTaskBackupItem
{
    TINDREL_TASK_BACKUP_FIELDS(TINDREL_BACKUP_REQ_MEMBER, TINDREL_BACKUP_OPT_MEMBER)
    std::optional<QList<TindrelSubtaskBackupItem>> subtasks;
    std::optional<QList<TindrelResourceLinkBackupItem>> resourceLinks;
    std::optional<QList<QUuid>> topicIDs;

    /** The record of a stored task: items by sort order, links by creation date, both stably. */
    [[nodiscard]] static TindrelTaskBackupItem fromTask(const TindrelTask &task);
    /** A new task with its new items and links, carrying the record's identifiers; inserted nowhere. */
    [[nodiscard]] BackupTask task(const Calendar &calendar) const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelTaskBackupItem> fromJson(const QJsonValue &value);
};

struct TindrelCourseBackupItem
{
    TINDREL_COURSE_BACKUP_FIELDS(TINDREL_BACKUP_REQ_MEMBER, TINDREL_BACKUP_OPT_MEMBER)

    [[nodiscard]] static TindrelCourseBackupItem fromCourse(const TindrelCourse &course);
    /** A new object carrying the record's identifier, its raw texts and numbers held to the model's rules. */
    [[nodiscard]] std::unique_ptr<TindrelCourse> course() const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelCourseBackupItem> fromJson(const QJsonValue &value);
};

struct TindrelUnitBackupItem
{
    TINDREL_UNIT_BACKUP_FIELDS(TINDREL_BACKUP_REQ_MEMBER, TINDREL_BACKUP_OPT_MEMBER)

    [[nodiscard]] static TindrelUnitBackupItem fromUnit(const TindrelUnit &unit);
    /** A new object carrying the record's identifier, its raw texts and numbers held to the model's rules. */
    [[nodiscard]] std::unique_ptr<TindrelUnit> unit() const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelUnitBackupItem> fromJson(const QJsonValue &value);
};

struct TindrelTopicBackupItem
{
    TINDREL_TOPIC_BACKUP_FIELDS(TINDREL_BACKUP_REQ_MEMBER, TINDREL_BACKUP_OPT_MEMBER)

    [[nodiscard]] static TindrelTopicBackupItem fromTopic(const TindrelTopic &topic);
    /** A new object carrying the record's identifier, its raw texts and numbers held to the model's rules. */
    [[nodiscard]] std::unique_ptr<TindrelTopic> topic() const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelTopicBackupItem> fromJson(const QJsonValue &value);
};

struct TindrelAssessmentBackupItem
{
    TINDREL_ASSESSMENT_BACKUP_FIELDS(TINDREL_BACKUP_REQ_MEMBER, TINDREL_BACKUP_OPT_MEMBER)

    [[nodiscard]] static TindrelAssessmentBackupItem fromAssessment(const TindrelAssessment &assessment);
    /** A new object carrying the record's identifier, its raw texts and numbers held to the model's rules. */
    [[nodiscard]] std::unique_ptr<TindrelAssessment> assessment() const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelAssessmentBackupItem> fromJson(const QJsonValue &value);
};

/** The top level of the backup text: version 9 and the five record lists, all seven keys required. */
struct TindrelTaskBackup
{
    qint64 version = 9;
    Date exportedAt;
    QList<TindrelTaskBackupItem> tasks;
    QList<TindrelCourseBackupItem> courses;
    QList<TindrelUnitBackupItem> units;
    QList<TindrelTopicBackupItem> topics;
    QList<TindrelAssessmentBackupItem> assessments;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelTaskBackup> fromJson(const QJsonValue &value);
};
