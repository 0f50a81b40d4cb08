#pragma once

#include "Components/GradeEntry.h"
#include "Platform/Date.h"
#include "Platform/Result.h"
#include "Profile/AssessmentEditorState.h"
#include "Profile/TopicEditorState.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class ModelContext;
class TindrelAssessment;
class TindrelTask;
class TindrelTopic;

/** Why a change of a course's academic records was not written. */
struct AcademicRecordError
{
    enum class Kind { invalidInput, topicDeleted, assessmentDeleted, saveFailed };
    Kind kind;
    /** The store's own description for `saveFailed`. */
    QString detail;

    /** The text shown in the sheet. */
    [[nodiscard]] QString description() const;
};

using AcademicRecordResult = Result<void, AcademicRecordError>;

/** The topics, assessments and school results of one course, and the writes of its two editors. */
namespace AcademicRecords {

/**
 * A record belongs to the course when its subject is exactly the course's subject, or when the
 * course has an id and the record carries the same one.
 */
[[nodiscard]] bool belongs(const QString &recordSubject, const std::optional<QUuid> &recordCourseID,
                           const QString &subject, const std::optional<QUuid> &courseID);

/** The course's topics by title (code point order). */
[[nodiscard]] QList<TindrelTopic *> topics(const QList<TindrelTopic *> &all, const QString &subject,
                                           const std::optional<QUuid> &courseID);
/** The course's assessments, newest first. */
[[nodiscard]] QList<TindrelAssessment *> assessments(const QList<TindrelAssessment *> &all, const QString &subject,
                                                     const std::optional<QUuid> &courseID);
/**
 * The assessments' entries, then the school results of the course's tasks (`tasks` newest
 * created first), stably sorted newest first: on equal dates assessments come first.
 */
[[nodiscard]] QList<GradeEntry> gradeEntries(const QList<TindrelAssessment *> &assessments,
                                             const QList<TindrelTask *> &tasks, const QString &subject,
                                             const std::optional<QUuid> &courseID);
/** The plain mean of every entry's fraction; none without one. */
[[nodiscard]] std::optional<double> average(const QList<GradeEntry> &entries);

/**
 * Updates the stored topic (found by id now, so one deleted meanwhile is reported, not written)
 * or inserts a new one, then saves. Title trimmed, mastery clamped to 0…1; a mastery that is not
 * a number is refused. A failed save is rolled back and reported.
 */
[[nodiscard]] AcademicRecordResult saveTopic(ModelContext &context, const TopicEditorState &state, Date now);
/** The same for an assessment: earned score at least 0, maximum at least 0.01, both finite. */
[[nodiscard]] AcademicRecordResult saveAssessment(ModelContext &context, const AssessmentEditorState &state, Date now);
/** Deletes without asking and saves; a record already gone is nothing to do. */
[[nodiscard]] AcademicRecordResult deleteTopic(ModelContext &context, const QUuid &id);
[[nodiscard]] AcademicRecordResult deleteAssessment(ModelContext &context, const QUuid &id);

} // namespace AcademicRecords
