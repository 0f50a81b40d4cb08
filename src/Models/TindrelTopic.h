#pragma once

#include "Models/PersistentModel.h"
#include "Platform/Date.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

#define TINDREL_TOPIC_FIELDS(X)                                                                      \
    X(id, setId, QUuid, {}, FieldJson::required)                                                     \
    X(subject, setSubject, QString, {}, FieldJson::required)                                         \
    X(title, setTitle, QString, {}, FieldJson::required)                                             \
    X(mastery, setMastery, double, 0.0, FieldJson::required)                                         \
    X(notes, setNotes, QString, {}, FieldJson::required)                                             \
    X(courseID, setCourseID, std::optional<QUuid>, std::nullopt, FieldJson::optional)                \
    X(createdDate, setCreatedDate, Date, {}, FieldJson::required)

TINDREL_DECLARE_RECORD_VALUES(TindrelTopic, TINDREL_TOPIC_FIELDS)

/** A study topic of a subject with the student's mastery of it (0…1), optionally tied to a course by id. */
class TindrelTopic final : public Record<TindrelTopic, TindrelTopicValues>
{
public:
    using Fields = TindrelTopicFields;

    struct Init
    {
        QUuid id = QUuid::createUuid();
        QString subject = {};
        QString title = {};
        /** Clamped to 0…1. */
        double mastery = 0.0;
        QString notes = {};
        std::optional<QUuid> courseID = {};
        /** Unset: the time on the clock of the context that takes the record in (the wall clock until then). */
        std::optional<Date> createdDate = std::nullopt;
    };
    explicit TindrelTopic(const Init &init);

    [[nodiscard]] static const EntityDescriptor &entityDescriptor();

    // The plain setter of `mastery` stores any value; writers clamp before they assign.
    TINDREL_TOPIC_FIELDS(TINDREL_RECORD_ACCESSORS)

private:
    void willInsert(Date now) override;
    TindrelTopic() = default;
    bool m_stampsCreatedDate = false;
};
