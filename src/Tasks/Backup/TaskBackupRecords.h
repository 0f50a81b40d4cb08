#pragma once

#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Platform/Date.h"
#include "Tasks/Backup/BackupJson.h"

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

class TindrelCalendarDays;
struct BackupTask;

// The records of the version-9 backup text: each holds its record's stored values, written and
// read field by field as the record's field list declares (TINDREL_<TYPE>_FIELDS); the JSON key
// is the field name unless the list names another.

/** A task's checklist item in the backup. */
struct TindrelSubtaskBackupItem
{
    TindrelSubtaskValues values;

    [[nodiscard]] static TindrelSubtaskBackupItem fromSubtask(const TindrelSubtask &subtask);
    /** A new checklist item of `task` (a negative estimate becomes 0). */
    [[nodiscard]] std::unique_ptr<TindrelSubtask> model(TindrelTask *task) const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelSubtaskBackupItem> fromJson(const QJsonValue &value);
};

/** A task's resource link in the backup. */
struct TindrelResourceLinkBackupItem
{
    TindrelResourceLinkValues values;

    [[nodiscard]] static TindrelResourceLinkBackupItem fromLink(const TindrelResourceLink &link);
    [[nodiscard]] std::unique_ptr<TindrelResourceLink> model(TindrelTask *task) const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelResourceLinkBackupItem> fromJson(const QJsonValue &value);
};

/** One task of the backup with its nested checklist items and links ("topicIDs" is one of its fields). */
struct TindrelTaskBackupItem
{
    TindrelTaskValues values;
    std::optional<QList<TindrelSubtaskBackupItem>> subtasks;
    std::optional<QList<TindrelResourceLinkBackupItem>> resourceLinks;

    /** The record of a stored task: items by sort order, links by creation date, both stably. */
    [[nodiscard]] static TindrelTaskBackupItem fromTask(const TindrelTask &task);
    /**
     * A new task with its new items and links, carrying the record's identifiers; inserted nowhere.
     * Its dates come to their days in the calendar of `days`, which one read shares across its records.
     */
    [[nodiscard]] BackupTask task(TindrelCalendarDays &days) const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelTaskBackupItem> fromJson(const QJsonValue &value);
};

struct TindrelCourseBackupItem
{
    TindrelCourseValues values;

    [[nodiscard]] static TindrelCourseBackupItem fromCourse(const TindrelCourse &course);
    /** A new object carrying the record's identifier, its raw texts and numbers held to the model's rules. */
    [[nodiscard]] std::unique_ptr<TindrelCourse> course() const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelCourseBackupItem> fromJson(const QJsonValue &value);
};

struct TindrelUnitBackupItem
{
    TindrelUnitValues values;

    [[nodiscard]] static TindrelUnitBackupItem fromUnit(const TindrelUnit &unit);
    /** A new object carrying the record's identifier, its raw texts and numbers held to the model's rules. */
    [[nodiscard]] std::unique_ptr<TindrelUnit> unit() const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelUnitBackupItem> fromJson(const QJsonValue &value);
};

struct TindrelTopicBackupItem
{
    TindrelTopicValues values;

    [[nodiscard]] static TindrelTopicBackupItem fromTopic(const TindrelTopic &topic);
    /** A new object carrying the record's identifier, its raw texts and numbers held to the model's rules. */
    [[nodiscard]] std::unique_ptr<TindrelTopic> topic() const;

    [[nodiscard]] BackupJson::RecordWriter toJson() const;
    [[nodiscard]] static std::optional<TindrelTopicBackupItem> fromJson(const QJsonValue &value);
};

struct TindrelAssessmentBackupItem
{
    TindrelAssessmentValues values;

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
