#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>

#include "Models/LiveQueryModel.h"
class TindrelCourse;
class TindrelTask;
class TindrelUnit;

/** What a course page shows of the stored units and tasks, matched by identifier only. */
namespace MacCourseMatching {
/** The course's units that are not archived, in the given order. */
[[nodiscard]] QList<TindrelUnit *> courseUnits(const TindrelCourse &course, const QList<TindrelUnit *> &units);
/** The course's tasks that are neither archived nor in Recently Deleted, in the given order. */
[[nodiscard]] QList<TindrelTask *> courseTasks(const TindrelCourse &course, const QList<TindrelTask *> &tasks);
/** The number of `courseTasks` per unit id; tasks without a unit count nowhere. */
[[nodiscard]] QHash<QUuid, int> unitTaskCounts(const QList<TindrelTask *> &courseTasks);
} // namespace MacCourseMatching

/**
 * The course detail's values for the view, recomputed from the live queries whenever one of them
 * changes, so nothing stale is shown.
 */
class MacCourseDetail : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by MacCoursesWorkspace")
    Q_PROPERTY(QString courseID READ courseID WRITE setCourseID NOTIFY changed)
    Q_PROPERTY(bool exists READ exists NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString originalName READ originalName NOTIFY changed)
    Q_PROPERTY(QString canonicalSubject READ canonicalSubject NOTIFY changed)
    Q_PROPERTY(QString levelTitle READ levelTitle NOTIFY changed)
    Q_PROPERTY(int taskCount READ taskCount NOTIFY changed)
    Q_PROPERTY(int unitCount READ unitCount NOTIFY changed)
    Q_PROPERTY(QVariantList teachers READ teachers NOTIFY changed)
    Q_PROPERTY(QVariantList units READ units NOTIFY changed)
    Q_PROPERTY(QVariantList newestTasks READ newestTasks NOTIFY changed)

public:
    static constexpr int shownTaskLimit = 10;

    MacCourseDetail(LiveQueryModel *courses, LiveQueryModel *units, LiveQueryModel *tasks, QObject *parent = nullptr);

    [[nodiscard]] QString courseID() const { return m_courseID.toString(QUuid::WithoutBraces); }
    void setCourseID(const QString &id);
    [[nodiscard]] bool exists() const { return course() != nullptr; }
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString originalName() const;
    [[nodiscard]] QString canonicalSubject() const;
    /** Empty for a course without a level. */
    [[nodiscard]] QString levelTitle() const;
    [[nodiscard]] int taskCount() const;
    [[nodiscard]] int unitCount() const;
    /** {name, email} per teacher, in stored order. */
    [[nodiscard]] QVariantList teachers() const;
    /** {id, title, taskCount} per listed unit. */
    [[nodiscard]] QVariantList units() const;
    /** The compact rows of the ten newest course tasks. */
    [[nodiscard]] QVariantList newestTasks() const;

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] TindrelCourse *course() const;
    [[nodiscard]] QList<TindrelTask *> tasks() const;
    void watch(LiveQueryModel *model);

    QPointer<LiveQueryModel> m_courses;
    QPointer<LiveQueryModel> m_units;
    QPointer<LiveQueryModel> m_tasks;
    QUuid m_courseID;
};
