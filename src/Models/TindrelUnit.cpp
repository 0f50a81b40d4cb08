#include "Models/TindrelUnit.h"

#include "Models/StoreFields.h"

TindrelUnit::TindrelUnit(const QUuid &id, const QUuid &courseID, const QString &title,
                         std::optional<ExternalTaskSource> externalSource,
                         const std::optional<QString> &externalIdentifier,
                         const std::optional<QString> &externalURLString, std::optional<Date> startDate,
                         std::optional<Date> endDate, std::optional<double> officialProgress, bool isArchived,
                         std::optional<Date> lastSyncDate)
{
    m_values.id = id;
    m_values.courseID = courseID;
    m_values.title = title;
    m_values.externalSourceRawValue = ExternalTaskSource::rawValue(externalSource);
    m_values.externalIdentifier = externalIdentifier;
    m_values.externalURLString = externalURLString;
    m_values.startDate = startDate;
    m_values.endDate = endDate;
    if (officialProgress) {
        double progress = *officialProgress;
        if (progress <= 0)
            progress = 0;
        if (progress > 1)
            progress = 1;
        officialProgress = progress;
    }
    m_values.officialProgress = officialProgress;
    m_values.isArchived = isArchived;
    m_values.lastSyncDate = lastSyncDate;
}

void TindrelUnit::applyImportedValues(const TindrelUnit &other)
{
    const Values source = other.values();
    setCourseID(source.courseID);
    setTitle(source.title);
    setExternalSourceRawValue(source.externalSourceRawValue);
    setExternalIdentifier(source.externalIdentifier);
    setExternalURLString(source.externalURLString);
    setStartDate(source.startDate);
    setEndDate(source.endDate);
    setOfficialProgress(source.officialProgress);
    setIsArchived(source.isArchived);
    setLastSyncDate(source.lastSyncDate);
}

const EntityDescriptor &TindrelUnit::entityDescriptor()
{
    using Values = TindrelUnitValues;
    static const EntityDescriptor descriptor{
        "TindrelUnit", storeColumnName("TindrelUnit"), TINDREL_RECORD_FIELD_DESCRIPTORS(TINDREL_UNIT_FIELDS),
        [] { return std::unique_ptr<PersistentModel>(new TindrelUnit); }, std::nullopt};
    return descriptor;
}
