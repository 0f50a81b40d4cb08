#include "Models/ModelContext.h"

#include "Models/SharedColumnTexts.h"

#include "Models/SqliteStatement.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaObject>

#include <algorithm>
#include <utility>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcStore, "tindrel.models.store")

namespace {

/** Past this many parents, their children are read in one query per child type. */
constexpr int bulkChildThreshold = 16;

/**
 * A statement prepared at its first use. A context has six for each record type and most runs use
 * few of them (opening the store and reading its tasks needs one), while preparing them all took
 * a noticeable share of opening a small store.
 */
class LazyStatement
{
public:
    LazyStatement() = default;
    LazyStatement(sqlite3 *db, QByteArray sql) : m_db(db), m_sql(std::move(sql)) {}

    [[nodiscard]] SqliteStatement &get()
    {
        if (!m_prepared) {
            m_statement = SqliteStatement(m_db, m_sql);
            m_prepared = true;
        }
        return m_statement;
    }
    /** After a failed save: a statement never prepared holds no state. */
    void resetIfPrepared()
    {
        if (m_prepared && m_statement.isValid())
            m_statement.reset();
    }

private:
    sqlite3 *m_db = nullptr;
    QByteArray m_sql;
    SqliteStatement m_statement;
    bool m_prepared = false;
};

} // namespace

struct ModelContext::EntityState
{
    const EntityDescriptor *entity = nullptr;
    EntityState *parent = nullptr;
    QList<EntityState *> children;

    QHash<qint64, PersistentModel *> rows;
    /** Every record materialised from a row, in load order; may hold deleted ones. */
    std::vector<PersistentModel *> loaded;
    bool loadedInKeyOrder = true;
    bool allLoaded = false;
    /** Parents whose children of this type were queried one parent at a time. */
    int parentQueries = 0;
    QList<PersistentModel *> inserted;
    QList<PersistentModel *> removed;
    QList<PersistentModel *> changed;
    QHash<QUuid, PersistentModel *> byId;
    bool byIdBuilt = false;

    QByteArray columns; // the field columns, comma-separated
    QByteArray selectHead; // "SELECT Z_PK,[parent,]columns FROM table": how every read of rows starts
    LazyStatement selectAll, selectByKey, selectChildren, selectKeyById, insert, remove;
    std::unordered_map<quint64, SqliteStatement> updates;

    [[nodiscard]] int firstFieldColumn() const { return entity->parent ? 2 : 1; }
};

namespace {

bool isLive(const PersistentModel *record)
{
    const auto s = record->storeState();
    return s == PersistentModel::State::stored || s == PersistentModel::State::inserted;
}

} // namespace

PersistentModel::~PersistentModel() = default;

void PersistentModel::readRow(sqlite3_stmt *statement, int firstColumn)
{
    void *values = valuesData();
    const std::vector<FieldDescriptor> &fields = entity().fields;
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i].read(values, statement, firstColumn + int(i));
}

Date PersistentModel::now() const
{
    // A record not in any context yet has no clock to ask; it reads the wall clock.
    return m_context ? m_context->clock().now() : Date::now();
}

void PersistentModel::willChange(int field)
{
    if (m_context)
        m_context->recordWillChange(*this, field);
}

void PersistentModel::didChange(int field)
{
    m_dirty |= quint64(1) << field;
    if (m_context)
        m_context->recordDidChange(*this, field);
}

