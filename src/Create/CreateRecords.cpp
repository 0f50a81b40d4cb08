#include "Create/CreateRecords.h"

namespace CreateRecords {

QList<TindrelCourse *> courses(ModelContext &context)
{
    auto stored = context.fetch<TindrelCourse>({}, [](const TindrelCourse &a, const TindrelCourse &b) {
        return a.displayName() < b.displayName();
    });
    return stored ? *stored : QList<TindrelCourse *>();
}

QList<TindrelUnit *> units(ModelContext &context)
{
    auto stored =
        context.fetch<TindrelUnit>({}, [](const TindrelUnit &a, const TindrelUnit &b) { return a.title() < b.title(); });
    return stored ? *stored : QList<TindrelUnit *>();
}

TindrelCourse *courseForSubject(ModelContext &context, const QString &subject)
{
    for (TindrelCourse *course : courses(context)) {
        if (!course->isArchived() && (course->displayName() == subject || course->originalName() == subject))
            return course;
    }
    return nullptr;
}

} // namespace CreateRecords
