#pragma once

#include "Platform/Date.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayList>
#include <QtCore/QList>
#include <QtCore/QUuid>
#include <QtCore/QVariant>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;
class ModelContext;
class PersistentModel;

/**
 * How a field appears in the backup text and the import-recovery snapshot: left out, its value
 * under its own name, or the JSON list a data field holds, decoded, under a key of its own.
 * A required key must be there on reading; an absent optional one reads as the field's default.
 * An absent optional value is left out on writing, every other value is written.
 */
namespace FieldJson {
enum class Form { none, value, stringList, uuidList };
struct Spec
{
    Form form = Form::none;
    bool required = false;
    /** The JSON key; null for the field's own name. */
    const char *key = nullptr;
};
inline constexpr Spec none{};
inline constexpr Spec required{Form::value, true};
inline constexpr Spec optional{Form::value, false};
constexpr Spec stringList(const char *key, bool required) { return {Form::stringList, required, key}; }
constexpr Spec uuidList(const char *key, bool required) { return {Form::uuidList, required, key}; }
} // namespace FieldJson

/** How a field is stored in its SQLite column. */
enum class ColumnType { Integer, Real, Text, Blob };

/** One stored field of a record type: its name, its column and the type-erased ways to move its value. */
struct FieldDescriptor
{
    const char *name;
    /** "Z" + the field name in upper case. */
    QByteArray column;
    ColumnType columnType;
    void (*bind)(const void *values, sqlite3_stmt *statement, int index);
    void (*read)(void *values, sqlite3_stmt *statement, int column);
    /** The value as list models hand it to QML: absent as an invalid variant, UUIDs as text, dates as QDateTime. */
    QVariant (*variant)(const void *values);
    /** Whether two values structs hold the same value in this field, so a merge writes only what differs. */
    bool (*equal)(const void *a, const void *b);
    /** Copies this field's value from one values struct into another. */
    void (*copy)(void *to, const void *from);
};

/**
 * The to-one reference of a child record to the record that owns it (a checklist item's task),
 * stored as the owner's primary key; the owner keeps the other end as a list.
 */
struct ParentDescriptor
{
    const char *name;
    QByteArray column;
    const struct EntityDescriptor &(*target)();
    PersistentModel *(*get)(const PersistentModel &child);
    /** Sets the reference without touching either list or the change tracking. */
    void (*set)(PersistentModel &child, PersistentModel *parent);
    void (*addToList)(PersistentModel &parent, PersistentModel &child);
    void (*removeFromList)(PersistentModel &parent, PersistentModel &child);
    /** The parent's list of children of this type, as it holds it now. */
    QList<PersistentModel *> (*childrenOf)(const PersistentModel &parent);
};

/** A record type: its table and fields, in schema order, `id` always first. */
struct EntityDescriptor
{
    const char *name;
    /** "Z" + the type name in upper case. */
    QByteArray table;
    std::vector<FieldDescriptor> fields;
    /** Builds a record holding the declared defaults, ready to be filled from a row. */
    std::unique_ptr<PersistentModel> (*create)();
    std::optional<ParentDescriptor> parent;
    /**
     * "CREATE INDEX IF NOT EXISTS …" statements for the store's own ordered reads of this type,
     * which name the indexes' very expressions; none by default.
     */
    QByteArrayList (*readIndexes)() = nullptr;

    /** The change-tracking index of the parent reference: one past the last field. */
    [[nodiscard]] int parentIndex() const { return int(fields.size()); }
};

/**
 * Base of every stored record: the context it lives in, its row's primary key and the set of fields
 * changed since the last save. Records compare by identity; the context owns every record it holds.
 */
class PersistentModel
{
public:
    enum class State {
        /** Not in any context yet: made by an initialiser, or taken back out by a rollback. */
        detached,
        /** Inserted into a context, not saved yet. */
        inserted,
        /** A row of the store. */
        stored,
        /** Marked for deletion; the row goes at the next save. */
        removed,
        /** Its row was deleted by a save. */
        gone,
    };

    /** The change mask's width: the fields of a type plus its parent reference must fit. */
    static constexpr int maxFields = 64;

    PersistentModel() = default;
    PersistentModel(const PersistentModel &) = delete;
    PersistentModel &operator=(const PersistentModel &) = delete;
    virtual ~PersistentModel();

    [[nodiscard]] virtual const EntityDescriptor &entity() const = 0;
    [[nodiscard]] virtual QUuid recordId() const = 0;

