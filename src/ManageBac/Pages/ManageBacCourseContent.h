#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TindrelCourse;
class TindrelTask;
class TindrelUnit;

/** Which stored tasks and units belong to an imported course, and how far a unit has come. */
namespace ManageBacCourseContent {

/** Tasks linked to the course by identifier, neither archived nor deleted (completed ones stay), in the given order. */
[[nodiscard]] QList<TindrelTask *> courseTasks(const TindrelCourse &course, const QList<TindrelTask *> &tasks);
/** The course's units that are not archived, in the given order. */
[[nodiscard]] QList<TindrelUnit *> courseUnits(const TindrelCourse &course, const QList<TindrelUnit *> &units);
/**
 * The school's own progress when it gave one; otherwise the completed share of the unit's live
 * tasks of any course, 0 without any.
 */
[[nodiscard]] double progress(const TindrelUnit &unit, const QList<TindrelTask *> &tasks);
/** "ManageBac progress" or "Tindrel task progress", localised. */
[[nodiscard]] QString progressSource(const TindrelUnit &unit);

} // namespace ManageBacCourseContent
