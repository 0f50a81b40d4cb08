#pragma once

#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelUnit.h"

#include <QtCore/QString>

/** The stored records the creation screens read, in the orders their lists show. */
namespace CreateRecords {

/** Every course by display name. */
[[nodiscard]] StoreResult<QList<TindrelCourse *>> courses(ModelContext &context);
/** Every unit by title. */
[[nodiscard]] StoreResult<QList<TindrelUnit *>> units(ModelContext &context);
/** The subject's course (TindrelCourse::forSubject); null for none. */
[[nodiscard]] StoreResult<TindrelCourse *> courseForSubject(ModelContext &context, const QString &subject);

} // namespace CreateRecords