    [[nodiscard]] ModelContext *modelContext() const { return m_context; }
    /** The row's key; 0 until the record's first save. */
    [[nodiscard]] qint64 primaryKey() const { return m_primaryKey; }
    [[nodiscard]] State storeState() const { return m_state; }
    [[nodiscard]] bool hasUnsavedChanges() const { return m_dirty != 0 || m_state == State::inserted || m_state == State::removed; }
    [[nodiscard]] bool isFieldChanged(int field) const { return (m_dirty >> field) & 1u; }

    /** The value of one field by its index, as list models read it. */
    [[nodiscard]] QVariant fieldValue(int field) const { return entity().fields[size_t(field)].variant(valuesData()); }

protected:
    [[nodiscard]] virtual const void *valuesData() const = 0;
    [[nodiscard]] virtual void *valuesData() = 0;
    [[nodiscard]] virtual std::shared_ptr<void> copyValues() const = 0;
    virtual void restoreValues(const void *values) = 0;
    /** Fills the values from a row whose first field is at `firstColumn`, field by field unless a type knows better. */
    virtual void readRow(sqlite3_stmt *statement, int firstColumn);
    /** Drops every reference to other records, without notifying; the context calls it before it frees them. */
    virtual void clearRelationships() {}

    /**
     * The current time from the context's clock, for the dates a record stamps itself (completion);
     * the wall clock for a record in no context.
     */
    [[nodiscard]] Date now() const;
    /** Called once as a context takes a new record in, with the context's time. */
    virtual void willInsert(Date now) { (void)now; }

    /** Called before a field (or the parent reference) changes: remembers the saved values for rollback. */
    void willChange(int field);
    /** Called after the change: marks the field changed and tells the context's observers. */
    void didChange(int field);

private:
    friend class ModelContext;

    ModelContext *m_context = nullptr;
    qint64 m_primaryKey = 0;
    quint64 m_dirty = 0;
    State m_state = State::detached;
};

/** The typed half of a record: its values struct and the generic field write. */
template <typename Derived, typename ValuesT>
class Record : public PersistentModel
{
public:
    using Values = ValuesT;

    [[nodiscard]] const EntityDescriptor &entity() const override { return Derived::entityDescriptor(); }
    [[nodiscard]] QUuid recordId() const override { return m_values.id; }
    /** Every stored value at once, as a plain copy. */
    [[nodiscard]] const Values &values() const { return m_values; }

    /** A new record holding exactly these values (no initialiser rules applied), in no context yet. */
    [[nodiscard]] static std::unique_ptr<Derived> fromValues(Values values)
    {
        auto *record = static_cast<Derived *>(Derived::entityDescriptor().create().release());
        record->m_values = std::move(values);
        return std::unique_ptr<Derived>(record);
    }

protected:
    template <typename T, typename V>
    void writeField(int field, T Values::*member, V &&value)
    {
        if (m_values.*member == value)
            return;
        willChange(field);
        m_values.*member = std::forward<V>(value);
        didChange(field);
    }

    [[nodiscard]] const void *valuesData() const override { return &m_values; }
    [[nodiscard]] void *valuesData() override { return &m_values; }
    [[nodiscard]] std::shared_ptr<void> copyValues() const override { return std::make_shared<Values>(m_values); }
    void restoreValues(const void *values) override { m_values = *static_cast<const Values *>(values); }

    Values m_values;
};

// A record type's fields are declared once as an X-macro list of
//   X(name, setter, Type, default, FieldJson spec)
// and these expand it into the values struct, the field indexes, the accessors and the descriptors.
#define TINDREL_RECORD_VALUE(name, setter, Type, def, json) Type name = def;
#define TINDREL_RECORD_INDEX(name, setter, Type, def, json) name,
#define TINDREL_RECORD_ACCESSORS(name, setter, Type, def, json)                                          \
    [[nodiscard]] const Type &name() const { return m_values.name; }                               \
    void setter(const Type &value) { writeField(Fields::name, &Values::name, value); }
#define TINDREL_RECORD_DESCRIPTOR(name, setter, Type, def, json) recordField<Values, &Values::name>(#name),

/** Declares `<Type>Values` and `<Type>Fields` (the field indexes, then `count`) from a field list. */
#define TINDREL_DECLARE_RECORD_VALUES(Type, FIELDS)                                                \
    struct Type##Values                                                                            \
    {                                                                                              \
        FIELDS(TINDREL_RECORD_VALUE)                                                               \
    };                                                                                             \
    struct Type##Fields                                                                            \
    {                                                                                              \
        enum : int { FIELDS(TINDREL_RECORD_INDEX) count };                                         \
        /* The change mask holds one bit per field and one for the parent reference. */            \
        static_assert(count + 1 <= PersistentModel::maxFields, #Type " has more fields than its change mask holds"); \
    };
