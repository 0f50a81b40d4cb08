#include "Models/TindrelAssessment.h"

#include "Models/StoreFields.h"

#include <algorithm>
#include <cmath>

TindrelAssessment::TindrelAssessment(const QUuid &id, const QString &title, const QString &subject, double earnedScore,
                                     double maximumScore, Date date, AssessmentType type, const QString &notes,
                                     std::optional<QUuid> courseID, Date createdDate)
{
    m_values.id = id;
    m_values.title = title;
    m_values.subject = subject;
    // Written as comparisons so that NaN passes both rules unchanged.
    m_values.earnedScore = earnedScore <= 0 ? 0.0 : earnedScore;
    m_values.maximumScore = maximumScore <= 0.01 ? 0.01 : maximumScore;
    m_values.date = date;
    m_values.typeRawValue = type.rawValue();
    m_values.notes = notes;
    m_values.courseID = courseID;
    m_values.createdDate = createdDate;
}

AssessmentType TindrelAssessment::type() const
{
    return AssessmentType::fromRawValue(m_values.typeRawValue).value_or(AssessmentType::quiz);
}

double TindrelAssessment::percentage() const
{
    if (!std::isfinite(m_values.earnedScore) || !std::isfinite(m_values.maximumScore))
        return 0.0;
    const double quotient = m_values.earnedScore / std::max(m_values.maximumScore, 0.01);
    if (quotient <= 0)
        return 0.0;
    return quotient > 1 ? 1.0 : quotient;
}

const EntityDescriptor &TindrelAssessment::entityDescriptor()
{
    using Values = TindrelAssessmentValues;
    static const EntityDescriptor descriptor{
        "TindrelAssessment", storeColumnName("TindrelAssessment"),
        TINDREL_RECORD_FIELD_DESCRIPTORS(TINDREL_ASSESSMENT_FIELDS),
        [] { return std::unique_ptr<PersistentModel>(new TindrelAssessment); }, std::nullopt};
    return descriptor;
}
