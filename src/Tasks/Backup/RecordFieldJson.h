#pragma once

// The JSON forms of record fields, driven by each field's FieldJson spec in its record's field
// list, so that the backup text and the recovery snapshot follow a new field without an edit.

#include "Models/PersistentModel.h"
#include "Models/RecordJson.h"
#include "Platform/Date.h"
#include "Tasks/Backup/BackupJson.h"

#include <QtCore/QByteArray>
#include <QtCore/QLatin1StringView>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>
#include <type_traits>

namespace RecordFieldJson {

/** How a document writes its dates: the backup as ISO-8601 text, the snapshot as seconds since 2001. */
enum class DateForm { text, seconds };

[[nodiscard]] inline QLatin1StringView keyOf(const char *name, FieldJson::Spec spec)
{
    return QLatin1StringView(spec.key ? spec.key : name);
}

template <typename T>
struct IsOptionalValue : std::false_type
{
};
template <typename T>
struct IsOptionalValue<std::optional<T>> : std::true_type
{
};

/** Writes one field; `Writer` has `put(key, value)` for every stored type and skips absent optionals. */
template <typename Writer, typename T>
void write(Writer &writer, const char *name, FieldJson::Spec spec, const T &value)
{
    const QLatin1StringView key = keyOf(name, spec);
    switch (spec.form) {
    case FieldJson::Form::none:
        return;
    case FieldJson::Form::value:
        writer.put(key, value);
        return;
    case FieldJson::Form::stringList:
        if constexpr (std::is_same_v<T, std::optional<QByteArray>>)
            writer.put(key, RecordJson::decodeStringArray(value).value_or(QStringList()));
        return;
    case FieldJson::Form::uuidList:
        if constexpr (std::is_same_v<T, std::optional<QByteArray>>)
            writer.put(key, RecordJson::decodeUuidArray(value).value_or(QList<QUuid>()));
        return;
    }
}

namespace detail {

// `Reader` is BackupJson::RecordReader or another reader with the same typed reads.
template <typename T, typename Reader>
std::optional<T> readOne(Reader &in, QLatin1StringView key, bool required, DateForm dates)
{
    if constexpr (std::is_same_v<T, QString>)
        return required ? std::optional<QString>(in.string(key)) : in.optionalString(key);
    else if constexpr (std::is_same_v<T, bool>)
        return required ? std::optional<bool>(in.boolean(key)) : in.optionalBoolean(key);
    else if constexpr (std::is_same_v<T, qint64>)
        return required ? std::optional<qint64>(in.integer(key)) : in.optionalInteger(key);
    else if constexpr (std::is_same_v<T, double>)
        return required ? std::optional<double>(in.number(key)) : in.optionalNumber(key);
    else if constexpr (std::is_same_v<T, QUuid>)
        return required ? std::optional<QUuid>(in.uuid(key)) : in.optionalUuid(key);
    else if constexpr (std::is_same_v<T, QByteArray>) {
        std::optional<QByteArray> data = in.optionalData(key);
        if (required && !data)
            in.fail();
        return data;
    } else if constexpr (std::is_same_v<T, Date>) {
        if (dates == DateForm::text)
            return required ? std::optional<Date>(in.date(key)) : in.optionalDate(key);
        const std::optional<double> seconds = required ? std::optional<double>(in.number(key)) : in.optionalNumber(key);
        return seconds ? std::optional<Date>(Date(*seconds)) : std::nullopt;
    } else {
        static_assert(!sizeof(T), "no JSON form for this field type");
    }
}

} // namespace detail

/** Reads one field; a missing optional key leaves the field's default. Failures mark the reader failed. */
template <typename Reader, typename T>
void read(Reader &in, const char *name, FieldJson::Spec spec, T &value, DateForm dates)
{
    const QLatin1StringView key = keyOf(name, spec);
    switch (spec.form) {
    case FieldJson::Form::none:
        return;
    case FieldJson::Form::value:
        if constexpr (IsOptionalValue<T>::value) {
            value = detail::readOne<typename T::value_type>(in, key, spec.required, dates);
        } else {
            if (std::optional<T> read = detail::readOne<T>(in, key, spec.required, dates))
                value = std::move(*read);
        }
        return;
    case FieldJson::Form::stringList:
        if constexpr (std::is_same_v<T, std::optional<QByteArray>>) {
            const QStringList list = spec.required ? in.stringList(key) : in.optionalStringList(key).value_or(QStringList());
            value = list.isEmpty() ? std::nullopt : std::optional<QByteArray>(RecordJson::stringArray(list));
        }
        return;
    case FieldJson::Form::uuidList:
        if constexpr (std::is_same_v<T, std::optional<QByteArray>>) {
            const QList<QUuid> list = spec.required ? in.uuidList(key) : in.optionalUuidList(key).value_or(QList<QUuid>());
            value = list.isEmpty() ? std::nullopt : std::optional<QByteArray>(RecordJson::uuidArray(list));
        }
        return;
    }
}

} // namespace RecordFieldJson

/** Expanded over a field list with a `writer` and a `values` struct in scope. */
#define TINDREL_FIELD_JSON_WRITE(name, setter, Type, def, json) RecordFieldJson::write(writer, #name, json, values.name);
/** Expanded over a field list with a reader `in`, a `values` struct and a `dates` form in scope. */
#define TINDREL_FIELD_JSON_READ(name, setter, Type, def, json) RecordFieldJson::read(in, #name, json, values.name, dates);
#define TINDREL_FIELD_JSON_COUNT(name, setter, Type, def, json) +1
