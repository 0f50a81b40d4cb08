// The record rules of the school import: de-duplication, writing a record onto a task, teacher names.

#include "ManageBac/ManageBacTaskImporter.h"

#include "ManageBac/ManageBacTaskInstructions.h"
#include "ManageBac/ManageBacTextFolding.h"
#include "Models/ManageBacAssessment.h"
#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"

#include <QtCore/QCollator>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <cmath>

namespace {

template <typename Record>
QList<Record> firstOfEachIdentifier(const QList<Record> &records)
{
    QList<Record> kept;
    QSet<QString> seen;
    for (const Record &record : records) {
        if (seen.contains(record.remoteIdentifier))
            continue;
        seen.insert(record.remoteIdentifier);
        kept.append(record);
    }
    return kept;
}

bool validScorePair(std::optional<double> earned, std::optional<double> possible)
{
    return earned && possible && std::isfinite(*earned) && std::isfinite(*possible) && *earned >= 0 && *possible > 0;
}

bool later(const std::optional<Date> &candidate, const std::optional<Date> &current)
{
    return candidate && (!current || *candidate > *current);
}

void mergeInto(ManageBacTaskRecord &kept, const ManageBacTaskRecord &incoming, const Calendar &calendar)
{
    if (incoming.isStatusAuthoritative()) {
        kept.remoteStatus = incoming.remoteStatus;
        kept.statusIsAuthoritative = true;
    }
    if (incoming.isAssessmentAuthoritative()) {
        kept.remoteGradeText = incoming.remoteGradeText;
        kept.remoteScoreEarned = incoming.remoteScoreEarned;
        kept.remoteScorePossible = incoming.remoteScorePossible;
        kept.assessmentIsAuthoritative = true;
    }
    if (incoming.remoteStatus == ManageBacRemoteTaskStatus::completed && !kept.isStatusAuthoritative())
        kept.remoteStatus = ManageBacRemoteTaskStatus::completed;
    if (!kept.deadline(calendar) && incoming.deadline(calendar))
        kept.deadlineText = incoming.deadlineText;
    if (!kept.unitIdentifier)
        kept.unitIdentifier = incoming.unitIdentifier;
    if (!kept.detailURL)
        kept.detailURL = incoming.detailURL;

    // A task's own page wins over everything, a course page over the general lists, and a
    // general list only fills a gap.
    if (const auto text = ManageBacTaskInstructions::normalized(incoming.instructions)) {
        const bool keepsOwn = !incoming.hasInstructionsFromDetail()
                              && (kept.hasInstructionsFromDetail()
                                  || (kept.instructions && incoming.sourceView != u"course"));
        if (!keepsOwn) {
            kept.instructions = text;
            kept.instructionsFromDetail = incoming.instructionsFromDetail;
        }
    }
    if (later(incoming.instructionsCheckedAt, kept.instructionsCheckedAt))
        kept.instructionsCheckedAt = incoming.instructionsCheckedAt;

    if (!kept.isAssessmentAuthoritative()) {
        const bool fromCoursePage = incoming.sourceView == u"course";
        if (const auto grade = ManageBacAssessment::grade(incoming.remoteGradeText)) {
            if (fromCoursePage || !ManageBacAssessment::grade(kept.remoteGradeText))
                kept.remoteGradeText = grade;
        }
        if (validScorePair(incoming.remoteScoreEarned, incoming.remoteScorePossible)
            && (fromCoursePage || !kept.remoteScoreEarned)) {
            kept.remoteScoreEarned = incoming.remoteScoreEarned;
            kept.remoteScorePossible = incoming.remoteScorePossible;
        }
    }
}

} // namespace

QList<ManageBacCourseRecord> ManageBacTaskImporter::deduplicatedCourses(const QList<ManageBacCourseRecord> &records)
{
    return firstOfEachIdentifier(records);
}

QList<ManageBacUnitRecord> ManageBacTaskImporter::deduplicatedUnits(const QList<ManageBacUnitRecord> &records)
{
    return firstOfEachIdentifier(records);
}

QList<ManageBacMessageRecord> ManageBacTaskImporter::deduplicatedMessages(const QList<ManageBacMessageRecord> &records)
{
    return firstOfEachIdentifier(records);
}

QList<ManageBacScheduleRecord> ManageBacTaskImporter::deduplicatedSchedule(const QList<ManageBacScheduleRecord> &records)
{
    return firstOfEachIdentifier(records);
}