ModelContext::ModelContext(sqlite3 *db, const QString &path, const QList<const EntityDescriptor *> &entities,
                           std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent), m_db(db), m_path(path), m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      m_entityList(entities)
{
    for (const EntityDescriptor *entity : entities) {
        auto e = std::make_unique<EntityState>();
        e->entity = entity;
        m_stateOf.insert(entity, e.get());
        m_states.push_back(std::move(e));
    }
    for (auto &e : m_states) {
        const EntityDescriptor &entity = *e->entity;
        QByteArrayList columns;
        for (const FieldDescriptor &field : entity.fields)
            columns.append(sqlName(field.column));
        e->columns = columns.join(',');
        const QByteArray table = sqlName(entity.table);
        QByteArray head = "SELECT Z_PK,";
        if (entity.parent) {
            head += sqlName(entity.parent->column) + ',';
            EntityState *parentState = m_stateOf.value(&entity.parent->target());
            e->parent = parentState;
            if (parentState)
                parentState->children.append(e.get());
        }
        head += e->columns + " FROM " + table;
        e->selectHead = head;
        e->selectAll = LazyStatement(db, head);
        e->selectByKey = LazyStatement(db, head + " WHERE Z_PK=?");
        if (entity.parent)
            e->selectChildren = LazyStatement(db, head + " WHERE " + sqlName(entity.parent->column) + "=?");
        e->selectKeyById = LazyStatement(db, "SELECT Z_PK FROM " + table + " WHERE ZID=?");
        QByteArray placeholders = QByteArray("?,").repeated(entity.fields.size());
        QByteArray insertColumns = e->columns;
        if (entity.parent) {
            insertColumns += ',' + sqlName(entity.parent->column);
            placeholders += "?,";
        }
        placeholders.chop(1);
        e->insert = LazyStatement(db, "INSERT INTO " + table + " (" + insertColumns + ") VALUES (" + placeholders + ")");
        e->remove = LazyStatement(db, "DELETE FROM " + table + " WHERE Z_PK=?");
    }
}

ModelContext::~ModelContext()
{
    // Records point at each other; cut every link before any of them goes.
    for (auto &record : m_owned) {
        record->clearRelationships();
        record->m_context = nullptr;
    }
    m_owned.clear();
}

ModelContext::EntityState &ModelContext::state(const EntityDescriptor &entity)
{
    EntityState *e = m_stateOf.value(&entity);
    Q_ASSERT_X(e, "ModelContext", "record type not in the schema");
    return *e;
}

StoreError ModelContext::databaseError(const QString &action) const
{
    return {StoreError::Code::database,
            QStringLiteral("Could not %1 “%2”: %3").arg(action, m_path, sqliteMessage(m_db))};
}

PersistentModel *ModelContext::materialize(EntityState &e, void *statementHandle)
{
    auto *statement = static_cast<sqlite3_stmt *>(statementHandle);
    const qint64 key = sqlite3_column_int64(statement, 0);
    if (PersistentModel *existing = e.rows.value(key))
        return existing; // unsaved values in memory win over the row
    std::unique_ptr<PersistentModel> owned = e.entity->create();
    PersistentModel *record = owned.get();
    record->m_context = this;
    record->m_primaryKey = key;
    record->m_state = PersistentModel::State::stored;
    record->readRow(statement, e.firstFieldColumn());
    m_owned.push_back(std::move(owned));
    if (!e.loaded.empty() && e.loaded.back()->m_primaryKey > key)
        e.loadedInKeyOrder = false;
    e.loaded.push_back(record);
    e.rows.insert(key, record);
    if (e.byIdBuilt)
        e.byId.insert(record->recordId(), record);
    if (e.parent && sqlite3_column_type(statement, 1) != SQLITE_NULL) {
        // Another statement of the same connection may run while this one is stepping.
        if (PersistentModel *parentRecord = recordWithKey(*e.parent, sqlite3_column_int64(statement, 1))) {
            e.entity->parent->set(*record, parentRecord);
            if (isLive(parentRecord))
                e.entity->parent->addToList(*parentRecord, *record);
        }
    }
    return record;
}


StoreResult<void> ModelContext::ensureAllLoaded(EntityState &e)
{
    if (e.allLoaded)
        return {};
    if (e.parent) {
        if (StoreResult<void> parents = ensureAllLoaded(*e.parent); !parents)
            return parents;
    }
    SqliteStatement &statement = e.selectAll.get();
    if (!statement.isValid())
        return Failure{databaseError(QStringLiteral("read"))};
    statement.reset();
    ++m_readQueries;
    e.rows.reserve(e.rows.size() + 1024);
    int result;
    {
        SharedColumnTexts shared;
        while ((result = statement.step()) == SQLITE_ROW)
            materialize(e, statement.get());
    }
    if (result != SQLITE_DONE) {
        StoreError error = databaseError(QStringLiteral("read"));
        statement.reset();
        logFailure(lcStore(), QStringLiteral("read the store"), error.description());
        return Failure{std::move(error)};
    }
    statement.reset();
    e.allLoaded = true;
    return {};
}

