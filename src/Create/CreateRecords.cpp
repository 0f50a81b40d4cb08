#include "Create/CreateRecords.h"

#include "Tasks/Services/TaskServices.h"

namespace CreateRecords {

StoreResult<QList<TindrelCourse *>> courses(ModelContext &context)
{
    return context.fetch<TindrelCourse>({}, [](const TindrelCourse &a, const TindrelCourse &b) {
        return a.displayName() < b.displayName();
    });
}

StoreResult<QList<TindrelUnit *>> units(ModelContext &context)
{
    return context.fetch<TindrelUnit>({}, [](const TindrelUnit &a, const TindrelUnit &b) { return a.title() < b.title(); });
}

StoreResult<TindrelCourse *> courseForSubject(ModelContext &context, const QString &subject)
{
    const auto all = courses(context);
    if (!all)
        return Failure{all.error()};
    return TindrelCourse::forSubject(*all, subject);
}

bool canCreateTasks(const TaskServices *services)
{
    return services && services->context() && services->store() && services->clock() && services->persistence()
        && services->priority() && services->defaults();
}

} // namespace CreateRecords
