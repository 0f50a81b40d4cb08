#include "Models/TindrelMessage.h"

#include "Models/StoreFields.h"

TindrelMessage::TindrelMessage(const QUuid &id, const QString &externalIdentifier, const QString &title,
                               const QString &bodyPreview, const QString &senderName, std::optional<Date> publishedDate,
                               bool isUnread, const std::optional<QString> &courseExternalIdentifier,
                               const std::optional<QString> &externalURLString, Date lastSyncDate)
{
    m_values.id = id;
    m_values.externalIdentifier = externalIdentifier;
    m_values.title = title;
    m_values.bodyPreview = bodyPreview;
    m_values.senderName = senderName;
    m_values.publishedDate = publishedDate;
    m_values.isUnread = isUnread;
    m_values.courseExternalIdentifier = courseExternalIdentifier;
    m_values.externalURLString = externalURLString;
    m_values.lastSyncDate = lastSyncDate;
}

const EntityDescriptor &TindrelMessage::entityDescriptor()
{
    using Values = TindrelMessageValues;
    static const EntityDescriptor descriptor{
        "TindrelMessage", storeColumnName("TindrelMessage"), TINDREL_RECORD_FIELD_DESCRIPTORS(TINDREL_MESSAGE_FIELDS),
        [] { return std::unique_ptr<PersistentModel>(new TindrelMessage); }, std::nullopt};
    return descriptor;
}
