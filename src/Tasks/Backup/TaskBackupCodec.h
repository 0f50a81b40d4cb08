#pragma once

#include "Tasks/Backup/TaskBackupError.h"
#include "Tasks/Backup/TaskBackupRecords.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <vector>

class Calendar;
class ModelContext;
class TindrelAssessment;
class TindrelCourse;
class TindrelResourceLink;
class TindrelSubtask;
class TindrelTask;
class TindrelTopic;
class TindrelUnit;

/** A task made from a backup record, owning its new checklist items and links until it is inserted. */
struct BackupTask
{
    std::unique_ptr<TindrelTask> task;
    std::vector<std::unique_ptr<TindrelSubtask>> subtasks;
    std::vector<std::unique_ptr<TindrelResourceLink>> resourceLinks;

    BackupTask();
    BackupTask(BackupTask &&) noexcept;
    BackupTask &operator=(BackupTask &&) noexcept;
    ~BackupTask();

    /** Inserts the task, then its items and links; returns the task the context now holds. */
    TindrelTask *insertInto(ModelContext &context);
};

/** What the reader returns: new objects in file order, in no context until a caller inserts them. */
struct TindrelBackupContent
{
    std::vector<BackupTask> tasks;
    std::vector<std::unique_ptr<TindrelCourse>> courses;
    std::vector<std::unique_ptr<TindrelUnit>> units;
    std::vector<std::unique_ptr<TindrelTopic>> topics;
    std::vector<std::unique_ptr<TindrelAssessment>> assessments;

    TindrelBackupContent();
    TindrelBackupContent(TindrelBackupContent &&) noexcept;
    TindrelBackupContent &operator=(TindrelBackupContent &&) noexcept;
    ~TindrelBackupContent();

    [[nodiscard]] bool isEmpty() const;
    /** The tasks as plain pointers, in file order. */
    [[nodiscard]] QList<TindrelTask *> taskList() const;
};

/** The version-9 backup text: the one writer and the one validating reader. */
namespace TaskBackupCodec {

inline constexpr qint64 formatVersion = 9;

/**
 * The backup text of the given objects, each list in its order, stamped `exportedAt`. Fails,
 * changing nothing, when a number is not finite or a text cannot be written as UTF-8.
 */
[[nodiscard]] BackupResult<QString> json(const QList<TindrelTask *> &tasks, const QList<TindrelCourse *> &courses,
                                         const QList<TindrelUnit *> &units, const QList<TindrelTopic *> &topics,
                                         const QList<TindrelAssessment *> &assessments, Date exportedAt);
/** The text of an envelope already built. */
[[nodiscard]] BackupResult<QString> json(const TindrelTaskBackup &backup);

/**
 * Checks the text in the fixed order (UTF-8, JSON, backup shape, version presence, version 9,
 * typed records) and gives the first failing step's error; the records on success.
 */
[[nodiscard]] BackupResult<TindrelTaskBackup> records(const QString &text);
/**
 * records(), then new objects in file order, their calendar days in `calendar`; all five lists
 * empty fails unless `allowEmpty`.
 */
[[nodiscard]] BackupResult<TindrelBackupContent> content(const QString &text, bool allowEmpty,
                                                         const Calendar &calendar);
/**
 * The same over the UTF-8 bytes of a file, parsed where they are (bad UTF-8 is `unreadableFile`).
 * Bytes read by TaskBackupDocument::readBytes leave the parser room past their end, so they are
 * not copied.
 */
[[nodiscard]] BackupResult<TindrelBackupContent> content(const QByteArray &utf8, bool allowEmpty,
                                                         const Calendar &calendar);
/** content() with `allowEmpty` false, its tasks alone. */
[[nodiscard]] BackupResult<std::vector<BackupTask>> tasks(const QString &text, const Calendar &calendar);

} // namespace TaskBackupCodec
