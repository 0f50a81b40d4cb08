#include "Profile/AcademicRecords.h"

#include "Platform/CodePointOrder.h"
#include "Components/RecordFields.h"
#include "Models/ModelContext.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>

QString AcademicRecordError::description() const
{
    switch (kind) {
    case Kind::invalidInput:
        return QCoreApplication::translate("AcademicRecords", "Enter numbers for the scores and the mastery.");
    case Kind::topicDeleted:
        return QCoreApplication::translate("AcademicRecords", "This topic was deleted while you were editing it.");
    case Kind::assessmentDeleted:
        return QCoreApplication::translate("AcademicRecords",
                                           "This assessment was deleted while you were editing it.");
    case Kind::saveFailed:
        return QCoreApplication::translate("AcademicRecords", "Unable to save changes: %1").arg(detail);
    }
    return detail;
}

namespace {

AcademicRecordResult saveOrRollBack(ModelContext &context)
{
    auto saved = context.save();
    if (saved)
        return {};
    // Nothing half-written stays behind to be saved by some later, unrelated save.
    context.rollback();
    return Failure{AcademicRecordError{AcademicRecordError::Kind::saveFailed, saved.error().description()}};
}

} // namespace

bool AcademicRecords::belongs(const QString &recordSubject, const std::optional<QUuid> &recordCourseID,
                              const QString &subject, const std::optional<QUuid> &courseID)
{
    return recordSubject == subject || (courseID && recordCourseID && *recordCourseID == *courseID);
}

QList<TindrelTopic *> AcademicRecords::topics(const QList<TindrelTopic *> &all, const QString &subject,
                                              const std::optional<QUuid> &courseID)
{
    QList<TindrelTopic *> result;
    for (TindrelTopic *topic : all)
        if (belongs(topic->subject(), topic->courseID(), subject, courseID))
            result.append(topic);
    std::stable_sort(result.begin(), result.end(), [](const TindrelTopic *a, const TindrelTopic *b) {
        return CodePointOrder::lessThan(a->title(), b->title());
    });
    return result;
}

QList<TindrelAssessment *> AcademicRecords::assessments(const QList<TindrelAssessment *> &all, const QString &subject,
                                                        const std::optional<QUuid> &courseID)
{
    QList<TindrelAssessment *> result;
    for (TindrelAssessment *assessment : all)
        if (belongs(assessment->subject(), assessment->courseID(), subject, courseID))
            result.append(assessment);
    std::stable_sort(result.begin(), result.end(),
                     [](const TindrelAssessment *a, const TindrelAssessment *b) { return a->date() > b->date(); });
    return result;
}

QList<GradeEntry> AcademicRecords::gradeEntries(const QList<TindrelAssessment *> &assessments,
                                                const QList<TindrelTask *> &tasks, const QString &subject,
                                                const std::optional<QUuid> &courseID)
{
    QList<GradeEntry> entries;
    for (const TindrelAssessment *assessment : assessments)
        entries.append(RecordFields::gradeEntry(*assessment));
    for (const TindrelTask *task : tasks)
        if (belongs(task->subject(), task->courseID(), subject, courseID))
            if (auto entry = RecordFields::gradeEntry(*task))
                entries.append(*entry);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const GradeEntry &a, const GradeEntry &b) { return a.date > b.date; });
    return entries;
}

std::optional<double> AcademicRecords::average(const QList<GradeEntry> &entries)
{
    double sum = 0;
    int count = 0;
    for (const GradeEntry &entry : entries)
        if (entry.fraction) {
            sum += *entry.fraction;
            ++count;
        }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

AcademicRecordResult AcademicRecords::saveTopic(ModelContext &context, const TopicEditorState &state, Date now)
{
    if (!std::isfinite(state.mastery))
        return Failure{AcademicRecordError{AcademicRecordError::Kind::invalidInput, {}}};
    const QString title = state.title.trimmed();
    const double mastery = std::clamp(state.mastery, 0.0, 1.0);
    if (state.topic) {
        TindrelTopic *topic = context.record<TindrelTopic>(*state.topic);
        if (!topic)
            return Failure{AcademicRecordError{AcademicRecordError::Kind::topicDeleted, {}}};
        topic->setTitle(title);
        topic->setMastery(mastery);
        topic->setNotes(state.notes);
    } else {
        TindrelTopic::Init init;
        init.subject = state.subject;
        init.title = title;
        init.mastery = mastery;
        init.notes = state.notes;
        init.courseID = state.courseID;
        init.createdDate = now;
        context.insert(std::make_unique<TindrelTopic>(init));
    }
    return saveOrRollBack(context);
}

AcademicRecordResult AcademicRecords::saveAssessment(ModelContext &context, const AssessmentEditorState &state,
                                                     Date now)
{
    if (!std::isfinite(state.earnedScore) || !std::isfinite(state.maximumScore))
        return Failure{AcademicRecordError{AcademicRecordError::Kind::invalidInput, {}}};
    const QString title = state.title.trimmed();
    const double earned = state.earnedScore <= 0 ? 0.0 : state.earnedScore;
    const double maximum = state.maximumScore <= 0.01 ? 0.01 : state.maximumScore;
    if (state.assessment) {
        TindrelAssessment *assessment = context.record<TindrelAssessment>(*state.assessment);
        if (!assessment)
            return Failure{AcademicRecordError{AcademicRecordError::Kind::assessmentDeleted, {}}};
        assessment->setTitle(title);
        assessment->setEarnedScore(earned);
        assessment->setMaximumScore(maximum);
        assessment->setDate(state.date);
        assessment->setType(state.type);
        assessment->setNotes(state.notes);
    } else {
        context.insert(std::make_unique<TindrelAssessment>(QUuid::createUuid(), title, state.subject, earned, maximum,
                                                           state.date, state.type, state.notes, state.courseID, now));
    }
    return saveOrRollBack(context);
}

AcademicRecordResult AcademicRecords::deleteTopic(ModelContext &context, const QUuid &id)
{
    TindrelTopic *topic = context.record<TindrelTopic>(id);
    if (!topic)
        return {};
    context.remove(topic);
    return saveOrRollBack(context);
}

AcademicRecordResult AcademicRecords::deleteAssessment(ModelContext &context, const QUuid &id)
{
    TindrelAssessment *assessment = context.record<TindrelAssessment>(id);
    if (!assessment)
        return {};
    context.remove(assessment);
    return saveOrRollBack(context);
}
