#include "ManageBac/Pages/ManageBacCourseContent.h"

#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"

#include <QtCore/QCoreApplication>

QList<TindrelTask *> ManageBacCourseContent::courseTasks(const TindrelCourse &course, const QList<TindrelTask *> &tasks)
{
    QList<TindrelTask *> result;
    for (TindrelTask *task : tasks)
        if (task->courseID() == course.id() && !task->isArchived() && !task->isDeleted())
            result.append(task);
    return result;
}

QList<TindrelUnit *> ManageBacCourseContent::courseUnits(const TindrelCourse &course, const QList<TindrelUnit *> &units)
{
    QList<TindrelUnit *> result;
    for (TindrelUnit *unit : units)
        if (unit->courseID() == course.id() && !unit->isArchived())
            result.append(unit);
    return result;
}

double ManageBacCourseContent::progress(const TindrelUnit &unit, const QList<TindrelTask *> &tasks)
{
    if (unit.officialProgress())
        return *unit.officialProgress();
    int counted = 0;
    int completed = 0;
    for (const TindrelTask *task : tasks) {
        // The unit link alone decides: a task filed under another course still counts here.
        if (task->unitID() != unit.id() || task->isArchived() || task->isDeleted())
            continue;
        ++counted;
        completed += task->isCompleted() ? 1 : 0;
    }
    return counted == 0 ? 0.0 : double(completed) / double(counted);
}

QString ManageBacCourseContent::progressSource(const TindrelUnit &unit)
{
    return unit.officialProgress() ? QCoreApplication::translate("ManageBacCourseContent", "ManageBac progress")
                                   : QCoreApplication::translate("ManageBacCourseContent", "Tindrel task progress");
}
