#pragma once

#include "Models/PersistentModel.h"
#include "Models/StoreError.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class Clock;

/**
 * The main-thread working context of the store: one object per stored row (an identity map),
 * inserts, deletes and field changes tracked until `save()` writes them in one transaction or
 * `rollback()` undoes them. It owns every record it has handed out. A record that leaves for good
 * (its row deleted by a save, merged into the record with its id, or taken out by a rollback) is
 * freed on the next event-loop turn; live records last as long as the context.
 */
class ModelContext : public QObject
{
    Q_OBJECT

public:
    using Predicate = std::function<bool(const PersistentModel &)>;
    using SortBefore = std::function<bool(const PersistentModel &, const PersistentModel &)>;
    /**
     * A condition on a record type's stored columns ("?" for each value, every value bound), so a
     * query of a few records reads those rows only while the type is not loaded whole. It must hold
     * for every stored row the query's predicate accepts; the predicate still decides, on the
     * values in memory.
     */
    struct StoreFilter
    {
        QByteArray condition;
        QVariantList values;
    };

    /**
     * A context over an open connection whose schema holds the given record types. Its records
     * take the current time from `clock` (the wall clock when none is given).
     */
    ModelContext(sqlite3 *db, const QString &path, const QList<const EntityDescriptor *> &entities,
                 std::shared_ptr<Clock> clock = {}, QObject *parent = nullptr);
    ~ModelContext() override;

    /**
     * Takes a new record into the context and returns the object the context now holds for it.
     * `id` is unique per type: when a record with the same id exists, the new values replace its
     * values (and the new record's children move to it) and that existing object is returned.
     * A record's children are not inserted with it; insert each record you make.
     */
    template <typename T>
    T *insert(std::unique_ptr<T> record)
    {
        return static_cast<T *>(insertRecord(std::unique_ptr<PersistentModel>(std::move(record))));
    }
    PersistentModel *insertRecord(std::unique_ptr<PersistentModel> record);

    /** Marks a record for deletion at the next save; a task takes its subtasks and links with it. */
    void remove(PersistentModel *record);
    /** The same for many records: their children are loaded in one query per child type, not one per record. */
    template <typename T>
    void remove(const QList<T *> &records)
    {
        removeRecords(QList<PersistentModel *>(records.cbegin(), records.cend()));
    }
    void removeRecords(const QList<PersistentModel *> &records);

    /**
     * Holds back the per-record change signals while it lives (nested guards count as one) and
     * then tells each record type that changed once, through `objectsChanged`. For bulk writes:
     * an import, a sync, a restore.
     */
    class Batch
    {
    public:
        explicit Batch(ModelContext &context) : m_context(&context) { ++context.m_batchDepth; }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        ~Batch() { m_context->endBatch(); }

    private:
        ModelContext *m_context;
    };
    [[nodiscard]] bool isBatching() const { return m_batchDepth > 0; }
    /** The records the context holds in memory, live or waiting to be freed. */
    [[nodiscard]] qsizetype heldRecordCount() const { return qsizetype(m_owned.size()); }

    /**
     * The records of a type that pass the predicate (all when empty), stably sorted (key order when
     * empty). A row that cannot be read (a damaged file) fails the whole fetch: a shorter list would
     * pass for the truth and be saved, exported or backed up as such. A `filter` (true for every
     * stored row the predicate accepts) spares building the other rows while the type is not loaded.
     */
    template <typename T>
    StoreResult<QList<T *>> fetch(const std::function<bool(const T &)> &predicate = {},
                                  const std::function<bool(const T &, const T &)> &sortBefore = {},
                                  const StoreFilter *filter = nullptr)
    {
        StoreResult<QList<PersistentModel *>> records = fetchRecords(
            T::entityDescriptor(),
            predicate ? Predicate([&predicate](const PersistentModel &r) { return predicate(static_cast<const T &>(r)); })
                      : Predicate(),
            sortBefore ? SortBefore([&sortBefore](const PersistentModel &a, const PersistentModel &b) {
                return sortBefore(static_cast<const T &>(a), static_cast<const T &>(b));
            })
                       : SortBefore(),
            filter);
        if (!records)
            return Failure{records.error()};
        QList<T *> result;
        result.reserve(records->size());
        for (PersistentModel *record : std::as_const(*records))
            result.append(static_cast<T *>(record));
        return result;
    }
    template <typename T>
    [[nodiscard]] StoreResult<qsizetype> fetchCount(const std::function<bool(const T &)> &predicate = {})
    {
        StoreResult<QList<T *>> records = fetch<T>(predicate);
        if (!records)
            return Failure{records.error()};
        return records->size();
    }
    /** The live record of a type with that id, or null. */
    template <typename T>
    [[nodiscard]] T *record(const QUuid &id)
    {
        return static_cast<T *>(recordWithId(T::entityDescriptor(), id));
    }

