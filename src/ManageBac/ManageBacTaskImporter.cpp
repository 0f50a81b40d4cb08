#include "ManageBac/ManageBacTaskImporter.h"

#include "ManageBac/ManageBacCourseNormalizer.h"
#include "ManageBac/ManageBacImportRun.h"
#include "ManageBac/ManageBacTextFolding.h"
#include "Models/ModelContext.h"
#include "Models/ParsedTeacher.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTeacher.h"
#include "Models/TindrelUnit.h"
#include "Platform/Clock.h"
#include "Tasks/Backup/ImportRecovery.h"

#include <algorithm>

namespace {

// The identifier's standard text (upper-case 8-4-4-4-12 hex) sorts like its big-endian bytes.
template <typename T>
void sortByIdentifier(QList<T *> &records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const T *a, const T *b) { return a->id().toRfc4122() < b->id().toRfc4122(); });
}

template <typename T>
StoreResult<QList<T *>> fetchSorted(ModelContext &context)
{
    auto records = context.fetch<T>();
    if (records)
        sortByIdentifier(*records);
    return records;
}

} // namespace

ManageBacTaskImporter::ManageBacTaskImporter(const ImportRecovery &recovery, ReminderReconciler reconcileReminders)
    : m_recovery(recovery), m_reconcileReminders(std::move(reconcileReminders))
{
}

Result<ManageBacImportSummary> ManageBacTaskImporter::importSnapshot(const ManageBacSyncSnapshot &snapshot,
                                                                     Curriculum currentCurriculum,
                                                                     const QList<TindrelTask *> &existingTasks,
                                                                     ModelContext &context) const
{
    (void)existingTasks;
    auto ticket = m_recovery.begin(context);
    if (!ticket)
        return Failure{ticket.error().localizedDescription()};

    const ManageBacProgrammeDetection detection =
        ManageBacProgrammeDetector::detect(snapshot.programmeText, snapshot.courses);
    ManageBacImportRun run(snapshot, context, m_recovery.calendar(), context.clock().now(),
                           detection.curriculum.value_or(currentCurriculum));

    const auto failedWith = [&](const StoreError &error) -> Result<ManageBacImportSummary> {
        m_recovery.failed(*ticket);
        return Failure{error.description()};
    };
    auto tasks = fetchSorted<TindrelTask>(context);
    if (!tasks)
        return failedWith(tasks.error());
    auto courses = fetchSorted<TindrelCourse>(context);
    if (!courses)
        return failedWith(courses.error());
    auto units = fetchSorted<TindrelUnit>(context);
    if (!units)
        return failedWith(units.error());
    auto teachers = fetchSorted<TindrelTeacher>(context);
    if (!teachers)
        return failedWith(teachers.error());
    auto messages = fetchSorted<TindrelMessage>(context);
    if (!messages)
        return failedWith(messages.error());
    auto lessons = fetchSorted<TindrelScheduleEvent>(context);
    if (!lessons)
        return failedWith(lessons.error());
    run.tasks = std::move(*tasks);
    run.courses = std::move(*courses);
    run.units = std::move(*units);
    run.teachers = std::move(*teachers);
    run.messages = std::move(*messages);
    run.lessons = std::move(*lessons);

    bool tasksChanged = false;
    {
        ModelContext::Batch batch(context);
        run.buildIndices();
        const QList<ManageBacCourseRecord> courseRecords = deduplicatedCourses(snapshot.courses);
        run.courseStage(courseRecords);
        run.unitStage();
        run.teacherStage(courseRecords);
        run.buildTaskIndex();
        run.messageStage();
        run.lessonDeletion();
        run.lessonStage();
        run.taskStage();

        tasksChanged = !run.createdTasks.isEmpty()
                       || std::any_of(run.tasks.cbegin(), run.tasks.cend(),
                                      [](const TindrelTask *task) { return task->hasUnsavedChanges(); });
        if (const auto saved = context.save(); !saved) {
            context.rollback();
            m_recovery.failed(*ticket);
            return Failure{saved.error().description()};
        }
    }
    if (tasksChanged && m_reconcileReminders) {
        QList<TindrelTask *> all = run.tasks + run.createdTasks;
        if (auto fetched = context.fetch<TindrelTask>())
            all = std::move(*fetched);
        m_reconcileReminders(all);
    }

    ManageBacImportSummary summary;
    summary.courseCount = run.courseIndex.size();
    summary.unitCount = run.unitIndex.size();
    summary.importedCount = run.importedCount;
    summary.updatedCount = run.updatedCount;
    summary.completedCount = run.completedCount;
    summary.reviewCount = run.reviewCount;
    summary.teacherCount = run.teacherIndex.size();
    summary.messageCount = snapshot.messages.size();
    summary.scheduleCount = snapshot.schedule.size();
    summary.attendanceOverview = attendanceOverview(snapshot);
    return summary;
}

