#include "Create/CreateRecords.h"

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
    for (TindrelCourse *course : *all) {
        if (!course->isArchived() && (course->displayName() == subject || course->originalName() == subject))
            return course;
    }
    return static_cast<TindrelCourse *>(nullptr);
}

} // namespace CreateRecords
