#pragma once

#include "Models/AssessmentType.h"
#include "Platform/Date.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class TindrelAssessment;

/** The editing copy of an assessment result that the assessment sheet works on. */
struct AssessmentEditorState
{
    /** One opening of the sheet: new every time, never the record's own id. */
    QUuid id = QUuid::createUuid();
    /** The stored assessment being edited, or none for a new one. */
    std::optional<QUuid> assessment;
    QString subject;
    QString title;
    double earnedScore = 0;
    double maximumScore = 100;
    Date date;
    AssessmentType type = AssessmentType::quiz;
    QString notes;
    std::optional<QUuid> courseID;

    /** A new result dated `now`, a quiz out of 100. */
    [[nodiscard]] static AssessmentEditorState forNew(const QString &subject, std::optional<QUuid> courseID, Date now);
    /** A plain copy of the stored values; a stored type that names no case reads as a quiz. */
    [[nodiscard]] static AssessmentEditorState forAssessment(const TindrelAssessment &assessment);

    /** "Save" needs a trimmed title, finite scores and a maximum above zero; the earned score has no bound. */
    [[nodiscard]] bool canSave() const;
};
