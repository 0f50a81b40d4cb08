#include "Models/TindrelTopic.h"

#include "Models/StoreFields.h"

#include <algorithm>
#include <utility>

TindrelTopic::TindrelTopic(const Init &init)
{
    m_values.id = init.id;
    m_values.subject = init.subject;
    m_values.title = init.title;
    m_values.mastery = std::min(1.0, std::max(0.0, init.mastery));
    m_values.notes = init.notes;
    m_values.courseID = init.courseID;
    m_values.createdDate = init.createdDate.value_or(now());
    m_stampsCreatedDate = !init.createdDate;
}

const EntityDescriptor &TindrelTopic::entityDescriptor()
{
    using Values = TindrelTopicValues;
    static const EntityDescriptor descriptor{
        "TindrelTopic", storeColumnName("TindrelTopic"), TINDREL_RECORD_FIELD_DESCRIPTORS(TINDREL_TOPIC_FIELDS),
        [] { return std::unique_ptr<PersistentModel>(new TindrelTopic); }, std::nullopt};
    return descriptor;
}

void TindrelTopic::willInsert(Date now)
{
    if (std::exchange(m_stampsCreatedDate, false))
        m_values.createdDate = now;
}
