#pragma once

#include "Models/PersistentModel.h"
#include "Platform/Date.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

#define TINDREL_SCHEDULE_EVENT_FIELDS(X)                                                                                           \
    X(id, setId, QUuid, {}, FieldJson::required)                                                                                   \
    X(externalIdentifier, setExternalIdentifier, QString, {}, FieldJson::required)                                                 \
    X(title, setTitle, QString, {}, FieldJson::required)                                                                           \
    X(courseExternalIdentifier, setCourseExternalIdentifier, std::optional<QString>, std::nullopt, FieldJson::optional)            \
    X(startDate, setStartDate, Date, {}, FieldJson::required)                                                                      \
    X(endDate, setEndDate, Date, {}, FieldJson::required)                                                                          \
    X(location, setLocation, std::optional<QString>, std::nullopt, FieldJson::optional)                                            \
    X(teacherNamesData, setTeacherNamesData, std::optional<QByteArray>, std::nullopt, FieldJson::stringList("teacherNames", true)) \
    X(attendanceStatus, setAttendanceStatus, std::optional<QString>, std::nullopt, FieldJson::optional)                            \
    X(externalURLString, setExternalURLString, std::optional<QString>, std::nullopt, FieldJson::optional)                          \
    X(lastSyncDate, setLastSyncDate, Date, {}, FieldJson::required)

TINDREL_DECLARE_RECORD_VALUES(TindrelScheduleEvent, TINDREL_SCHEDULE_EVENT_FIELDS)

/** One lesson of the school timetable; tied to its course by the course's school identifier. */
class TindrelScheduleEvent final : public Record<TindrelScheduleEvent, TindrelScheduleEventValues>
{
public:
    using Fields = TindrelScheduleEventFields;

    struct Init
    {
        QUuid id = QUuid::createUuid();
        QString externalIdentifier = {};
        QString title = {};
        std::optional<QString> courseExternalIdentifier = {};
        Date startDate = {};
        Date endDate = {};
        std::optional<QString> location = {};
        QStringList teacherNames = {};
        /** "present", "late", "absent" or "unrecorded" as the school delivers it. */
        std::optional<QString> attendanceStatus = {};
        std::optional<QString> externalURLString = {};
        /** Unset: the time on the clock of the context that takes the record in (the wall clock until then). */
        std::optional<Date> lastSyncDate = std::nullopt;
    };
    explicit TindrelScheduleEvent(const Init &init);

    [[nodiscard]] static const EntityDescriptor &entityDescriptor();

    TINDREL_SCHEDULE_EVENT_FIELDS(TINDREL_RECORD_ACCESSORS)

    /** The names exactly as written (no trimming, sorting or de-duplication); unreadable data reads as none. */
    [[nodiscard]] QStringList teacherNames() const;
    /** An empty list stores absent. */
    void setTeacherNames(const QStringList &names);

private:
    void willInsert(Date now) override;
    TindrelScheduleEvent() = default;
    [[nodiscard]] static std::optional<QByteArray> encodeNames(const QStringList &names);
    bool m_stampsLastSyncDate = false;
};
