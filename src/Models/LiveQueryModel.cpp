#include "Models/LiveQueryModel.h"

#include <QtCore/QSet>

#include <algorithm>
#include <limits>
#include <utility>

LiveQueryModel::LiveQueryModel(ModelContext *context, const EntityDescriptor &entity, ModelContext::Predicate predicate,
                               ModelContext::SortBefore sortBefore, QObject *parent,
                               std::optional<ModelContext::StoreFilter> filter)
    : QAbstractListModel(parent), m_context(context), m_entity(entity), m_predicate(std::move(predicate)),
      m_sortBefore(std::move(sortBefore)), m_filter(std::move(filter))
{
    if (!context)
        return;
    m_rows = fetch().valueOr({});
    rebuildIndex();
    connect(context, &ModelContext::objectChanged, this, &LiveQueryModel::onObjectChanged);
    connect(context, &ModelContext::membershipChanged, this, [this](PersistentModel *record) {
        if (&record->entity() == &m_entity)
            m_pending.insert(record);
    });
    connect(context, &ModelContext::objectsChanged, this, [this](const EntityDescriptor *entity) {
        if (entity == &m_entity) {
            // At once: records the batch deleted are freed on the next event-loop turn.
            m_stale = true;
            m_valuesStale = true; // a batch held back the field signals too
            applyPending();
        }
    });
    connect(context, &ModelContext::changesPending, this, &LiveQueryModel::applyPending);
    connect(context, &ModelContext::didSave, this, &LiveQueryModel::applyPending);
    // A rollback detaches and restores records without telling each; the query runs again.
    connect(context, &ModelContext::didRollback, this, [this] {
        m_stale = true;
        applyPending();
    });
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
    m_pending.insert(record); // the write may change membership or order
    const auto found = m_rowOf.constFind(record);
    if (found == m_rowOf.constEnd() || field >= int(m_entity.fields.size()))
        return;
    const QModelIndex changed = index(found.value());
    Q_EMIT dataChanged(changed, changed, {roleForField(field)});
}

bool LiveQueryModel::before(const PersistentModel *a, const PersistentModel *b) const
{
    // The order of a fetch: the sort, then key order, records not saved yet last in insertion order.
    if (m_sortBefore) {
        if (m_sortBefore(*a, *b))
            return true;
        if (m_sortBefore(*b, *a))
            return false;
    }
    const auto key = [](const PersistentModel *r) {
        return r->primaryKey() > 0 ? r->primaryKey() : std::numeric_limits<qint64>::max();
    };
    return key(a) < key(b);
}

StoreResult<QList<PersistentModel *>> LiveQueryModel::fetch() const
{
    return m_context->fetchRecords(m_entity, m_predicate, m_sortBefore, m_filter ? &*m_filter : nullptr);
}

bool LiveQueryModel::wants(const PersistentModel *record) const
{
    const auto state = record->storeState();
    if (state != PersistentModel::State::stored && state != PersistentModel::State::inserted)
        return false;
    return record->modelContext() == m_context && (!m_predicate || m_predicate(*record));
}

void LiveQueryModel::reindexFrom(int row)
{
    for (int i = row; i < m_rows.size(); ++i)
        m_rowOf.insert(m_rows.at(i), i);
}

void LiveQueryModel::applyPending()
{
    if (!m_context)
        return;
    // Many changed records at once (a bulk write): one run of the query is cheaper than each in turn.
    if (m_stale || m_pending.size() > 64) {
        const bool valuesStale = std::exchange(m_valuesStale, false);
        m_stale = false;
        m_pending.clear();
        refresh();
        if (valuesStale && !m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
        return;
    }
    if (m_pending.isEmpty())
        return;
    const int oldCount = int(m_rows.size());
    const QSet<PersistentModel *> pending = std::exchange(m_pending, {});
    for (PersistentModel *record : pending)
        place(record);
    if (int(m_rows.size()) != oldCount)
        Q_EMIT countChanged();
}

void LiveQueryModel::place(PersistentModel *record)
{
    const auto found = m_rowOf.constFind(record);
    const int row = found == m_rowOf.constEnd() ? -1 : found.value();
    if (!wants(record)) {
        if (row < 0)
            return;
        beginRemoveRows({}, row, row);
        m_rows.remove(row);
        m_rowOf.remove(record);
        reindexFrom(row);
        endRemoveRows();
        return;
    }
    const auto lessThan = [this](const PersistentModel *a, const PersistentModel *b) { return before(a, b); };
    if (row < 0) {
        const int target = int(std::upper_bound(m_rows.cbegin(), m_rows.cend(), record, lessThan) - m_rows.cbegin());
        beginInsertRows({}, target, target);
        m_rows.insert(target, record);
        reindexFrom(target);
        endInsertRows();
        return;
    }
    const bool inPlace = (row == 0 || !before(record, m_rows.at(row - 1)))
        && (row == m_rows.size() - 1 || !before(m_rows.at(row + 1), record));
    if (inPlace)
        return;
    // The position among the other rows, as if it were taken out first.
    int target;
    if (row > 0 && before(record, m_rows.at(row - 1)))
        target = int(std::upper_bound(m_rows.cbegin(), m_rows.cbegin() + row, record, lessThan) - m_rows.cbegin());
    else
        target = int(std::upper_bound(m_rows.cbegin() + row + 1, m_rows.cend(), record, lessThan) - m_rows.cbegin()) - 1;
    if (target == row)
        return;
    beginMoveRows({}, row, row, {}, target > row ? target + 1 : target);
    m_rows.move(row, target);
    reindexFrom(std::min(row, target));
    endMoveRows();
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
    if (!m_context)
        return;
    // A failed read (logged by the context) keeps the rows that were last read whole.
    const StoreResult<QList<PersistentModel *>> fetched = fetch();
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
        // Only rows from target onward shift; rowOf is current by the time a row signal is told.
        const auto found = m_rowOf.constFind(record);
        if (found != m_rowOf.constEnd()) {
            const int from = found.value();
            beginMoveRows({}, from, from, {}, target);
            m_rows.move(from, target);
            reindexFrom(target);
            endMoveRows();
        } else {
            beginInsertRows({}, target, target);
            m_rows.insert(target, record);
            reindexFrom(target);
            endInsertRows();
        }
    }
    if (int(m_rows.size()) != oldCount)
        Q_EMIT countChanged();
}

void LiveQueryModel::setQuery(ModelContext::Predicate predicate, ModelContext::SortBefore sortBefore)
{
    beginResetModel();
    m_pending.clear();
    m_stale = false;
    m_predicate = std::move(predicate);
    m_sortBefore = std::move(sortBefore);
    m_filter.reset(); // it was written for the old predicate
    m_rows = m_context ? fetch().valueOr({}) : QList<PersistentModel *>();
    rebuildIndex();
    endResetModel();
    Q_EMIT countChanged();
}

#include "moc_LiveQueryModel.cpp"
