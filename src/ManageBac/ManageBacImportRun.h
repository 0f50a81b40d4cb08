#pragma once

#include "ManageBac/ManageBacModels.h"
#include "Models/Curriculum.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

class ModelContext;
class TindrelCourse;
class TindrelMessage;
class TindrelScheduleEvent;
class TindrelTask;
class TindrelTeacher;
class TindrelUnit;

/**
 * The state of one snapshot import, shared by its stages: the stored objects in identifier order,
 * the indices that match records to them (the first object in that order wins a key) and the
 * counters of the summary. Lives for one call.
 */
struct ManageBacImportRun
{
    ManageBacImportRun(const ManageBacSyncSnapshot &snapshot, ModelContext &context, Calendar calendar, Date now,
                       Curriculum curriculum)
        : snapshot(snapshot), context(context), calendar(std::move(calendar)), now(now), curriculum(curriculum)
    {
    }

    const ManageBacSyncSnapshot &snapshot;
    ModelContext &context;
    Calendar calendar;
    Date now;
    Curriculum curriculum;

    QList<TindrelTask *> tasks;
    QList<TindrelCourse *> courses;
    QList<TindrelUnit *> units;
    QList<TindrelTeacher *> teachers;
    QList<TindrelMessage *> messages;
    QList<TindrelScheduleEvent *> lessons;

    QHash<QString, TindrelCourse *> courseIndex;
    QHash<QString, TindrelUnit *> unitIndex;
    QHash<QString, TindrelTeacher *> teacherIndex;
    QHash<QString, TindrelMessage *> messageIndex;
    QHash<QString, TindrelScheduleEvent *> lessonIndex;
    QHash<QString, TindrelTask *> taskIndex;
    /** Normalised course-record name → the course written last under it. */
    QHash<QString, QUuid> courseNameIndex;
    /** Tasks this import created, in order. */
    QList<TindrelTask *> createdTasks;

    qint64 importedCount = 0;
    qint64 updatedCount = 0;
    qint64 completedCount = 0;
    qint64 reviewCount = 0;

    void buildIndices();
    void courseStage(const QList<ManageBacCourseRecord> &records);
    void unitStage();
    void teacherStage(const QList<ManageBacCourseRecord> &records);
    void buildTaskIndex();
    void messageStage();
    void lessonDeletion();
    void lessonStage();
    void taskStage();
};

/** Adds `value` under `key` unless the key is taken: the earlier object in identifier order keeps it. */
template <typename T>
void indexFirst(QHash<QString, T *> &index, const QString &key, T *value)
{
    if (!index.contains(key))
        index.insert(key, value);
}
