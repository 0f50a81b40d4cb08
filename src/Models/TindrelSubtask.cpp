#include "Models/TindrelSubtask.h"

#include "Models/StoreFields.h"
#include "Models/TindrelTask.h"

#include <algorithm>
#include <utility>

TindrelSubtask::TindrelSubtask(const Init &init)
{
    m_values.id = init.id;
    m_values.title = init.title;
    m_values.isCompleted = init.isCompleted;
    m_values.sortOrder = init.sortOrder;
    m_values.targetDate = init.targetDate;
    m_values.estimatedMinutes = std::max<qint64>(init.estimatedMinutes, 0);
    m_values.createdDate = init.createdDate.value_or(now());
    m_stampsCreatedDate = !init.createdDate;
    setTask(init.task);
}

TindrelSubtask::~TindrelSubtask()
{
    if (m_task)
        m_task->m_subtasks.removeOne(this);
}

void TindrelSubtask::setTask(TindrelTask *task)
{
    if (m_task == task)
        return;
    const int field = entityDescriptor().parentIndex();
    willChange(field);
    if (m_task)
        m_task->m_subtasks.removeOne(this);
    m_task = task;
    if (task && (storeState() != State::removed && storeState() != State::gone))
        task->m_subtasks.append(this);
    didChange(field);
}

QList<TindrelSubtask *> TindrelSubtask::inChecklistOrder(QList<TindrelSubtask *> items)
{
    std::stable_sort(items.begin(), items.end(), [](const TindrelSubtask *a, const TindrelSubtask *b) {
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        return a->createdDate() < b->createdDate();
    });
    return items;
}

const EntityDescriptor &TindrelSubtask::entityDescriptor()
{
    using Values = TindrelSubtaskValues;
    static const EntityDescriptor descriptor{
        "TindrelSubtask",
        storeColumnName("TindrelSubtask"),
        TINDREL_RECORD_FIELD_DESCRIPTORS(TINDREL_SUBTASK_FIELDS),
        [] { return std::unique_ptr<PersistentModel>(new TindrelSubtask); },
        ParentDescriptor{
            "task",
            storeColumnName("task"),
            &TindrelTask::entityDescriptor,
            [](const PersistentModel &child) -> PersistentModel * { return static_cast<const TindrelSubtask &>(child).m_task; },
            [](PersistentModel &child, PersistentModel *parent) {
                static_cast<TindrelSubtask &>(child).m_task = static_cast<TindrelTask *>(parent);
            },
            [](PersistentModel &parent, PersistentModel &child) {
                auto &list = static_cast<TindrelTask &>(parent).m_subtasks;
                auto *item = static_cast<TindrelSubtask *>(&child);
                if (!list.contains(item))
                    list.append(item);
            },
            [](PersistentModel &parent, PersistentModel &child) {
                static_cast<TindrelTask &>(parent).m_subtasks.removeOne(static_cast<TindrelSubtask *>(&child));
            },
            [](const PersistentModel &parent) {
                const auto &list = static_cast<const TindrelTask &>(parent).m_subtasks;
                return QList<PersistentModel *>(list.cbegin(), list.cend());
            },
        }};
    return descriptor;
}

void TindrelSubtask::willInsert(Date now)
{
    if (std::exchange(m_stampsCreatedDate, false))
        m_values.createdDate = now;
}