QList<ManageBacTaskRecord> ManageBacTaskImporter::deduplicatedTasks(const QList<ManageBacTaskRecord> &records,
                                                                    const Calendar &calendar)
{
    QList<ManageBacTaskRecord> kept;
    QHash<QString, qsizetype> position;
    for (const ManageBacTaskRecord &record : records) {
        const QString identifier = record.stableIdentifier();
        const auto found = position.constFind(identifier);
        if (found == position.cend()) {
            position.insert(identifier, kept.size());
            kept.append(record);
        } else {
            mergeInto(kept[found.value()], record, calendar);
        }
    }
    return kept;
}

void ManageBacTaskImporter::applyRemoteValues(const ManageBacTaskRecord &record, TindrelTask &task,
                                              const Calendar &calendar, Date now)
{
    task.setTitle(record.title);
    if (!record.subject.isEmpty())
        task.setSubject(record.subject);
    task.setType(record.inferredType());
    const auto deadline = record.deadline(calendar);
    // A sync never removes a deadline: an unreadable one only asks the student to look.
    if (deadline)
        task.setDeadline(deadline, true, calendar);
    if (record.detailURL)
        task.setExternalURLString(record.detailURL);
    if (const auto text = ManageBacTaskInstructions::normalized(record.instructions)) {
        if (record.hasInstructionsFromDetail() || !task.remoteInstructions())
            task.setRemoteInstructions(text);
    }
    if (later(record.instructionsCheckedAt, task.remoteInstructionsCheckedAt()))
        task.setRemoteInstructionsCheckedAt(record.instructionsCheckedAt);
    task.setExternalUpdatedAt(now);

    // A general list's status never overwrites a settled one, and "unknown" overwrites nothing,
    // unless the page says so with authority.
    const auto stored = task.remoteStatusRawValue();
    const bool settled = stored && (*stored == u"completed" || *stored == u"incomplete");
    if (record.isStatusAuthoritative() || record.remoteStatus == ManageBacRemoteTaskStatus::completed
        || (record.remoteStatus != ManageBacRemoteTaskStatus::unknown && !settled))
        task.setRemoteStatusRawValue(record.remoteStatus.rawValue());

    // The result is worked out first and written once, so an unchanged result writes nothing.
    std::optional<QString> grade = task.remoteGradeText();
    std::optional<double> earned = task.remoteScoreEarned();
    std::optional<double> possible = task.remoteScorePossible();
    if (record.isAssessmentAuthoritative()) {
        grade.reset();
        earned.reset();
        possible.reset();
    }
    if (const auto shown = ManageBacAssessment::grade(record.remoteGradeText))
        grade = shown;
    if (validScorePair(record.remoteScoreEarned, record.remoteScorePossible)) {
        earned = record.remoteScoreEarned;
        possible = record.remoteScorePossible;
    }
    task.setRemoteGradeText(grade);
    task.setRemoteScoreEarned(earned);
    task.setRemoteScorePossible(possible);
    task.setNeedsRemoteReview(!deadline);
}

QStringList ManageBacTaskImporter::normalizedTeacherNames(const QStringList &names)
{
    static const QRegularExpression label(QStringLiteral(R"(^teachers?\s*[:\-]?\s*)"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::UseUnicodePropertiesOption);
    QStringList cleaned;
    QSet<QString> seen;
    for (const QString &name : names) {
        const QString bare = QString(name).remove(label).trimmed();
        if (bare.isEmpty())
            continue;
        const QString key = ManageBacTextFolding::normalizedKey(bare);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        cleaned.append(bare);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(cleaned.begin(), cleaned.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return cleaned;
}

std::optional<ManageBacAttendanceOverview> ManageBacTaskImporter::attendanceOverview(
    const ManageBacSyncSnapshot &snapshot)
{
    if (snapshot.attendanceOverview)
        return snapshot.attendanceOverview;
    if (snapshot.schedule.isEmpty())
        return std::nullopt;
    qint64 counts[4] = {0, 0, 0, 0};
    static const QString marks[4] = {QStringLiteral("present"), QStringLiteral("late"), QStringLiteral("absent"),
                                     QStringLiteral("unrecorded")};
    for (const ManageBacScheduleRecord &lesson : deduplicatedSchedule(snapshot.schedule)) {
        if (!lesson.attendanceStatus)
            continue;
        for (int i = 0; i < 4; ++i) {
            if (*lesson.attendanceStatus == marks[i])
                ++counts[i];
        }
    }
    return ManageBacAttendanceOverview::counted(counts[0], counts[1], counts[2], counts[3]);
}
