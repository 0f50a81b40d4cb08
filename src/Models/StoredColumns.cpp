#include "Models/StoredColumns.h"

#include "Models/SqliteStatement.h"

QByteArray StoredColumns::column(const EntityDescriptor &entity, const char *field)
{
    for (const FieldDescriptor &descriptor : entity.fields)
        if (qstrcmp(descriptor.name, field) == 0)
            return sqlName(descriptor.column);
    qFatal("no field %s in %s", field, entity.name);
}

QByteArray StoredColumns::flag(const EntityDescriptor &entity, const char *field, bool byDefault)
{
    return "(COALESCE(" + column(entity, field) + ',' + (byDefault ? "1" : "0") + ")<>0)";
}
