#include "Profile/AssessmentEditorState.h"

#include "Models/TindrelAssessment.h"

#include <cmath>

AssessmentEditorState AssessmentEditorState::forNew(const QString &subject, std::optional<QUuid> courseID, Date now)
{
    AssessmentEditorState state;
    state.subject = subject;
    state.courseID = courseID;
    state.date = now;
    return state;
}

AssessmentEditorState AssessmentEditorState::forAssessment(const TindrelAssessment &assessment)
{
    AssessmentEditorState state;
    state.assessment = assessment.id();
    state.subject = assessment.subject();
    state.title = assessment.title();
    state.earnedScore = assessment.earnedScore();
    state.maximumScore = assessment.maximumScore();
    state.date = assessment.date();
    state.type = assessment.type();
    state.notes = assessment.notes();
    state.courseID = assessment.courseID();
    return state;
}

bool AssessmentEditorState::canSave() const
{
    return !title.trimmed().isEmpty() && std::isfinite(earnedScore) && std::isfinite(maximumScore)
           && maximumScore > 0;
}