PersistentModel *ModelContext::recordWithKey(EntityState &e, qint64 key)
{
    if (PersistentModel *existing = e.rows.value(key))
        return existing;
    SqliteStatement &statement = e.selectByKey.get();
    if (!statement.isValid())
        return nullptr;
    statement.reset();
    ++m_readQueries;
    sqlite3_bind_int64(statement.get(), 1, key);
    PersistentModel *record = statement.step() == SQLITE_ROW ? materialize(e, statement.get()) : nullptr;
    statement.reset();
    return record;
}

void ModelContext::faultChildren(const PersistentModel &parent)
{
    if (m_faultedParents.contains(&parent))
        return;
    m_faultedParents.insert(&parent);
    if (parent.m_context != this || parent.m_primaryKey == 0)
        return;
    EntityState &e = state(parent.entity());
    for (EntityState *child : std::as_const(e.children)) {
        if (child->allLoaded)
            continue;
        // A walk over many parents (a backup, an export) would otherwise cost a query per parent.
        if (++child->parentQueries > bulkChildThreshold && ensureAllLoaded(*child))
            continue;
        SqliteStatement &statement = child->selectChildren.get();
        statement.reset();
        ++m_readQueries;
        sqlite3_bind_int64(statement.get(), 1, parent.m_primaryKey);
        while (statement.step() == SQLITE_ROW)
            materialize(*child, statement.get());
        statement.reset();
    }
}

namespace {

bool bindValues(sqlite3_stmt *statement, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        const int index = i + 1;
        int result = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr: result = sqlite3_bind_null(statement, index); break;
        case QMetaType::Bool: result = sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt: result = sqlite3_bind_int64(statement, index, value.toLongLong()); break;
        case QMetaType::Double: result = sqlite3_bind_double(statement, index, value.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            result = sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            result = sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (result != SQLITE_OK)
            return false;
    }
    return true;
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default: return {};
    }
}

} // namespace

bool ModelContext::isFullyLoaded(const EntityDescriptor &entity) const
{
    const EntityState *e = m_stateOf.value(&entity);
    return e && e->allLoaded;
}

StoreResult<QList<PersistentModel *>> ModelContext::fetchStored(const EntityDescriptor &entity, const QByteArray &tail,
                                                                const QVariantList &values)
{
    EntityState &e = state(entity);
    if (e.parent) {
        // A child row names its parent: the parent type is read first, as a whole load does.
        if (StoreResult<void> parents = ensureAllLoaded(*e.parent); !parents)
            return Failure{parents.error()};
    }
    QList<PersistentModel *> result;
    SharedColumnTexts shared;
    const StoreResult<void> walked = walkRows(e.selectHead + ' ' + tail, values, [&](sqlite3_stmt *row) {
        PersistentModel *record = materialize(e, row);
        if (record->m_state == PersistentModel::State::stored)
            result.append(record);
    });
    if (!walked)
        return Failure{walked.error()};
    return result;
}

StoreResult<void> ModelContext::walkRows(const QByteArray &sql, const QVariantList &values,
                                        const std::function<void(sqlite3_stmt *)> &row)
{
    SqliteStatement statement(m_db, sql);
    if (!statement.isValid() || !bindValues(statement.get(), values))
        return Failure{databaseError(QStringLiteral("read"))};
    ++m_readQueries;
    int step;
    while ((step = statement.step()) == SQLITE_ROW)
        row(statement.get());
    if (step != SQLITE_DONE) {
        StoreError error = databaseError(QStringLiteral("read"));
        logFailure(lcStore(), QStringLiteral("read the store"), error.description());
        return Failure{std::move(error)};
    }
    return {};
}

