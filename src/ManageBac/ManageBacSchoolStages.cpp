// The message, timetable and task stages of the snapshot import.

#include "ManageBac/ManageBacImportRun.h"
#include "ManageBac/ManageBacTaskImporter.h"
#include "ManageBac/ManageBacTextFolding.h"
#include "Models/ModelContext.h"
#include "Models/ProgressState.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"

#include <algorithm>

void ManageBacImportRun::messageStage()
{
    for (const ManageBacMessageRecord &record : ManageBacTaskImporter::deduplicatedMessages(snapshot.messages)) {
        TindrelMessage *message = messageIndex.value(record.remoteIdentifier);
        if (!message) {
            message = context.insert(std::make_unique<TindrelMessage>(
                QUuid::createUuid(), record.remoteIdentifier, record.title, record.bodyPreview, record.senderName,
                std::nullopt, record.isUnread, record.courseIdentifier, record.detailURL, now));
            messageIndex.insert(record.remoteIdentifier, message);
        }
        message->setTitle(record.title);
        message->setBodyPreview(record.bodyPreview);
        message->setSenderName(record.senderName);
        message->setPublishedDate(record.publishedDateText ? ManageBacDateParser::date(*record.publishedDateText, calendar)
                                                           : std::nullopt);
        // A message the student read in the app stays read, whatever the school says.
        message->setIsUnread(!message->locallyReadAt() && record.isUnread);
        message->setCourseExternalIdentifier(record.courseIdentifier);
        message->setExternalURLString(record.detailURL);
        message->setLastSyncDate(now);
    }
}

void ManageBacImportRun::lessonDeletion()
{
    if (!snapshot.scheduleCoverage)
        return;
    const auto period = snapshot.scheduleCoverage->interval(calendar);
    if (!period)
        return;
    // One lesson the period cannot account for means the page was not read as the coverage claims.
    QSet<QString> listed;
    for (const ManageBacScheduleRecord &record : snapshot.schedule) {
        const auto start = ManageBacDateParser::date(record.startDateText, calendar);
        const auto end = ManageBacDateParser::date(record.endDateText, calendar);
        if (!start || !end || *start < period->start || !(*start < period->end) || *end < *start)
            return;
        listed.insert(record.remoteIdentifier);
    }
    QList<TindrelScheduleEvent *> gone;
    for (auto it = lessonIndex.begin(); it != lessonIndex.end();) {
        TindrelScheduleEvent *lesson = it.value();
        if (lesson->startDate() >= period->start && lesson->startDate() < period->end && !listed.contains(it.key())) {
            gone.append(lesson);
            it = lessonIndex.erase(it);
        } else {
            ++it;
        }
    }
    if (!gone.isEmpty())
        context.remove(gone);
}

void ManageBacImportRun::lessonStage()
{
    for (const ManageBacScheduleRecord &record : ManageBacTaskImporter::deduplicatedSchedule(snapshot.schedule)) {
        const auto start = ManageBacDateParser::date(record.startDateText, calendar);
        const auto end = ManageBacDateParser::date(record.endDateText, calendar);
        if (!start || !end) {
            ++reviewCount;
            continue;
        }
        TindrelScheduleEvent *lesson = lessonIndex.value(record.remoteIdentifier);
        if (!lesson) {
            TindrelScheduleEvent::Init init;
            init.externalIdentifier = record.remoteIdentifier;
            init.title = record.title; // named below
            init.startDate = *start;
            init.endDate = std::max(*start, *end);
            init.lastSyncDate = now;
            lesson = context.insert(std::make_unique<TindrelScheduleEvent>(init));
            lessonIndex.insert(record.remoteIdentifier, lesson);
        }
        // A lesson of a known course goes by the course's name, as the course and its tasks do: the
        // timetable's own wording of one course ("Mathematics AA HL" beside "Mathematics HL") would
        // make two courses of it on the student's pages.
        const TindrelCourse *course = record.courseIdentifier ? courseIndex.value(*record.courseIdentifier) : nullptr;
        lesson->setTitle(course ? course->displayName() : record.title);
        lesson->setCourseExternalIdentifier(record.courseIdentifier);
        lesson->setStartDate(*start);
        lesson->setEndDate(std::max(*start, *end));
        lesson->setLocation(record.location);
        lesson->setTeacherNames(ManageBacTaskImporter::normalizedTeacherNames(record.teacherNames));
        lesson->setAttendanceStatus(record.attendanceStatus);
        lesson->setExternalURLString(record.detailURL);
        lesson->setLastSyncDate(now);
    }
}

namespace {

// Every sync stamps when it saw a task and when its instructions were looked at; those alone are no
// refresh the student would notice.
bool isBookkeeping(const FieldDescriptor &field)
{
    return qstrcmp(field.name, "externalUpdatedAt") == 0 || qstrcmp(field.name, "remoteInstructionsCheckedAt") == 0;
}

QVariantList storedValues(const TindrelTask &task)
{
    QVariantList values;
    const auto &fields = task.entity().fields;
    for (size_t i = 0; i < fields.size(); ++i)
        values.append(isBookkeeping(fields[i]) ? QVariant() : task.fieldValue(int(i)));
    return values;
}

} // namespace