void ManageBacImportRun::buildIndices()
{
    for (TindrelCourse *course : std::as_const(courses)) {
        if (ManageBacTaskImporter::isSchoolSource(course->externalSourceRawValue()) && course->externalIdentifier())
            indexFirst(courseIndex, *course->externalIdentifier(), course);
    }
    for (TindrelUnit *unit : std::as_const(units)) {
        if (ManageBacTaskImporter::isSchoolSource(unit->externalSourceRawValue()) && unit->externalIdentifier())
            indexFirst(unitIndex, *unit->externalIdentifier(), unit);
    }
    for (TindrelTeacher *teacher : std::as_const(teachers))
        indexFirst(teacherIndex, teacher->externalIdentifier().value_or(ManageBacTextFolding::normalizedKey(teacher->name())),
                   teacher);
    for (TindrelMessage *message : std::as_const(messages))
        indexFirst(messageIndex, message->externalIdentifier(), message);
    for (TindrelScheduleEvent *lesson : std::as_const(lessons))
        indexFirst(lessonIndex, lesson->externalIdentifier(), lesson);
}

void ManageBacImportRun::buildTaskIndex()
{
    for (TindrelTask *task : std::as_const(tasks)) {
        if (ManageBacTaskImporter::isSchoolSource(task->externalSourceRawValue()) && task->externalIdentifier())
            indexFirst(taskIndex, *task->externalIdentifier(), task);
    }
}

void ManageBacImportRun::courseStage(const QList<ManageBacCourseRecord> &records)
{
    for (const ManageBacCourseRecord &record : records) {
        const ManageBacNormalizedCourse normalized = ManageBacCourseNormalizer::normalize(record, curriculum);
        TindrelCourse *course = courseIndex.value(record.remoteIdentifier);
        if (!course) {
            course = context.insert(std::make_unique<TindrelCourse>(
                QUuid::createUuid(), normalized.displayName, record.name, normalized.canonicalSubject, normalized.level,
                normalized.curriculum, QStringList(), ExternalTaskSource::manageBac, record.remoteIdentifier,
                std::nullopt, false, false, std::nullopt));
            courseIndex.insert(record.remoteIdentifier, course);
        }
        course->setDisplayName(normalized.displayName);
        course->setOriginalName(record.name);
        course->setCanonicalSubject(normalized.canonicalSubject);
        course->setLevel(normalized.level);
        course->setCurriculum(normalized.curriculum);
        if (!record.teacherNames.isEmpty()) {
            QStringList names = ManageBacTaskImporter::normalizedTeacherNames(record.teacherNames);
            // The course list names some of a course's teachers, its own page all of them: without that
            // page this sync can add a teacher but not tell that one left.
            const auto &detailed = snapshot.detailedCourseIdentifiers;
            if (detailed && !detailed->contains(record.remoteIdentifier)) {
                QStringList kept = course->teacherNames();
                for (const QString &name : std::as_const(names))
                    if (!kept.contains(name))
                        kept.append(name);
                names = kept;
            }
            course->setTeacherNames(names);
        }
        course->setExternalURLString(record.detailURL);
        course->setIsArchived(false);
        course->setNeedsRemoteReview(normalized.requiresReview);
        course->setLastSyncDate(now);
        courseNameIndex.insert(ManageBacTextFolding::normalizedKey(record.name), course->id());
        if (normalized.requiresReview)
            ++reviewCount;
    }
}