StoreResult<QList<QVariantList>> ModelContext::readRows(const QByteArray &sql, const QVariantList &values)
{
    QList<QVariantList> rows;
    const StoreResult<void> walked = walkRows(sql, values, [&rows](sqlite3_stmt *statement) {
        const int columns = sqlite3_column_count(statement);
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(columnValue(statement, c));
        rows.append(std::move(row));
    });
    if (!walked)
        return Failure{walked.error()};
    return rows;
}

StoreResult<QList<PersistentModel *>> ModelContext::fetchRecords(const EntityDescriptor &entity,
                                                                 const Predicate &predicate, const SortBefore &sortBefore,
                                                                 const StoreFilter *filter)
{
    EntityState &e = state(entity);
    if (filter && !e.allLoaded) {
        // The rows the filter selects join the records in memory; a record read before keeps its
        // unsaved values, and one the predicate now accepts is in memory already.
        if (StoreResult<QList<PersistentModel *>> stored = fetchStored(entity, "WHERE " + filter->condition, filter->values);
            !stored)
            return Failure{stored.error()};
    } else if (StoreResult<void> loaded = ensureAllLoaded(e); !loaded) {
        return Failure{loaded.error()};
    }
    if (!e.loadedInKeyOrder) {
        std::sort(e.loaded.begin(), e.loaded.end(),
                  [](const PersistentModel *a, const PersistentModel *b) { return a->m_primaryKey < b->m_primaryKey; });
        e.loadedInKeyOrder = true;
    }
    QList<PersistentModel *> result;
    result.reserve(qsizetype(e.loaded.size()) + e.inserted.size());
    for (PersistentModel *record : e.loaded) {
        if (record->m_state == PersistentModel::State::stored && (!predicate || predicate(*record)))
            result.append(record);
    }
    for (PersistentModel *record : std::as_const(e.inserted)) {
        if (!predicate || predicate(*record))
            result.append(record);
    }
    if (sortBefore)
        std::stable_sort(result.begin(), result.end(),
                         [&sortBefore](const PersistentModel *a, const PersistentModel *b) { return sortBefore(*a, *b); });
    return result;
}

void ModelContext::buildIdIndex(EntityState &e)
{
    if (e.byIdBuilt)
        return;
    e.byId.reserve(e.rows.size() + e.inserted.size());
    for (PersistentModel *record : e.loaded)
        if (isLive(record) || record->m_state == PersistentModel::State::removed)
            e.byId.insert(record->recordId(), record);
    for (PersistentModel *record : std::as_const(e.inserted))
        e.byId.insert(record->recordId(), record);
    e.byIdBuilt = true;
}

