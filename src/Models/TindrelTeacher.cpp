#include "Models/TindrelTeacher.h"

#include "Models/RecordJson.h"
#include "Models/StoreFields.h"

#include <QtCore/QSet>

#include <algorithm>

TindrelTeacher::TindrelTeacher(const Init &init)
{
    m_values.id = init.id;
    m_values.externalIdentifier = init.externalIdentifier;
    m_values.name = init.name;
    m_values.email = init.email;
    m_values.courseIDsData = encode(init.courseIDs);
    m_values.unitIDsData = encode(init.unitIDs);
    m_values.lastSyncDate = init.lastSyncDate;
}

std::optional<QByteArray> TindrelTeacher::encode(const QList<QUuid> &ids)
{
    QStringList texts;
    QSet<QUuid> seen;
    for (const QUuid &id : ids)
        if (!seen.contains(id)) {
            seen.insert(id);
            texts.append(RecordJson::uuidText(id));
        }
    if (texts.isEmpty())
        return std::nullopt;
    // Upper-case canonical texts compare by code point in the order of the identifiers' bytes.
    std::sort(texts.begin(), texts.end());
    return RecordJson::stringArray(texts);
}

QList<QUuid> TindrelTeacher::decode(const std::optional<QByteArray> &data)
{
    return RecordJson::decodeUuidArray(data).value_or(QList<QUuid>());
}

const EntityDescriptor &TindrelTeacher::entityDescriptor()
{
    using Values = TindrelTeacherValues;
    static const EntityDescriptor descriptor{
        "TindrelTeacher", storeColumnName("TindrelTeacher"), TINDREL_RECORD_FIELD_DESCRIPTORS(TINDREL_TEACHER_FIELDS),
        [] { return std::unique_ptr<PersistentModel>(new TindrelTeacher); }, std::nullopt};
    return descriptor;
}
