#pragma once

#include "Models/PersistentModel.h"
#include "Platform/Date.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

#define TINDREL_MESSAGE_FIELDS(X)                                                                  \
    X(id, setId, QUuid, {})                                                                        \
    X(externalIdentifier, setExternalIdentifier, QString, {})                                      \
    X(title, setTitle, QString, {})                                                                \
    X(bodyPreview, setBodyPreview, QString, {})                                                    \
    X(senderName, setSenderName, QString, {})                                                      \
    X(publishedDate, setPublishedDate, std::optional<Date>, std::nullopt)                          \
    X(isUnread, setIsUnread, bool, false)                                                          \
    X(locallyReadAt, setLocallyReadAt, std::optional<Date>, std::nullopt)                          \
    X(courseExternalIdentifier, setCourseExternalIdentifier, std::optional<QString>, std::nullopt) \
    X(externalURLString, setExternalURLString, std::optional<QString>, std::nullopt)               \
    X(lastSyncDate, setLastSyncDate, Date, {})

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
