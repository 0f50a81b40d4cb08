#pragma once

#include "Models/ModelContext.h"
#include "Models/PersistentModel.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <functional>
#include <optional>

/**
 * A live query: the records of one type that pass a predicate, in a sort order, as a list model.
 * Each stored field is a role named after the field (`Qt::UserRole + 1` + field index). Written
 * fields of listed records change their rows at once; membership and order follow after a save,
 * a rollback, or once per event-loop turn after inserts, deletes and writes: each changed record
 * is tested against the predicate again and moved, inserted or removed in order. The query runs
 * again whole only after a batch, a rollback, or many changes at once. With a store filter, the
 * query reads only the rows the filter selects while the type is not loaded whole.
 */
class LiveQueryModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    LiveQueryModel(ModelContext *context, const EntityDescriptor &entity, ModelContext::Predicate predicate = {},
                   ModelContext::SortBefore sortBefore = {}, QObject *parent = nullptr,
                   std::optional<ModelContext::StoreFilter> filter = std::nullopt);

    /** A live query of record type T with typed predicate and order. */
    template <typename T>
    [[nodiscard]] static LiveQueryModel *create(ModelContext *context, std::function<bool(const T &)> predicate = {},
                                                std::function<bool(const T &, const T &)> sortBefore = {},
                                                QObject *parent = nullptr,
                                                std::optional<ModelContext::StoreFilter> filter = std::nullopt)
    {
        ModelContext::Predicate p;
        if (predicate)
            p = [predicate](const PersistentModel &r) { return predicate(static_cast<const T &>(r)); };
        ModelContext::SortBefore s;
        if (sortBefore)
            s = [sortBefore](const PersistentModel &a, const PersistentModel &b) {
                return sortBefore(static_cast<const T &>(a), static_cast<const T &>(b));
            };
        return new LiveQueryModel(context, T::entityDescriptor(), std::move(p), std::move(s), parent, std::move(filter));
    }

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] PersistentModel *recordAt(int row) const { return m_rows.value(row); }
    template <typename T>
    [[nodiscard]] QList<T *> records() const
    {
        QList<T *> result;
        for (PersistentModel *record : m_rows)
            result.append(static_cast<T *>(record));
        return result;
    }
    [[nodiscard]] static int roleForField(int field) { return Qt::UserRole + 1 + field; }
    /**
     * The row of a listed record, -1 for one the query does not list; already current when an
     * insertion or a move is told, so lists kept in query order can place by it.
     */
    [[nodiscard]] int rowOf(const PersistentModel *record) const { return m_rowOf.value(record, -1); }

    /** Re-runs the query now and moves, inserts and removes rows to match. */
    void refresh();
    /** Replaces the query (a reset, as the query itself changed). */
    void setQuery(ModelContext::Predicate predicate, ModelContext::SortBefore sortBefore);

Q_SIGNALS:
    void countChanged();

private:
    void onObjectChanged(PersistentModel *record, int field);
    void rebuildIndex();
    void reindexFrom(int row);
    void applyPending();
    void place(PersistentModel *record);
    [[nodiscard]] bool before(const PersistentModel *a, const PersistentModel *b) const;
    [[nodiscard]] bool wants(const PersistentModel *record) const;
    [[nodiscard]] StoreResult<QList<PersistentModel *>> fetch() const;

    QPointer<ModelContext> m_context;
    const EntityDescriptor &m_entity;
    ModelContext::Predicate m_predicate;
    ModelContext::SortBefore m_sortBefore;
    std::optional<ModelContext::StoreFilter> m_filter;
    QList<PersistentModel *> m_rows;
    QHash<const PersistentModel *, int> m_rowOf;
    QSet<PersistentModel *> m_pending;
    bool m_stale = false;
    bool m_valuesStale = false;
};
