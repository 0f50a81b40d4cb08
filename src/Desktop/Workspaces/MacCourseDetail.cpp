#include "Desktop/Workspaces/MacCourseDetail.h"

#include "Desktop/Workspaces/MacCompactTaskRow.h"
#include "ManageBac/Pages/ManageBacCourseContent.h"
#include "Models/LiveQueryModel.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"

// One rule for every course page: the imported-course page matches the same way.
QList<TindrelUnit *> MacCourseMatching::courseUnits(const TindrelCourse &course, const QList<TindrelUnit *> &units)
{
    return ManageBacCourseContent::courseUnits(course, units);
}

QList<TindrelTask *> MacCourseMatching::courseTasks(const TindrelCourse &course, const QList<TindrelTask *> &tasks)
{
    return ManageBacCourseContent::courseTasks(course, tasks);
}

QHash<QUuid, int> MacCourseMatching::unitTaskCounts(const QList<TindrelTask *> &courseTasks)
{
    QHash<QUuid, int> counts;
    for (const TindrelTask *task : courseTasks)
        if (task->unitID())
            ++counts[*task->unitID()];
    return counts;
}

MacCourseDetail::MacCourseDetail(LiveQueryModel *courses, LiveQueryModel *units, LiveQueryModel *tasks, QObject *parent)
    : QObject(parent), m_courses(courses), m_units(units), m_tasks(tasks)
{
    for (LiveQueryModel *model : {courses, units, tasks})
        watch(model);
}

void MacCourseDetail::watch(LiveQueryModel *model)
{
    if (!model)
        return;
    const auto again = [this] { Q_EMIT changed(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, again);
    connect(model, &QAbstractItemModel::rowsRemoved, this, again);
    connect(model, &QAbstractItemModel::rowsMoved, this, again);
    connect(model, &QAbstractItemModel::modelReset, this, again);
    connect(model, &QAbstractItemModel::dataChanged, this, again);
}

void MacCourseDetail::setCourseID(const QString &id)
{
    const QUuid uuid(id);
    if (uuid == m_courseID)
        return;
    m_courseID = uuid;
    Q_EMIT changed();
}

TindrelCourse *MacCourseDetail::course() const
{
    if (!m_courses || m_courseID.isNull())
        return nullptr;
    for (TindrelCourse *course : m_courses->records<TindrelCourse>())
        if (course->id() == m_courseID)
            return course;
    return nullptr;
}

QList<TindrelTask *> MacCourseDetail::tasks() const
{
    const TindrelCourse *shown = course();
    return shown && m_tasks ? MacCourseMatching::courseTasks(*shown, m_tasks->records<TindrelTask>()) : QList<TindrelTask *>();
}

QString MacCourseDetail::displayName() const { return course() ? course()->displayName() : QString(); }
QString MacCourseDetail::originalName() const { return course() ? course()->originalName() : QString(); }
QString MacCourseDetail::canonicalSubject() const { return course() ? course()->canonicalSubject() : QString(); }

QString MacCourseDetail::levelTitle() const
{
    const TindrelCourse *shown = course();
    return shown && shown->level() ? shown->level()->title() : QString();
}

int MacCourseDetail::taskCount() const { return int(tasks().size()); }

int MacCourseDetail::unitCount() const
{
    const TindrelCourse *shown = course();
    return shown && m_units ? int(MacCourseMatching::courseUnits(*shown, m_units->records<TindrelUnit>()).size()) : 0;
}

QVariantList MacCourseDetail::teachers() const
{
    QVariantList result;
    if (const TindrelCourse *shown = course())
        for (const ParsedTeacher &teacher : shown->teachers())
            result.append(QVariantMap{{QStringLiteral("name"), teacher.name},
                                      {QStringLiteral("email"), teacher.email.value_or(QString())}});
    return result;
}

QVariantList MacCourseDetail::units() const
{
    QVariantList result;
    const TindrelCourse *shown = course();
    if (!shown || !m_units)
        return result;
    const QHash<QUuid, int> counts = MacCourseMatching::unitTaskCounts(tasks());
    for (const TindrelUnit *unit : MacCourseMatching::courseUnits(*shown, m_units->records<TindrelUnit>()))
        result.append(QVariantMap{{QStringLiteral("id"), unit->id().toString(QUuid::WithoutBraces)},
                                  {QStringLiteral("title"), unit->title()},
                                  {QStringLiteral("taskCount"), counts.value(unit->id())}});
    return result;
}

QVariantList MacCourseDetail::newestTasks() const
{
    QVariantList result;
    for (const TindrelTask *task : tasks().mid(0, shownTaskLimit))
        result.append(MacCompactTaskRow::values(*task));
    return result;
}

#include "moc_MacCourseDetail.cpp"
