#include "Models/LiveQueryModel.h"

#include <QtCore/QSet>

LiveQueryModel::LiveQueryModel(ModelContext *context, const EntityDescriptor &entity, ModelContext::Predicate predicate,
                               ModelContext::SortBefore sortBefore, QObject *parent)
    : QAbstractListModel(parent), m_context(context), m_entity(entity), m_predicate(std::move(predicate)),
      m_sortBefore(std::move(sortBefore))
{
    if (!context)
        return;
    m_rows = context->fetchRecords(m_entity, m_predicate, m_sortBefore).valueOr({});
    rebuildIndex();
    connect(context, &ModelContext::objectChanged, this, &LiveQueryModel::onObjectChanged);
    connect(context, &ModelContext::objectsChanged, this, [this](const EntityDescriptor *entity) {
        if (entity == &m_entity)
            m_dirty = true;
    });
    connect(context, &ModelContext::changesPending, this, [this] {
        if (m_dirty)
            refresh();
    });
    connect(context, &ModelContext::didSave, this, &LiveQueryModel::refresh);
    connect(context, &ModelContext::didRollback, this, &LiveQueryModel::refresh);
}

int LiveQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LiveQueryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int field = role - Qt::UserRole - 1;
    if (field < 0 || field >= int(m_entity.fields.size()))
        return {};
    return m_rows.at(index.row())->fieldValue(field);
}

QHash<int, QByteArray> LiveQueryModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (size_t i = 0; i < m_entity.fields.size(); ++i)
        names.insert(roleForField(int(i)), m_entity.fields[i].name);
    return names;
}

void LiveQueryModel::onObjectChanged(PersistentModel *record, int field)
{
    if (&record->entity() != &m_entity)
        return;
    m_dirty = true; // the write may change membership or order
    const auto found = m_rowOf.constFind(record);
    if (found == m_rowOf.constEnd() || field >= int(m_entity.fields.size()))
        return;
    const QModelIndex changed = index(found.value());
    Q_EMIT dataChanged(changed, changed, {roleForField(field)});
}

void LiveQueryModel::rebuildIndex()
{
    m_rowOf.clear();
    m_rowOf.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        m_rowOf.insert(m_rows.at(i), i);
}

void LiveQueryModel::refresh()
{
    m_dirty = false;
    if (!m_context)
        return;
    // A failed read (logged by the context) keeps the rows that were last read whole.
    const StoreResult<QList<PersistentModel *>> fetched = m_context->fetchRecords(m_entity, m_predicate, m_sortBefore);
    if (!fetched)
        return;
    const QList<PersistentModel *> &next = *fetched;
    if (next == m_rows)
        return;
    const int oldCount = int(m_rows.size());
    const QSet<PersistentModel *> wanted(next.cbegin(), next.cend());

    // Rows that left, in contiguous runs from the bottom so earlier rows keep their numbers.
    for (int row = int(m_rows.size()) - 1; row >= 0;) {
        if (wanted.contains(m_rows.at(row))) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !wanted.contains(m_rows.at(first - 1)))
            --first;
        beginRemoveRows({}, first, row);
        m_rows.remove(first, row - first + 1);
        endRemoveRows();
        row = first - 1;
    }
    rebuildIndex();

    // Then walk the wanted order: each row is either in place, moved up from below, or new.
    // Past a few hundred steps (a first load, a re-sort of everything) one reset is cheaper.
    int steps = 0;
    for (int target = 0; target < next.size(); ++target) {
        PersistentModel *record = next.at(target);
        if (target < m_rows.size() && m_rows.at(target) == record)
            continue;
        if (++steps > 256) {
            beginResetModel();
            m_rows = next;
            rebuildIndex();
            endResetModel();
            break;
        }
        const auto found = m_rowOf.constFind(record);
        if (found != m_rowOf.constEnd()) {
            const int from = found.value();
            beginMoveRows({}, from, from, {}, target);
            m_rows.move(from, target);
            endMoveRows();
        } else {
            beginInsertRows({}, target, target);
            m_rows.insert(target, record);
            endInsertRows();
        }
        // Only rows from target onward shifted.
        for (int i = target; i < m_rows.size(); ++i)
            m_rowOf.insert(m_rows.at(i), i);
    }
    if (int(m_rows.size()) != oldCount)
        Q_EMIT countChanged();
}

void LiveQueryModel::setQuery(ModelContext::Predicate predicate, ModelContext::SortBefore sortBefore)
{
    beginResetModel();
    m_predicate = std::move(predicate);
    m_sortBefore = std::move(sortBefore);
    m_rows = m_context ? m_context->fetchRecords(m_entity, m_predicate, m_sortBefore).valueOr({}) : QList<PersistentModel *>();
    rebuildIndex();
    endResetModel();
    Q_EMIT countChanged();
}