    [[nodiscard]] StoreResult<QList<PersistentModel *>> fetchRecords(const EntityDescriptor &entity,
                                                                     const Predicate &predicate = {},
                                                                     const SortBefore &sortBefore = {},
                                                                     const StoreFilter *filter = nullptr);
    /** Whether every stored record of the type is in memory already. */
    [[nodiscard]] bool isFullyLoaded(const EntityDescriptor &entity) const;
    /**
     * The stored rows of a type that `tail` selects ("WHERE … ORDER BY … LIMIT ?", values bound),
     * in that order, as records: a row already in memory gives its record as it is there, unsaved
     * values included. Records deleted in memory are left out.
     */
    [[nodiscard]] StoreResult<QList<PersistentModel *>> fetchStored(const EntityDescriptor &entity,
                                                                    const QByteArray &tail,
                                                                    const QVariantList &values = {});
    /**
     * Hands each row of one read-only query of the store to `row` as SQLite holds it (for reads of
     * many rows without a value object per column); every value bound.
     */
    StoreResult<void> walkRows(const QByteArray &sql, const QVariantList &values,
                               const std::function<void(sqlite3_stmt *)> &row);
    /** The rows of one read-only query of the store, every value bound: the stored values, not unsaved ones. */
    [[nodiscard]] StoreResult<QList<QVariantList>> readRows(const QByteArray &sql, const QVariantList &values = {});
    [[nodiscard]] PersistentModel *recordWithId(const EntityDescriptor &entity, const QUuid &id);

    [[nodiscard]] bool hasChanges() const;
    /**
     * Writes every unsaved change in one transaction. On failure the file is left as it was, the
     * unsaved changes stay in the context (so the caller can roll back) and the error is returned.
     */
    StoreResult<void> save();
    /** Undoes every unsaved change: inserted records leave, deleted ones come back, fields return. */
    void rollback();

    [[nodiscard]] QString storePath() const { return m_path; }
    [[nodiscard]] Clock &clock() const { return *m_clock; }

    /**
     * Loads the stored children of a parent record once, so its lists are complete. Past a few
     * parents, a child type is loaded whole in one query instead of one query per parent.
     */
    void faultChildren(const PersistentModel &parent);

    /** How many row queries the context has sent to its store: what a bulk read's cost is checked by. */
    [[nodiscard]] quint64 readQueryCount() const { return m_readQueries; }

Q_SIGNALS:
    /** A field of a record was written (field is the parent-reference index for a re-parenting). */
    void objectChanged(PersistentModel *record, int field);
    /** A record was inserted or marked for deletion. */
    void membershipChanged(PersistentModel *record);
    /** Records of the type changed in ways not told one by one: the end of a batch. */
    void objectsChanged(const EntityDescriptor *entity);
    /** Once per event-loop turn after any of the changes above. */
    void changesPending();
    void didSave();
    void didRollback();

private:
    friend class PersistentModel;
    struct EntityState;
    struct Snapshot
    {
        std::shared_ptr<void> values;
        PersistentModel *parent = nullptr;
    };

    EntityState &state(const EntityDescriptor &entity);
    StoreResult<void> ensureAllLoaded(EntityState &e);
    PersistentModel *recordWithKey(EntityState &e, qint64 key);
    PersistentModel *materialize(EntityState &e, void *statement);
    PersistentModel *findLive(EntityState &e, const QUuid &id);
    void buildIdIndex(EntityState &e);
    void recordWillChange(PersistentModel &record, int field);
    void recordDidChange(PersistentModel &record, int field);
    void scheduleChangesPending();
    void reparent(PersistentModel &child, PersistentModel *from, PersistentModel *to);
    void replaceValues(PersistentModel &existing, PersistentModel &incoming);
    StoreResult<void> writeChanges(QList<PersistentModel *> &assignedKeys);
    void endBatch();
    void touched(const EntityDescriptor &entity);
    /** Frees, on the next event-loop turn, records that left the context for good (deleted, merged, rolled back). */
    void release(PersistentModel *record);
    void freeReleased();
    StoreError databaseError(const QString &action) const;

    quint64 m_readQueries = 0;
    sqlite3 *m_db;
    QString m_path;
    std::shared_ptr<Clock> m_clock;
    QList<const EntityDescriptor *> m_entityList;
    std::vector<std::unique_ptr<EntityState>> m_states;
    QHash<const EntityDescriptor *, EntityState *> m_stateOf;
    QHash<const PersistentModel *, Snapshot> m_snapshots;
    QSet<const PersistentModel *> m_faultedParents;
    std::vector<std::unique_ptr<PersistentModel>> m_owned;
    bool m_changesPendingScheduled = false;
    int m_batchDepth = 0;
    QSet<const EntityDescriptor *> m_batchTouched;
    QSet<PersistentModel *> m_released;
    bool m_freeScheduled = false;
};
