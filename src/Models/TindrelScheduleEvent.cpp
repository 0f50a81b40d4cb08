#include "Models/TindrelScheduleEvent.h"

#include "Models/RecordJson.h"
#include "Models/StoreFields.h"

#include <utility>

TindrelScheduleEvent::TindrelScheduleEvent(const Init &init)
{
    m_values.id = init.id;
    m_values.externalIdentifier = init.externalIdentifier;
    m_values.title = init.title;
    m_values.courseExternalIdentifier = init.courseExternalIdentifier;
    m_values.startDate = init.startDate;
    m_values.endDate = init.endDate;
    m_values.location = init.location;
    m_values.teacherNamesData = encodeNames(init.teacherNames);
    m_values.attendanceStatus = init.attendanceStatus;
    m_values.externalURLString = init.externalURLString;
    m_values.lastSyncDate = init.lastSyncDate.value_or(now());
    m_stampsLastSyncDate = !init.lastSyncDate;
}

std::optional<QByteArray> TindrelScheduleEvent::encodeNames(const QStringList &names)
{
    if (names.isEmpty())
        return std::nullopt;
    return RecordJson::stringArray(names);
}

QStringList TindrelScheduleEvent::teacherNames() const
{
    return RecordJson::decodeStringArray(m_values.teacherNamesData).value_or(QStringList());
}

void TindrelScheduleEvent::setTeacherNames(const QStringList &names)
{
    setTeacherNamesData(encodeNames(names));
}

const EntityDescriptor &TindrelScheduleEvent::entityDescriptor()
{
    using Values = TindrelScheduleEventValues;
    static const EntityDescriptor descriptor{
        "TindrelScheduleEvent", storeColumnName("TindrelScheduleEvent"),
        TINDREL_RECORD_FIELD_DESCRIPTORS(TINDREL_SCHEDULE_EVENT_FIELDS),
        [] { return std::unique_ptr<PersistentModel>(new TindrelScheduleEvent); }, std::nullopt};
    return descriptor;
}

void TindrelScheduleEvent::willInsert(Date now)
{
    if (std::exchange(m_stampsLastSyncDate, false))
        m_values.lastSyncDate = now;
}