void ManageBacImportRun::unitStage()
{
    for (const ManageBacUnitRecord &record : ManageBacTaskImporter::deduplicatedUnits(snapshot.units)) {
        const TindrelCourse *course = courseIndex.value(record.courseIdentifier);
        if (!course) {
            ++reviewCount;
            continue;
        }
        TindrelUnit *unit = unitIndex.value(record.remoteIdentifier);
        if (!unit) {
            unit = context.insert(std::make_unique<TindrelUnit>(QUuid::createUuid(), course->id(), record.title,
                                                                ExternalTaskSource::manageBac, record.remoteIdentifier,
                                                                std::nullopt, std::nullopt, std::nullopt,
                                                                std::nullopt, false, std::nullopt));
            unitIndex.insert(record.remoteIdentifier, unit);
        }
        const auto dateOf = [this](const std::optional<QString> &text) {
            return text ? ManageBacDateParser::date(*text, calendar) : std::nullopt;
        };
        unit->setCourseID(course->id());
        unit->setTitle(record.title);
        unit->setExternalURLString(record.detailURL);
        unit->setStartDate(dateOf(record.startDateText));
        unit->setEndDate(dateOf(record.endDateText));
        unit->setOfficialProgress(record.officialProgress ? std::optional<double>(std::clamp(*record.officialProgress, 0.0, 1.0))
                                                          : std::nullopt);
        unit->setIsArchived(false);
        unit->setLastSyncDate(now);
    }
}

void ManageBacImportRun::teacherStage(const QList<ManageBacCourseRecord> &records)
{
    // The spelling of the last course that lists a teacher is the one kept; it is written once at
    // the end, so two spellings of one teacher do not rewrite the record on every sync.
    QList<std::pair<TindrelTeacher *, ParsedTeacher>> spellings;
    QHash<TindrelTeacher *, qsizetype> spellingOf;
    for (const ManageBacCourseRecord &record : records) {
        const TindrelCourse *course = courseIndex.value(record.remoteIdentifier);
        if (!course)
            continue;
        for (const QString &raw : ManageBacTaskImporter::normalizedTeacherNames(record.teacherNames)) {
            const ParsedTeacher parsed = ParsedTeacher::fromRawValue(raw);
            const QString key = ManageBacTextFolding::normalizedKey(parsed.id());
            TindrelTeacher *teacher = teacherIndex.value(key);
            if (!teacher) {
                teacher = context.insert(std::make_unique<TindrelTeacher>(
                    TindrelTeacher::Init{QUuid::createUuid(), key, parsed.name, parsed.email, {}, {}, std::nullopt}));
                teacherIndex.insert(key, teacher);
            }
            if (const auto known = spellingOf.constFind(teacher); known != spellingOf.cend()) {
                spellings[known.value()].second = parsed;
            } else {
                spellingOf.insert(teacher, spellings.size());
                spellings.append({teacher, parsed});
            }
            teacher->setCourseIDs(teacher->courseIDs() << course->id());
            QList<QUuid> unitIDs = teacher->unitIDs();
            for (const ManageBacUnitRecord &unit : snapshot.units) {
                if (unit.courseIdentifier != record.remoteIdentifier || !unit.teacherNames.contains(raw))
                    continue;
                if (const TindrelUnit *stored = unitIndex.value(unit.remoteIdentifier))
                    unitIDs.append(stored->id());
            }
            teacher->setUnitIDs(unitIDs);
            teacher->setLastSyncDate(now);
        }
    }
    for (const auto &[teacher, parsed] : std::as_const(spellings)) {
        teacher->setName(parsed.name);
        teacher->setEmail(parsed.email);
    }
}
