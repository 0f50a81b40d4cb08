#pragma once

#include "Models/AssessmentType.h"
#include "Models/PersistentModel.h"
#include "Platform/Date.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

#define TINDREL_ASSESSMENT_FIELDS(X)                                                                 \
    X(id, setId, QUuid, {}, FieldJson::required)                                                     \
    X(title, setTitle, QString, {}, FieldJson::required)                                             \
    X(subject, setSubject, QString, {}, FieldJson::required)                                         \
    X(earnedScore, setEarnedScore, double, 0.0, FieldJson::required)                                 \
    X(maximumScore, setMaximumScore, double, 0.0, FieldJson::required)                               \
    X(date, setDate, Date, {}, FieldJson::required)                                                  \
    X(typeRawValue, setTypeRawValue, QString, {}, FieldJson::required)                               \
    X(notes, setNotes, QString, {}, FieldJson::required)                                             \
    X(courseID, setCourseID, std::optional<QUuid>, std::nullopt, FieldJson::optional)                \
    X(createdDate, setCreatedDate, Date, {}, FieldJson::required)

TINDREL_DECLARE_RECORD_VALUES(TindrelAssessment, TINDREL_ASSESSMENT_FIELDS)

/** One assessment result the student entered: points earned of points possible, its date and kind. */
class TindrelAssessment final : public Record<TindrelAssessment, TindrelAssessmentValues>
{
public:
    using Fields = TindrelAssessmentFields;

    /** An earned score of 0 or below is stored as 0, a maximum of 0.01 or below as 0.01 (NaN passes). */
    TindrelAssessment(const QUuid &id, const QString &title, const QString &subject, double earnedScore,
                      double maximumScore, Date date, AssessmentType type, const QString &notes,
                      std::optional<QUuid> courseID, Date createdDate);

    [[nodiscard]] static const EntityDescriptor &entityDescriptor();

    TINDREL_ASSESSMENT_FIELDS(TINDREL_RECORD_ACCESSORS)

    /** Unknown raw texts read as quiz. */
    [[nodiscard]] AssessmentType type() const;
    void setType(AssessmentType type) { setTypeRawValue(type.rawValue()); }
    /** earned / max(maximum, 0.01) clamped to 0…1; 0 when either score is not finite. */
    [[nodiscard]] double percentage() const;

private:
    TindrelAssessment() = default;
};
