#include "Components/RecordFields.h"

#include "Models/SubjectLibrary.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelTask.h"

namespace RecordFields {

GradeTaskFields gradeFields(const TindrelTask &task)
{
    GradeTaskFields fields;
    fields.id = task.id();
    fields.title = task.title();
    fields.subject = task.subject();
    fields.deadline = task.deadline();
    fields.createdDate = task.createdDate();
    fields.isDeleted = task.isDeleted();
    fields.isArchived = task.isArchived();
    fields.isManageBacTask = task.isManageBacTask();
    fields.assessmentSummary = task.manageBacAssessmentSummary();
    fields.remoteScoreEarned = task.remoteScoreEarned();
    fields.remoteScorePossible = task.remoteScorePossible();
    return fields;
}

GradeAssessmentFields gradeFields(const TindrelAssessment &assessment)
{
    return {assessment.id(), assessment.title(), assessment.subject(), assessment.date(), assessment.earnedScore(),
            assessment.maximumScore()};
}

ManageBacResultFields resultFields(const TindrelTask &task)
{
    return {task.externalSourceRawValue(), task.remoteStatusRawValue(), task.remoteGradeText(), task.remoteScoreEarned(),
            task.remoteScorePossible()};
}

std::optional<GradeEntry> gradeEntry(const TindrelTask &task)
{
    return GradeEntry::fromTask(gradeFields(task));
}

GradeEntry gradeEntry(const TindrelAssessment &assessment)
{
    GradeEntry entry = GradeEntry::fromAssessment(gradeFields(assessment));
    entry.fraction = assessment.percentage();
    return entry;
}

} // namespace RecordFields

namespace {

std::optional<Curriculum> curriculumOf(const QString &raw)
{
    return Curriculum::fromRawValue(raw);
}

} // namespace

QStringList SubjectCatalogueObject::subjects(const QString &curriculum) const
{
    QStringList titles;
    if (const auto parsed = curriculumOf(curriculum)) {
        for (const SubjectOption &option : SubjectLibrary::subjects(*parsed))
            titles.append(option.title);
    }
    return titles;
}

QStringList SubjectCatalogueObject::requiredSubjects(const QString &curriculum) const
{
    const auto parsed = curriculumOf(curriculum);
    return parsed ? SubjectLibrary::requiredSubjects(*parsed) : QStringList();
}

QStringList SubjectCatalogueObject::extraLearning() const
{
    return SubjectLibrary::extraLearning();
}

#include "moc_RecordFields.cpp"
