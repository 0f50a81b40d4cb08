#pragma once

// The column codecs of the stored field types. Included by the record .cpp files that build their
// descriptors; everything else sees only the type-erased FieldDescriptor.

#include "Models/PackedValues.h"
#include "Models/PersistentModel.h"
#include "Models/SharedColumnTexts.h"
#include "Platform/Date.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <sqlite3.h>

#include <optional>
#include <type_traits>

template <typename T>
struct ColumnCodec;

template <>
struct ColumnCodec<QString>
{
    static constexpr ColumnType type = ColumnType::Text;
    static void bind(sqlite3_stmt *s, int i, const QString &v)
    {
        const QByteArray utf8 = v.toUtf8();
        sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    static QString read(sqlite3_stmt *s, int c)
    {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
        if (!text)
            return QString();
        if (SharedColumnTexts *shared = SharedColumnTexts::active())
            return shared->text(c, text, sqlite3_column_bytes(s, c));
        return QString::fromUtf8(text, sqlite3_column_bytes(s, c));
    }
    static QVariant variant(const QString &v) { return v; }
};

template <>
struct ColumnCodec<QUuid>
{
    static constexpr ColumnType type = ColumnType::Blob;
    static void bind(sqlite3_stmt *s, int i, const QUuid &v)
    {
        const QByteArray bytes = v.toRfc4122();
        sqlite3_bind_blob(s, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    static QUuid read(sqlite3_stmt *s, int c)
    {
        if (sqlite3_column_type(s, c) == SQLITE_TEXT)
            return QUuid::fromString(ColumnCodec<QString>::read(s, c));
        const int size = sqlite3_column_bytes(s, c);
        if (size != 16)
            return {};
        return QUuid::fromRfc4122(QByteArrayView(static_cast<const char *>(sqlite3_column_blob(s, c)), size));
    }
    static QVariant variant(const QUuid &v) { return v.toString(QUuid::WithoutBraces).toUpper(); }
};

template <>
struct ColumnCodec<QByteArray>
{
    static constexpr ColumnType type = ColumnType::Blob;
    static void bind(sqlite3_stmt *s, int i, const QByteArray &v)
    {
        // A null pointer would bind NULL; constData() is never null, so empty bytes stay a value.
        sqlite3_bind_blob(s, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    static QByteArray read(sqlite3_stmt *s, int c)
    {
        const int size = sqlite3_column_bytes(s, c);
        const void *data = sqlite3_column_blob(s, c);
        return data ? QByteArray(static_cast<const char *>(data), size) : QByteArray("");
    }
    static QVariant variant(const QByteArray &v) { return v; }
};

template <>
struct ColumnCodec<bool>
{
    static constexpr ColumnType type = ColumnType::Integer;
    static void bind(sqlite3_stmt *s, int i, bool v) { sqlite3_bind_int(s, i, v ? 1 : 0); }
    static bool read(sqlite3_stmt *s, int c) { return sqlite3_column_int64(s, c) != 0; }
    static QVariant variant(bool v) { return v; }
};

template <>
struct ColumnCodec<qint64>
{
    static constexpr ColumnType type = ColumnType::Integer;
    static void bind(sqlite3_stmt *s, int i, qint64 v) { sqlite3_bind_int64(s, i, v); }
    static qint64 read(sqlite3_stmt *s, int c) { return sqlite3_column_int64(s, c); }
    static QVariant variant(qint64 v) { return v; }
};

template <>
struct ColumnCodec<double>
{
    static constexpr ColumnType type = ColumnType::Real;
    static void bind(sqlite3_stmt *s, int i, double v) { sqlite3_bind_double(s, i, v); }
    static double read(sqlite3_stmt *s, int c) { return sqlite3_column_double(s, c); }
    static QVariant variant(double v) { return v; }
};

template <>
struct ColumnCodec<Date>
{
    static constexpr ColumnType type = ColumnType::Real;
    static void bind(sqlite3_stmt *s, int i, Date v) { sqlite3_bind_double(s, i, v.secondsSinceReference()); }
    static Date read(sqlite3_stmt *s, int c) { return Date(sqlite3_column_double(s, c)); }
    static QVariant variant(Date v) { return v.toDateTime(); }
};

template <typename T>
struct ColumnCodec<std::optional<T>>
{
    static constexpr ColumnType type = ColumnCodec<T>::type;
    static void bind(sqlite3_stmt *s, int i, const std::optional<T> &v)
    {
        if (v)
            ColumnCodec<T>::bind(s, i, *v);
        else
            sqlite3_bind_null(s, i);
    }
    static std::optional<T> read(sqlite3_stmt *s, int c)
    {
        if (sqlite3_column_type(s, c) == SQLITE_NULL)
            return std::nullopt;
        return ColumnCodec<T>::read(s, c);
    }
    static QVariant variant(const std::optional<T> &v) { return v ? ColumnCodec<T>::variant(*v) : QVariant(); }
};

template <typename T>
struct IsOptional : std::false_type
{
};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type
{
};

/** The column name of a field or type: "Z" + the name in upper case. */
[[nodiscard]] inline QByteArray storeColumnName(const char *name)
{
    return "Z" + QByteArray(name).toUpper();
}

/** The descriptor of one field of a values struct; its codec follows from the member's type. */
template <typename Values, auto Member>
[[nodiscard]] FieldDescriptor recordField(const char *name)
{
    using T = std::remove_cvref_t<decltype(std::declval<Values &>().*Member)>;
    return FieldDescriptor{
        name,
        storeColumnName(name),
        ColumnCodec<T>::type,
        [](const void *values, sqlite3_stmt *s, int i) {
            ColumnCodec<T>::bind(s, i, static_cast<const Values *>(values)->*Member);
        },
        [](void *values, sqlite3_stmt *s, int c) {
            // A NULL in a column of a required field (a row written before the column existed)
            // keeps the field's declared default.
            if (!IsOptional<T>::value && sqlite3_column_type(s, c) == SQLITE_NULL)
                return;
            static_cast<Values *>(values)->*Member = ColumnCodec<T>::read(s, c);
        },
        [](const void *values) { return ColumnCodec<T>::variant(static_cast<const Values *>(values)->*Member); },
        [](const void *a, const void *b) {
            return static_cast<const Values *>(a)->*Member == static_cast<const Values *>(b)->*Member;
        },
        [](void *to, const void *from) { static_cast<Values *>(to)->*Member = static_cast<const Values *>(from)->*Member; },
    };
}

/** The field descriptors of a record type's field list, in declaration order. */
#define TINDREL_RECORD_FIELD_DESCRIPTORS(FIELDS) std::vector<FieldDescriptor>{FIELDS(TINDREL_RECORD_DESCRIPTOR)}

/** The descriptor of one field of a packed record (see PackedValues); `values` points at its block. */
template <typename Tags, typename F>
[[nodiscard]] FieldDescriptor packedField(const char *name)
{
    using T = typename F::type;
    using Packed = PackedValues<Tags>;
    return FieldDescriptor{
        name,
        storeColumnName(name),
        ColumnCodec<T>::type,
        [](const void *values, sqlite3_stmt *s, int i) {
            const auto *packed = static_cast<const Packed *>(values);
            if constexpr (PackedSlot::asUtf8<F>) {
                if (const QByteArray *utf8 = packed->template heldValue<F>()) {
                    sqlite3_bind_text(s, i, utf8->constData(), int(utf8->size()), SQLITE_TRANSIENT);
                    return;
                }
            }
            ColumnCodec<T>::bind(s, i, packed->template get<F>());
        },
        [](void *values, sqlite3_stmt *s, int c) {
            if (!IsOptional<T>::value && sqlite3_column_type(s, c) == SQLITE_NULL)
                return;
            static_cast<Packed *>(values)->template set<F>(ColumnCodec<T>::read(s, c));
        },
        [](const void *values) { return ColumnCodec<T>::variant(static_cast<const Packed *>(values)->template get<F>()); },
        [](const void *a, const void *b) {
            return static_cast<const Packed *>(a)->template sameField<F>(*static_cast<const Packed *>(b));
        },
        [](void *to, const void *from) {
            static_cast<Packed *>(to)->template set<F>(static_cast<const Packed *>(from)->template get<F>());
        },
    };
}

/** Reads a whole row into a packed record's block at once: one allocation, no call per field. */
template <typename Tags>
void readPackedRow(PackedValues<Tags> &packed, sqlite3_stmt *s, int firstColumn)
{
    using All = typename Tags::all;
    typename PackedValues<Tags>::Builder builder;
    [&]<int... I>(std::integer_sequence<int, I...>) {
        (
            [&] {
                using F = std::tuple_element_t<size_t(I), All>;
                using T = typename F::type;
                const int c = firstColumn + I;
                // As recordField: a NULL in a required field's column keeps its default.
                if (!IsOptional<T>::value && sqlite3_column_type(s, c) == SQLITE_NULL)
                    return;
                if constexpr (PackedSlot::asUtf8<F>) {
                    if (sqlite3_column_type(s, c) == SQLITE_NULL)
                        return;
                    if (const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, c)))
                        builder.template addUtf8<F>(text, sqlite3_column_bytes(s, c));
                } else {
                    builder.template add<F>(ColumnCodec<T>::read(s, c));
                }
            }(),
            ...);
    }(std::make_integer_sequence<int, int(std::tuple_size_v<All>) - 1>());
    builder.finish(packed);
}

#define TINDREL_PACKED_FIELD_DESCRIPTOR(name, setter, Type, def, json) packedField<Tags, Tags::name>(#name),
/** The field descriptors of a packed record type's field list, in declaration order. */
#define TINDREL_PACKED_FIELD_DESCRIPTORS(FIELDS) std::vector<FieldDescriptor>{FIELDS(TINDREL_PACKED_FIELD_DESCRIPTOR)}