PersistentModel *ModelContext::findLive(EntityState &e, const QUuid &id)
{
    buildIdIndex(e);
    PersistentModel *record = e.byId.value(id);
    if (record && record->recordId() == id && isLive(record))
        return record;
    if (e.allLoaded)
        return nullptr;
    SqliteStatement &statement = e.selectKeyById.get();
    statement.reset();
    ++m_readQueries;
    const QByteArray bytes = id.toRfc4122();
    sqlite3_bind_blob(statement.get(), 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    const qint64 key = statement.step() == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : 0;
    statement.reset();
    if (key == 0)
        return nullptr;
    record = recordWithKey(e, key);
    // The row may be loaded already under an id changed in memory; that object is not this id.
    return record && record->recordId() == id && isLive(record) ? record : nullptr;
}

PersistentModel *ModelContext::recordWithId(const EntityDescriptor &entity, const QUuid &id)
{
    return findLive(state(entity), id);
}

PersistentModel *ModelContext::insertRecord(std::unique_ptr<PersistentModel> owned)
{
    if (!owned)
        return nullptr;
    PersistentModel *record = owned.get();
    if (record->m_context || record->m_state != PersistentModel::State::detached) {
        qCWarning(lcStore) << "a record can be inserted once only";
        owned.release(); // still owned by the context that holds it
        return record->m_context == this ? record : nullptr;
    }
    EntityState &e = state(record->entity());
    m_owned.push_back(std::move(owned));
    record->willInsert(m_clock->now());
    if (PersistentModel *existing = findLive(e, record->recordId())) {
        replaceValues(*existing, *record);
        release(record);
        return existing;
    }
    record->m_context = this;
    record->m_state = PersistentModel::State::inserted;
    record->m_dirty = 0;
    e.inserted.append(record);
    if (e.byIdBuilt)
        e.byId.insert(record->recordId(), record);
    if (isBatching())
        touched(*e.entity);
    else
        Q_EMIT membershipChanged(record);
    scheduleChangesPending();
    return record;
}

void ModelContext::replaceValues(PersistentModel &existing, PersistentModel &incoming)
{
    // Only the fields that differ are written and told: a re-import of unchanged records costs no writes.
    const EntityDescriptor &entity = existing.entity();
    for (size_t i = 0; i < entity.fields.size(); ++i) {
        const FieldDescriptor &field = entity.fields[i];
        if (field.equal(existing.valuesData(), incoming.valuesData()))
            continue;
        recordWillChange(existing, int(i));
        field.copy(existing.valuesData(), incoming.valuesData());
        existing.m_dirty |= quint64(1) << i;
        recordDidChange(existing, int(i));
    }
    if (entity.parent) {
        PersistentModel *newParent = entity.parent->get(incoming);
        if (newParent) {
            entity.parent->removeFromList(*newParent, incoming);
            entity.parent->set(incoming, nullptr);
        }
        PersistentModel *oldParent = entity.parent->get(existing);
        if (newParent != oldParent) {
            recordWillChange(existing, entity.parentIndex());
            reparent(existing, oldParent, newParent);
            existing.m_dirty |= quint64(1) << entity.parentIndex();
            recordDidChange(existing, entity.parentIndex());
        }
    }
    // Children the new record brought along now belong to the record that stays.
    EntityState &e = state(entity);
    for (EntityState *childState : std::as_const(e.children)) {
        const ParentDescriptor &link = *childState->entity->parent;
        const int parentIndex = childState->entity->parentIndex();
        for (PersistentModel *child : link.childrenOf(incoming)) {
            if (child->m_context == this)
                recordWillChange(*child, parentIndex);
            reparent(*child, &incoming, &existing);
            child->m_dirty |= quint64(1) << parentIndex;
            if (child->m_context == this)
                recordDidChange(*child, parentIndex);
        }
    }
    incoming.clearRelationships();
    incoming.m_state = PersistentModel::State::gone;
}

void ModelContext::reparent(PersistentModel &child, PersistentModel *from, PersistentModel *to)
{
    const ParentDescriptor &link = *child.entity().parent;
    if (from)
        link.removeFromList(*from, child);
    link.set(child, to);
    if (to && child.m_state != PersistentModel::State::removed && child.m_state != PersistentModel::State::gone)
        link.addToList(*to, child);
}

void ModelContext::remove(PersistentModel *record)
{
    if (!record || record->m_context != this || !isLive(record))
        return;
    EntityState &e = state(record->entity());
    faultChildren(*record);
    for (EntityState *childState : std::as_const(e.children))
        for (PersistentModel *child : childState->entity->parent->childrenOf(*record))
            remove(child);
    if (e.entity->parent) {
        // Out of its parent's list at once; the reference stays so that a rollback can put it back.
        if (PersistentModel *parent = e.entity->parent->get(*record); parent)
            e.entity->parent->removeFromList(*parent, *record);
    }
    const bool neverSaved = record->m_state == PersistentModel::State::inserted;
    if (neverSaved) {
        e.inserted.removeOne(record);
        record->m_state = PersistentModel::State::gone;
    } else {
        record->m_state = PersistentModel::State::removed;
        e.removed.append(record);
    }
    if (isBatching())
        touched(*e.entity);
    else
        Q_EMIT membershipChanged(record);
    scheduleChangesPending();
    if (neverSaved)
        release(record);
}

void ModelContext::removeRecords(const QList<PersistentModel *> &records)
{
    // Past a few records, loading every child once beats one child query per record.
    if (records.size() > bulkChildThreshold) {
        QSet<const EntityDescriptor *> types;
        for (const PersistentModel *record : records)
            if (record && record->m_context == this)
                types.insert(&record->entity());
        for (const EntityDescriptor *type : std::as_const(types))
            for (EntityState *child : std::as_const(state(*type).children))
                (void)ensureAllLoaded(*child); // a failure leaves faultChildren() to try per record
    }
    for (PersistentModel *record : records)
        remove(record);
}

void ModelContext::touched(const EntityDescriptor &entity)
{
    m_batchTouched.insert(&entity);
}

void ModelContext::endBatch()
{
    if (--m_batchDepth > 0)
        return;
    const QSet<const EntityDescriptor *> touchedTypes = std::exchange(m_batchTouched, {});
    for (const EntityDescriptor *entity : m_entityList)
        if (touchedTypes.contains(entity))
            Q_EMIT objectsChanged(entity);
    if (!touchedTypes.isEmpty())
        scheduleChangesPending();
    if (!m_released.isEmpty() && !m_freeScheduled) {
        m_freeScheduled = true;
        QMetaObject::invokeMethod(this, &ModelContext::freeReleased, Qt::QueuedConnection);
    }
}

void ModelContext::release(PersistentModel *record)
{
    m_released.insert(record);
    if (m_freeScheduled)
        return;
    m_freeScheduled = true;
    QMetaObject::invokeMethod(this, &ModelContext::freeReleased, Qt::QueuedConnection);
}

void ModelContext::freeReleased()
{
    m_freeScheduled = false;
    // Views hear of a batch's changes only at its end; until then they may still hold these records.
    if (isBatching())
        return;
    const QSet<PersistentModel *> doomed = std::exchange(m_released, {});
    if (doomed.isEmpty())
        return;
    // A record that left keeps its parent reference (for a rollback); cut it before either goes.
    for (PersistentModel *record : doomed) {
        if (const auto &link = record->entity().parent) {
            if (PersistentModel *parent = link->get(*record)) {
                link->removeFromList(*parent, *record);
                link->set(*record, nullptr);
            }
        }
    }
    for (PersistentModel *record : doomed) {
        record->clearRelationships();
        record->m_context = nullptr;
        m_faultedParents.remove(record);
    }
    std::erase_if(m_owned, [&doomed](const std::unique_ptr<PersistentModel> &owned) { return doomed.contains(owned.get()); });
}

void ModelContext::recordWillChange(PersistentModel &record, int field)
{
    if (record.m_context != this)
        return;
    if (record.m_state == PersistentModel::State::stored || record.m_state == PersistentModel::State::removed) {
        if (!m_snapshots.contains(&record)) {
            Snapshot snapshot{record.copyValues(), nullptr};
            if (const auto &parent = record.entity().parent)
                snapshot.parent = parent->get(record);
            m_snapshots.insert(&record, snapshot);
            state(record.entity()).changed.append(&record);
        }
    }
    if (field == 0) {
        EntityState &e = state(record.entity());
        if (e.byIdBuilt && e.byId.value(record.recordId()) == &record)
            e.byId.remove(record.recordId());
    }
}

void ModelContext::recordDidChange(PersistentModel &record, int field)
{
    if (record.m_context != this)
        return;
    if (field == 0) {
        EntityState &e = state(record.entity());
        if (e.byIdBuilt)
            e.byId.insert(record.recordId(), &record);
    }
    if (isBatching())
        touched(record.entity());
    else
        Q_EMIT objectChanged(&record, field);
    scheduleChangesPending();
}

void ModelContext::scheduleChangesPending()
{
    if (m_changesPendingScheduled)
        return;
    m_changesPendingScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_changesPendingScheduled = false;
            Q_EMIT changesPending();
        },
        Qt::QueuedConnection);
}

