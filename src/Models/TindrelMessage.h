#pragma once

#include "Models/PersistentModel.h"
#include "Platform/Date.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

#define TINDREL_MESSAGE_FIELDS(X)                                                                                       \
    X(id, setId, QUuid, {}, FieldJson::required)                                                                        \
    X(externalIdentifier, setExternalIdentifier, QString, {}, FieldJson::required)                                      \
    X(title, setTitle, QString, {}, FieldJson::required)                                                                \
    X(bodyPreview, setBodyPreview, QString, {}, FieldJson::required)                                                    \
    X(senderName, setSenderName, QString, {}, FieldJson::required)                                                      \
    X(publishedDate, setPublishedDate, std::optional<Date>, std::nullopt, FieldJson::optional)                          \
    X(isUnread, setIsUnread, bool, false, FieldJson::required)                                                          \
    X(locallyReadAt, setLocallyReadAt, std::optional<Date>, std::nullopt, FieldJson::optional)                          \
    X(courseExternalIdentifier, setCourseExternalIdentifier, std::optional<QString>, std::nullopt, FieldJson::optional) \
    X(externalURLString, setExternalURLString, std::optional<QString>, std::nullopt, FieldJson::optional)               \
    X(lastSyncDate, setLastSyncDate, Date, {}, FieldJson::required)

TINDREL_DECLARE_RECORD_VALUES(TindrelMessage, TINDREL_MESSAGE_FIELDS)

/** A message the school site shows the student; tied to a course by the course's school identifier. */
class TindrelMessage final : public Record<TindrelMessage, TindrelMessageValues>
{
public:
    using Fields = TindrelMessageFields;

    /** Every value stored as given; `locallyReadAt` starts absent. */
    TindrelMessage(const QUuid &id, const QString &externalIdentifier, const QString &title, const QString &bodyPreview,
                   const QString &senderName, std::optional<Date> publishedDate, bool isUnread,
                   const std::optional<QString> &courseExternalIdentifier,
                   const std::optional<QString> &externalURLString, Date lastSyncDate);

    [[nodiscard]] static const EntityDescriptor &entityDescriptor();

    TINDREL_MESSAGE_FIELDS(TINDREL_RECORD_ACCESSORS)

private:
    TindrelMessage() = default;
};