void ManageBacImportRun::taskStage()
{
    const QList<ManageBacTaskRecord> records = ManageBacTaskImporter::deduplicatedTasks(snapshot.tasks, calendar);
    QSet<QString> synced;
    for (const ManageBacTaskRecord &record : records)
        synced.insert(record.stableIdentifier());

    for (const ManageBacTaskRecord &record : records) {
        const QString identifier = record.stableIdentifier();
        TindrelTask *task = taskIndex.value(identifier);
        // What the task held before, for the count of tasks this sync changed.
        const std::optional<QVariantList> before = task ? std::optional(storedValues(*task)) : std::nullopt;
        if (!task) {
            const auto deadline = record.deadline(calendar);
            task = context.insert(std::make_unique<TindrelTask>(
                QUuid::createUuid(), record.title,
                record.subject.isEmpty() ? QStringLiteral("ManageBac") : record.subject, record.inferredType(),
                deadline, deadline.has_value(), true, ProgressState::percentage(0), QString(), now, false,
                std::nullopt, 1, std::nullopt, calendar));
            task->setExternalSourceRawValue(QStringLiteral("manageBac"));
            task->setExternalIdentifier(identifier);
            taskIndex.insert(identifier, task);
            createdTasks.append(task);
            ++importedCount;
        }
        // A task of a known course takes the course's name as its subject. Handing that name to
        // applyRemoteValues() in place of the list's wording gives the same result without writing
        // the subject twice, so an unchanged task stays unwritten.
        const TindrelCourse *course = record.courseIdentifier ? courseIndex.value(*record.courseIdentifier) : nullptr;
        if (course) {
            ManageBacTaskRecord named = record;
            named.subject = course->displayName();
            ManageBacTaskImporter::applyRemoteValues(named, *task, calendar, now);
        } else {
            ManageBacTaskImporter::applyRemoteValues(record, *task, calendar, now);
        }
        if (task->needsRemoteReview())
            ++reviewCount;

        if (course) {
            task->setCourseID(course->id());
            task->setSubject(course->displayName());
        } else if (const auto named = courseNameIndex.constFind(ManageBacTextFolding::normalizedKey(record.subject));
                   named != courseNameIndex.cend()) {
            task->setCourseID(named.value());
        }
        if (record.unitIdentifier) {
            const TindrelUnit *unit = unitIndex.value(*record.unitIdentifier);
            task->setUnitID(unit ? std::optional<QUuid>(unit->id()) : std::nullopt);
        }

        // A completion the student made by hand is never withdrawn; one an earlier sync applied is,
        // when the school now says with authority that the task is not done.
        if (task->isManageBacCompleted() && !task->isCompleted()) {
            task->setCompleted(true, true);
            ++completedCount;
        } else if (record.isStatusAuthoritative() && record.remoteStatus != ManageBacRemoteTaskStatus::completed
                   && !task->isManageBacCompleted() && task->completionAppliedBySync().value_or(false)) {
            task->setCompleted(false, true);
        }
        if (before && *before != storedValues(*task))
            ++updatedCount;
    }

    // Stale tasks. Only a task whose every page this sync read can be called no longer listed:
    // one on a skipped page, or on the page of a course a quick sync does not visit, is left alone;
    // one of a course the student no longer takes is not.
    QHash<QUuid, QString> schoolCourseOf;
    for (const TindrelCourse *course : std::as_const(courses)) {
        if (course->externalSourceRawValue() == u"manageBac" && course->externalIdentifier())
            schoolCourseOf.insert(course->id(), *course->externalIdentifier());
    }
    const auto &coverage = snapshot.taskCoverage;
    QStringList listedCourses;
    for (const ManageBacCourseRecord &record : snapshot.courses)
        listedCourses.append(record.remoteIdentifier);
    for (TindrelTask *task : std::as_const(tasks)) {
        if (task->externalSourceRawValue() != u"manageBac" || !task->externalIdentifier()
            || synced.contains(*task->externalIdentifier()) || task->isArchived() || !coverage)
            continue;
        // The scripts write a task's identity as "course:task"; a digest names no course.
        const QString &external = *task->externalIdentifier();
        std::optional<QString> course;
        if (const qsizetype colon = external.indexOf(u':'); colon > 0)
            course = external.left(colon);
        else if (task->courseID() && schoolCourseOf.contains(*task->courseID()))
            course = schoolCourseOf.value(*task->courseID());
        if (!coverage->coversTask(course, listedCourses))
            continue;
        task->setNeedsRemoteReview(true);
        ++reviewCount;
    }
}