bool ModelContext::hasChanges() const
{
    for (const auto &e : m_states) {
        if (!e->inserted.isEmpty() || !e->removed.isEmpty())
            return true;
        for (const PersistentModel *record : e->changed)
            if (record->m_dirty != 0)
                return true;
    }
    return false;
}

StoreResult<void> ModelContext::writeChanges(QList<PersistentModel *> &assignedKeys)
{
    for (auto &e : m_states) {
        for (PersistentModel *record : std::as_const(e->removed)) {
            SqliteStatement &statement = e->remove.get();
            statement.reset();
            sqlite3_bind_int64(statement.get(), 1, record->m_primaryKey);
            if (statement.step() != SQLITE_DONE)
                return Failure{databaseError(QStringLiteral("delete a record in"))};
        }
    }
    // Types are in schema order, so a new task has its key before its new subtasks are written.
    for (auto &e : m_states) {
        const EntityDescriptor &entity = *e->entity;
        for (PersistentModel *record : std::as_const(e->inserted)) {
            SqliteStatement &statement = e->insert.get();
            if (!statement.isValid())
                return Failure{databaseError(QStringLiteral("prepare an insert into"))};
            statement.reset();
            const void *values = record->valuesData();
            int index = 1;
            for (const FieldDescriptor &field : entity.fields)
                field.bind(values, statement.get(), index++);
            if (entity.parent) {
                PersistentModel *parent = entity.parent->get(*record);
                if (parent && parent->m_primaryKey > 0)
                    sqlite3_bind_int64(statement.get(), index, parent->m_primaryKey);
                else
                    sqlite3_bind_null(statement.get(), index);
            }
            if (statement.step() != SQLITE_DONE)
                return Failure{databaseError(QStringLiteral("insert a record into"))};
            record->m_primaryKey = sqlite3_last_insert_rowid(m_db);
            assignedKeys.append(record);
        }
    }
    for (auto &e : m_states) {
        const EntityDescriptor &entity = *e->entity;
        for (PersistentModel *record : std::as_const(e->changed)) {
            const quint64 mask = record->m_dirty;
            if (mask == 0 || record->m_state != PersistentModel::State::stored)
                continue;
            auto found = e->updates.find(mask);
            if (found == e->updates.end()) {
                QByteArrayList assignments;
                for (size_t i = 0; i < entity.fields.size(); ++i)
                    if ((mask >> i) & 1u)
                        assignments.append(sqlName(entity.fields[i].column) + "=?");
                if (entity.parent && ((mask >> entity.parentIndex()) & 1u))
                    assignments.append(sqlName(entity.parent->column) + "=?");
                found = e->updates
                            .emplace(mask, SqliteStatement(m_db, "UPDATE " + sqlName(entity.table) + " SET "
                                                                     + assignments.join(',') + " WHERE Z_PK=?"))
                            .first;
            }
            SqliteStatement &statement = found->second;
            if (!statement.isValid())
                return Failure{databaseError(QStringLiteral("prepare an update of"))};
            statement.reset();
            const void *values = record->valuesData();
            int index = 1;
            for (size_t i = 0; i < entity.fields.size(); ++i)
                if ((mask >> i) & 1u)
                    entity.fields[i].bind(values, statement.get(), index++);
            if (entity.parent && ((mask >> entity.parentIndex()) & 1u)) {
                PersistentModel *parent = entity.parent->get(*record);
                if (parent && parent->m_primaryKey > 0)
                    sqlite3_bind_int64(statement.get(), index++, parent->m_primaryKey);
                else
                    sqlite3_bind_null(statement.get(), index++);
            }
            sqlite3_bind_int64(statement.get(), index, record->m_primaryKey);
            if (statement.step() != SQLITE_DONE)
                return Failure{databaseError(QStringLiteral("update a record in"))};
        }
    }
    return {};
}

