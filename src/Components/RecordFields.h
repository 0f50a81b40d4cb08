#pragma once

#include "Components/GradeEntry.h"
#include "Components/ManageBacTaskResult.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

class TindrelTask;
class TindrelAssessment;

/** What the components read of the stored records, taken once when a screen renders. */
namespace RecordFields {

[[nodiscard]] GradeTaskFields gradeFields(const TindrelTask &task);
[[nodiscard]] GradeAssessmentFields gradeFields(const TindrelAssessment &assessment);
[[nodiscard]] ManageBacResultFields resultFields(const TindrelTask &task);

/** A grade entry of a school-imported task, when it has a result (GradeEntry::fromTask). */
[[nodiscard]] std::optional<GradeEntry> gradeEntry(const TindrelTask &task);
/** A grade entry of an assessment; its fraction is the assessment's own percentage. */
[[nodiscard]] GradeEntry gradeEntry(const TindrelAssessment &assessment);

} // namespace RecordFields

/** QML's `SubjectCatalogue` singleton: the subject catalogues the chip pickers offer. */
class SubjectCatalogueObject : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SubjectCatalogue)
    QML_SINGLETON
    Q_PROPERTY(QStringList extraLearning READ extraLearning CONSTANT)

public:
    using QObject::QObject;

    /** The catalogue of "ib" or "igcse" in catalogue order; empty for any other text. */
    Q_INVOKABLE QStringList subjects(const QString &curriculum) const;
    /** The subjects a curriculum always keeps (shown locked). */
    Q_INVOKABLE QStringList requiredSubjects(const QString &curriculum) const;
    [[nodiscard]] QStringList extraLearning() const;
};
