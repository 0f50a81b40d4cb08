// Bringing stored school data in line with the current rules, without reading the site.

#include "ManageBac/ManageBacCourseNormalizer.h"
#include "ManageBac/ManageBacTaskImporter.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTaskStoreQueries.h"

#include <QtCore/QHash>

namespace {

// The course keeps its teachers in the store's own order (code points), so the cleaned list is
// compared in that form: compared as cleaned, a course would be rewritten on every start.
std::optional<QByteArray> storedForm(const QStringList &names)
{
    const TindrelCourse probe(QUuid(), QString(), std::nullopt, std::nullopt, std::nullopt, Curriculum::ib, names,
                              std::nullopt, std::nullopt, std::nullopt, false, false, std::nullopt);
    return probe.teacherNamesData();
}

} // namespace

Result<qint64> ManageBacTaskImporter::refreshStoredCourseMetadata(ModelContext &context) const
{
    const auto courses = context.fetch<TindrelCourse>();
    if (!courses)
        return Failure{courses.error().description()};
    // Only the school's tasks follow their course; the student's own are not read.
    const ModelContext::StoreFilter school = TindrelTaskStoreQueries::fromTheSchool();
    const auto tasks = context.fetch<TindrelTask>({}, {}, &school);
    if (!tasks)
        return Failure{tasks.error().description()};

    QMultiHash<QUuid, TindrelTask *> tasksOfCourse;
    for (TindrelTask *task : *tasks) {
        if (ManageBacTaskImporter::isSchoolSource(task->externalSourceRawValue()) && task->courseID())
            tasksOfCourse.insert(*task->courseID(), task);
    }

    ModelContext::Batch batch(context);
    qint64 changed = 0;
    for (TindrelCourse *course : *courses) {
        if (!ManageBacTaskImporter::isSchoolSource(course->externalSourceRawValue()))
            continue;
        ManageBacCourseRecord record;
        record.remoteIdentifier = course->externalIdentifier().value_or(course->id().toString(QUuid::WithoutBraces).toUpper());
        record.name = course->originalName();
        record.teacherNames = course->teacherNames();
        record.detailURL = course->externalURLString();
        record.programmeText =
            course->curriculum() == Curriculum::igcse ? QStringLiteral("IGCSE") : QStringLiteral("IB Diploma");
        const ManageBacNormalizedCourse normalized = ManageBacCourseNormalizer::normalize(record, course->curriculum());
        const QStringList names = normalizedTeacherNames(course->teacherNames());

        if (course->displayName() == normalized.displayName && course->canonicalSubject() == normalized.canonicalSubject
            && course->level() == normalized.level && course->needsRemoteReview() == normalized.requiresReview
            && course->teacherNamesData() == storedForm(names))
            continue;
        course->setDisplayName(normalized.displayName);
        course->setCanonicalSubject(normalized.canonicalSubject);
        course->setLevel(normalized.level);
        course->setNeedsRemoteReview(normalized.requiresReview);
        course->setTeacherNames(names);
        for (auto it = tasksOfCourse.constFind(course->id()); it != tasksOfCourse.cend() && it.key() == course->id(); ++it)
            it.value()->setSubject(normalized.displayName);
        ++changed;
    }
    if (changed > 0) {
        if (const auto saved = context.save(); !saved)
            return Failure{saved.error().description()};
    }
    return changed;
}

Result<void> ManageBacTaskImporter::reconcileStoredAssessmentCompletion(ModelContext &context) const
{
    // Each start asks this of the school's tasks alone; the student's own are not read for it.
    const ModelContext::StoreFilter school = TindrelTaskStoreQueries::fromTheSchool();
    const auto candidates = context.fetch<TindrelTask>(
        [](const TindrelTask &task) { return !task.isDeleted() && !task.isCompleted() && task.isManageBacCompleted(); },
        {}, &school);
    if (!candidates)
        return Failure{candidates.error().description()};
    const QList<TindrelTask *> &done = *candidates;
    if (done.isEmpty())
        return {};
    // The reminders are reconciled over every task, as after any completion.
    const auto tasks = context.fetch<TindrelTask>();
    if (!tasks)
        return Failure{tasks.error().description()};
    {
        ModelContext::Batch batch(context);
        for (TindrelTask *task : std::as_const(done))
            task->setCompleted(true, true);
        if (const auto saved = context.save(); !saved) {
            context.rollback();
            return Failure{saved.error().description()};
        }
    }
    if (m_reconcileReminders)
        m_reconcileReminders(*tasks);
    return {};
}
