#include "Intelligence/Extraction/AIProposalPersistence.h"

#include "Intelligence/Extraction/AISubjectMapping.h"
#include "Intelligence/Planning/AIPlanningText.h"
#include "Models/ModelContext.h"
#include "Models/TaskType.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Tasks/Services/SmartPriorityMarking.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <memory>

namespace {
std::optional<QUuid> linkedCourse(const QString &subject, const QList<TindrelCourse *> &courses)
{
    if (subject.isEmpty())
        return std::nullopt;
    const QString key = AISubjectMapping::key(subject);
    QList<TindrelCourse *> exact;
    QList<TindrelCourse *> loose;
    for (TindrelCourse *course : courses) {
        if (course->isArchived())
            continue;
        if (AISubjectMapping::key(course->displayName()) == key)
            exact.append(course);
        if (AISubjectMapping::matches(subject, course->displayName()) || AISubjectMapping::matches(subject, course->originalName()))
            loose.append(course);
    }
    if (exact.size() == 1)
        return exact.first()->id();
    if (exact.isEmpty() && loose.size() == 1)
        return loose.first()->id();
    return std::nullopt;
}
} // namespace

Result<void, AIFailure> AIProposalPersistence::create(const QList<AIValidatedTask> &proposals,
                                                      const QList<TindrelCourse *> &courses, const Services &services)
{
    const AIFailure invalid = AIFailure::of(AIOutputError::invalidDraft);
    if (proposals.isEmpty() || proposals.size() > 12)
        return Failure{invalid};
    const Date now = services.clock->now();
    std::vector<std::unique_ptr<TindrelTask>> made;
    for (const AIValidatedTask &p : proposals) {
        using AIPlanningText::graphemeCount;
        const QString title = p.title.trimmed();
        const std::optional<TaskType> type = TaskType::fromRawValue(p.type);
        if (title.isEmpty() || graphemeCount(title) > 200 || graphemeCount(p.subject) > 120
            || graphemeCount(p.requirements) > 2000 || !type || p.priority < 0 || p.priority > 2 || p.estimatedMinutes < 0
            || p.estimatedMinutes > 1440 || (p.needsReview && !p.isReviewed))
            return Failure{invalid};
        auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), title, p.subject, *type, p.deadline,
                                                  p.deadline.has_value(), type->tracksProgressByDefault(),
                                                  type->defaultProgressState(), QString(), now, false, std::nullopt,
                                                  p.priority, std::nullopt, *services.calendar);
        task->setDetail(p.requirements);
        task->setEstimatedMinutes(p.estimatedMinutes);
        if (p.type == QLatin1String("custom"))
            task->setCustomTypeName(TaskType::normalizedCustomName(p.customTypeName));
        task->setCourseID(linkedCourse(p.subject, courses));
        // A proposed deadline is a day: stored at its start now, not moved at the next start-up.
        task->normalizeCalendarDates(*services.calendar);
        made.push_back(std::move(task));
    }
    // The tasks go through the main context: what another screen left unsaved there is saved on its
    // own first, so that a refused save of the new tasks takes back only them, never the student's
    // other changes.
    if (services.context->hasChanges() && !services.persistence->save(*services.context))
        return Failure{AIFailure::of(AIOutputError::saveFailed)};
    QList<TindrelTask *> inserted;
    for (auto &task : made)
        inserted.append(services.context->insert(std::move(task)));
    if (!services.persistence->save(*services.context))
        return Failure{AIFailure::of(AIOutputError::saveFailed)};
    for (qsizetype i = 0; i < proposals.size(); ++i)
        if (proposals[i].priorityWasSelected && services.priority)
            services.priority->markManual(inserted[i]->id());
    services.persistence->reconcile(inserted, *services.context);
    return {};
}
