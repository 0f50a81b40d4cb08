#pragma once

#include "Models/ExternalTaskSource.h"
#include "Models/PersistentModel.h"
#include "Platform/Date.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

#define TINDREL_UNIT_FIELDS(X)                                                                                      \
    X(id, setId, QUuid, {}, FieldJson::required)                                                                    \
    X(courseID, setCourseID, QUuid, {}, FieldJson::required)                                                        \
    X(title, setTitle, QString, {}, FieldJson::required)                                                            \
    X(externalSourceRawValue, setExternalSourceRawValue, std::optional<QString>, std::nullopt, FieldJson::optional) \
    X(externalIdentifier, setExternalIdentifier, std::optional<QString>, std::nullopt, FieldJson::optional)         \
    X(externalURLString, setExternalURLString, std::optional<QString>, std::nullopt, FieldJson::optional)           \
    X(startDate, setStartDate, std::optional<Date>, std::nullopt, FieldJson::optional)                              \
    X(endDate, setEndDate, std::optional<Date>, std::nullopt, FieldJson::optional)                                  \
    X(officialProgress, setOfficialProgress, std::optional<double>, std::nullopt, FieldJson::optional)              \
    X(isArchived, setIsArchived, bool, false, FieldJson::required)                                                  \
    X(lastSyncDate, setLastSyncDate, std::optional<Date>, std::nullopt, FieldJson::optional)

TINDREL_DECLARE_RECORD_VALUES(TindrelUnit, TINDREL_UNIT_FIELDS)

/** A named stretch of a course, with the school site's identity and published progress for imported units. */
class TindrelUnit final : public Record<TindrelUnit, TindrelUnitValues>
{
public:
    using Fields = TindrelUnitFields;

    /** A present `officialProgress` is clamped to 0…1 (NaN passes); later writes are stored as given. */
    TindrelUnit(const QUuid &id, const QUuid &courseID, const QString &title,
                std::optional<ExternalTaskSource> externalSource, const std::optional<QString> &externalIdentifier,
                const std::optional<QString> &externalURLString, std::optional<Date> startDate,
                std::optional<Date> endDate, std::optional<double> officialProgress, bool isArchived,
                std::optional<Date> lastSyncDate);

    [[nodiscard]] static const EntityDescriptor &entityDescriptor();

    TINDREL_UNIT_FIELDS(TINDREL_RECORD_ACCESSORS)

    [[nodiscard]] std::optional<ExternalTaskSource> externalSource() const
    {
        return ExternalTaskSource::fromRawValue(m_values.externalSourceRawValue);
    }
    /** Copies every field but `id` from `other`, absent values included, progress unclamped. */
    void applyImportedValues(const TindrelUnit &other);

private:
    TindrelUnit() = default;
};
