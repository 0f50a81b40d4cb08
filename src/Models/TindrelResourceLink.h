#pragma once

#include "Models/PersistentModel.h"
#include "Platform/Date.h"

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <optional>

class TindrelTask;

#define TINDREL_RESOURCE_LINK_FIELDS(X)                                                              \
    X(id, setId, QUuid, {}, FieldJson::required)                                                     \
    X(title, setTitle, QString, {}, FieldJson::required)                                             \
    X(urlString, setUrlString, QString, {}, FieldJson::required)                                     \
    X(createdDate, setCreatedDate, Date, {}, FieldJson::required)

TINDREL_DECLARE_RECORD_VALUES(TindrelResourceLink, TINDREL_RESOURCE_LINK_FIELDS)

/** One web link attached to a task; deleted with its task. */
class TindrelResourceLink final : public Record<TindrelResourceLink, TindrelResourceLinkValues>
{
public:
    using Fields = TindrelResourceLinkFields;

    struct Init
    {
        QUuid id = QUuid::createUuid();
        QString title = {};
        /** Stored unchanged: neither trimmed nor validated. */
        QString urlString = {};
        /** Unset: the time on the clock of the context that takes the record in (the wall clock until then). */
        std::optional<Date> createdDate = std::nullopt;
        TindrelTask *task = nullptr;
    };
    explicit TindrelResourceLink(const Init &init);
    ~TindrelResourceLink() override;

    [[nodiscard]] static const EntityDescriptor &entityDescriptor();

    TINDREL_RESOURCE_LINK_FIELDS(TINDREL_RECORD_ACCESSORS)

    /** The address parsed from `urlString`; absent when it is empty or does not parse. */
    [[nodiscard]] std::optional<QUrl> url() const;

    [[nodiscard]] TindrelTask *task() const { return m_task; }
    void setTask(TindrelTask *task);

private:
    void willInsert(Date now) override;
    friend class TindrelTask;
    TindrelResourceLink() = default;
    void clearRelationships() override { m_task = nullptr; }

    TindrelTask *m_task = nullptr;
    bool m_stampsCreatedDate = false;
};
