#pragma once

#include "Models/PersistentModel.h"

#include <QtCore/QByteArray>

/** Pieces of the SQL texts with which the Models layer asks the store its own questions. */
namespace StoredColumns {

/** The quoted column of a record type's field; a field the type does not have is a programming error. */
[[nodiscard]] QByteArray column(const EntityDescriptor &entity, const char *field);
/** A stored flag as the record reads it: a NULL keeps the field's default. */
[[nodiscard]] QByteArray flag(const EntityDescriptor &entity, const char *field, bool byDefault);

} // namespace StoredColumns
