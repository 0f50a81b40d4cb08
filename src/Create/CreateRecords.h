#pragma once

#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelUnit.h"

#include <QtCore/QString>

class TaskServices;

/** The stored records the creation screens read, in the orders their lists show. */
namespace CreateRecords {

/** Every course by display name. */
[[nodiscard]] StoreResult<QList<TindrelCourse *>> courses(ModelContext &context);
/** Every unit by title. */
[[nodiscard]] StoreResult<QList<TindrelUnit *>> units(ModelContext &context);
/** The subject's course (TindrelCourse::forSubject); null for none. */
[[nodiscard]] StoreResult<TindrelCourse *> courseForSubject(ModelContext &context, const QString &subject);

/**
 * The services hold everything a new task is made and saved with: the data is open (its main
 * context and app-wide store), the clock, the task saves, the hand-picked priority record and the
 * user defaults. Until then, and after the data closed, no creation screen offers or saves anything.
 */
[[nodiscard]] bool canCreateTasks(const TaskServices *services);

} // namespace CreateRecords
