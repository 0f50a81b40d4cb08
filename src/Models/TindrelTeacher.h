#pragma once

#include "Models/PersistentModel.h"
#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

#define TINDREL_TEACHER_FIELDS(X)                                                                                       \
    X(id, setId, QUuid, {}, FieldJson::required)                                                                        \
    X(externalIdentifier, setExternalIdentifier, std::optional<QString>, std::nullopt, FieldJson::optional)             \
    X(name, setName, QString, {}, FieldJson::required)                                                                  \
    X(email, setEmail, std::optional<QString>, std::nullopt, FieldJson::optional)                                       \
    X(courseIDsData, setCourseIDsData, std::optional<QByteArray>, std::nullopt, FieldJson::uuidList("courseIDs", true)) \
    X(unitIDsData, setUnitIDsData, std::optional<QByteArray>, std::nullopt, FieldJson::uuidList("unitIDs", true))       \
    X(lastSyncDate, setLastSyncDate, std::optional<Date>, std::nullopt, FieldJson::optional)

TINDREL_DECLARE_RECORD_VALUES(TindrelTeacher, TINDREL_TEACHER_FIELDS)

/** A teacher as the school site lists them, with the ids of the courses and units they teach. */
class TindrelTeacher final : public Record<TindrelTeacher, TindrelTeacherValues>
{
public:
    using Fields = TindrelTeacherFields;

    struct Init
    {
        QUuid id = QUuid::createUuid();
        /** The key under which the school import finds the teacher again. */
        std::optional<QString> externalIdentifier = {};
        QString name = {};
        std::optional<QString> email = {};
        QList<QUuid> courseIDs = {};
        QList<QUuid> unitIDs = {};
        std::optional<Date> lastSyncDate = {};
    };
    explicit TindrelTeacher(const Init &init);

    [[nodiscard]] static const EntityDescriptor &entityDescriptor();

    TINDREL_TEACHER_FIELDS(TINDREL_RECORD_ACCESSORS)

    /** In stored order; unreadable data reads as none. */
    [[nodiscard]] QList<QUuid> courseIDs() const { return decode(m_values.courseIDsData); }
    /** Stored once each, in ascending order; an empty list stores absent. */
    void setCourseIDs(const QList<QUuid> &ids) { setCourseIDsData(encode(ids)); }
    [[nodiscard]] QList<QUuid> unitIDs() const { return decode(m_values.unitIDsData); }
    void setUnitIDs(const QList<QUuid> &ids) { setUnitIDsData(encode(ids)); }

private:
    TindrelTeacher() = default;
    [[nodiscard]] static std::optional<QByteArray> encode(const QList<QUuid> &ids);
    [[nodiscard]] static QList<QUuid> decode(const std::optional<QByteArray> &data);
};
