#pragma once

#include "Models/PersistentModel.h"
#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class TindrelTask;

#define TINDREL_SUBTASK_FIELDS(X)                                                                    \
    X(id, setId, QUuid, {}, FieldJson::required)                                                     \
    X(title, setTitle, QString, {}, FieldJson::required)                                             \
    X(isCompleted, setIsCompleted, bool, false, FieldJson::required)                                 \
    X(sortOrder, setSortOrder, qint64, 0, FieldJson::required)                                       \
    X(targetDate, setTargetDate, std::optional<Date>, std::nullopt, FieldJson::optional)             \
    X(estimatedMinutes, setEstimatedMinutes, qint64, 0, FieldJson::required)                         \
    X(createdDate, setCreatedDate, Date, {}, FieldJson::required)

TINDREL_DECLARE_RECORD_VALUES(TindrelSubtask, TINDREL_SUBTASK_FIELDS)

/** One checklist item of a task; deleted with its task. */
class TindrelSubtask final : public Record<TindrelSubtask, TindrelSubtaskValues>
{
public:
    using Fields = TindrelSubtaskFields;

    struct Init
    {
        QUuid id = QUuid::createUuid();
        QString title = {};
        bool isCompleted = false;
        /** Position in the checklist, 0 first. */
        qint64 sortOrder = 0;
        std::optional<Date> targetDate = {};
        /** Negative values are stored as 0. */
        qint64 estimatedMinutes = 0;
        /** Unset: the time on the clock of the context that takes the record in (the wall clock until then). */
        std::optional<Date> createdDate = std::nullopt;
        TindrelTask *task = nullptr;
    };
    explicit TindrelSubtask(const Init &init);
    ~TindrelSubtask() override;

    [[nodiscard]] static const EntityDescriptor &entityDescriptor();

    TINDREL_SUBTASK_FIELDS(TINDREL_RECORD_ACCESSORS)

    [[nodiscard]] TindrelTask *task() const { return m_task; }
    /** Moves the item into the new task's list and out of the old one's. */
    void setTask(TindrelTask *task);

    /** The items by ascending `sortOrder`, equal positions by earlier `createdDate`. */
    [[nodiscard]] static QList<TindrelSubtask *> inChecklistOrder(QList<TindrelSubtask *> items);

private:
    void willInsert(Date now) override;
    friend class TindrelTask;
    TindrelSubtask() = default;
    void clearRelationships() override { m_task = nullptr; }

    TindrelTask *m_task = nullptr;
    bool m_stampsCreatedDate = false;
};