StoreResult<void> ModelContext::save()
{
    if (!hasChanges())
        return {};
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Failure{databaseError(QStringLiteral("start saving"))};
    QList<PersistentModel *> assignedKeys;
    StoreResult<void> written = writeChanges(assignedKeys);
    if (written && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        written = Failure{databaseError(QStringLiteral("save"))};
    if (!written) {
        for (auto &e : m_states) {
            for (auto &[mask, statement] : e->updates)
                statement.reset();
            e->insert.resetIfPrepared();
            e->remove.resetIfPrepared();
        }
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        for (PersistentModel *record : std::as_const(assignedKeys))
            record->m_primaryKey = 0;
        logFailure(lcStore(), QStringLiteral("save changes"), written.error().description());
        return written;
    }
    for (auto &e : m_states) {
        for (PersistentModel *record : std::as_const(e->removed)) {
            record->m_state = PersistentModel::State::gone;
            record->m_dirty = 0;
            e->rows.remove(record->m_primaryKey);
            if (e->byIdBuilt && e->byId.value(record->recordId()) == record)
                e->byId.remove(record->recordId());
            m_snapshots.remove(record);
            release(record);
        }
        for (PersistentModel *record : std::as_const(e->inserted)) {
            record->m_state = PersistentModel::State::stored;
            record->m_dirty = 0;
            if (!e->loaded.empty() && e->loaded.back()->m_primaryKey > record->m_primaryKey)
                e->loadedInKeyOrder = false;
            e->loaded.push_back(record);
            e->rows.insert(record->m_primaryKey, record);
        }
        for (PersistentModel *record : std::as_const(e->changed)) {
            record->m_dirty = 0;
            m_snapshots.remove(record);
        }
        if (!e->removed.isEmpty())
            std::erase_if(e->loaded, [](const PersistentModel *r) { return r->m_state == PersistentModel::State::gone; });
        e->removed.clear();
        e->inserted.clear();
        e->changed.clear();
    }
    Q_EMIT didSave();
    return {};
}

void ModelContext::rollback()
{
    for (auto &e : m_states) {
        const auto &link = e->entity->parent;
        for (PersistentModel *record : std::as_const(e->inserted)) {
            if (link) {
                if (PersistentModel *parent = link->get(*record); parent)
                    link->removeFromList(*parent, *record);
            }
            if (e->byIdBuilt && e->byId.value(record->recordId()) == record)
                e->byId.remove(record->recordId());
            record->m_state = PersistentModel::State::detached;
            record->m_context = nullptr;
            record->m_dirty = 0;
            release(record);
        }
        for (PersistentModel *record : std::as_const(e->removed)) {
            record->m_state = PersistentModel::State::stored;
            // A same-id record inserted after the deletion has just left the index; the original
            // is the one that answers to the id again.
            if (e->byIdBuilt)
                e->byId.insert(record->recordId(), record);
            if (link) {
                if (PersistentModel *parent = link->get(*record); parent && isLive(parent))
                    link->addToList(*parent, *record);
            }
        }
    }
    // Inserted parents are detached now; children that pointed at them go back to their saved parents below.
    QList<std::pair<PersistentModel *, quint64>> restored;
    for (auto &e : m_states) {
        const auto &link = e->entity->parent;
        for (PersistentModel *record : std::as_const(e->changed)) {
            restored.append({record, record->m_dirty});
            const Snapshot snapshot = m_snapshots.take(record);
            const QUuid oldId = record->recordId();
            PersistentModel *current = link ? link->get(*record) : nullptr;
            record->restoreValues(snapshot.values.get());
            if (link && current != snapshot.parent)
                reparent(*record, current, snapshot.parent);
            record->m_dirty = 0;
            if (e->byIdBuilt && oldId != record->recordId()) {
                if (e->byId.value(oldId) == record)
                    e->byId.remove(oldId);
                e->byId.insert(record->recordId(), record);
            }
        }
        e->inserted.clear();
        e->removed.clear();
        e->changed.clear();
    }
    m_snapshots.clear();
    // The restored values are writes too: observers of those fields hear of them.
    for (const auto &[record, mask] : std::as_const(restored)) {
        for (int field = 0; field < PersistentModel::maxFields; ++field)
            if ((mask >> field) & 1u) {
                if (isBatching())
                    touched(record->entity());
                else
                    Q_EMIT objectChanged(record, field);
            }
    }
    Q_EMIT didRollback();
}

#include "moc_ModelContext.cpp"
