#pragma once

#include "Platform/Date.h"
#include "Tasks/Backup/TaskBackupError.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>
#include <vector>

/**
 * The value forms of the backup text: pretty-printed JSON with sorted keys and plain slashes, dates
 * as ISO-8601 UTC whole seconds, identifiers upper-case, bytes as Base64, absent values left out.
 */
namespace BackupJson {

/**
 * The UTF-8 text of a JSON value, pretty printed with the keys of every object sorted. Refuses a
 * number that is not finite (QJsonDocument would write it as null) and a text that is not valid
 * UTF-16, naming the key where it was found.
 */
[[nodiscard]] BackupResult<QByteArray> write(const QJsonValue &value);

/** "2026-03-08T07:30:00Z": UTC, the fraction of a second dropped. */
[[nodiscard]] QString dateText(Date date);
/** "Z" or a "+hh:mm" offset, whole seconds only; anything else gives nothing. */
[[nodiscard]] std::optional<Date> parseDate(QStringView text);
/** The canonical 36-character form in upper case. */
[[nodiscard]] QString uuidText(const QUuid &id);
/** The canonical 36-character form in either case; braces and other shapes give nothing. */
[[nodiscard]] std::optional<QUuid> parseUuid(QStringView text);

/**
 * Collects the fields of one JSON object and writes them straight into the backup text, keys
 * sorted, without a QJsonObject in between (a large backup spends most of its time there).
 * Optional values are written only when present.
 */
class RecordWriter
{
public:
    RecordWriter();
    ~RecordWriter();
    RecordWriter(RecordWriter &&) noexcept;
    RecordWriter &operator=(RecordWriter &&) noexcept;
    void reserve(size_t fields);
    /** A generous guess of the written size, so the text is allocated once. */
    [[nodiscard]] size_t estimatedSize() const;

    void put(QLatin1StringView key, const QString &value);
    void put(QLatin1StringView key, bool value);
    void put(QLatin1StringView key, qint64 value);
    void put(QLatin1StringView key, int value) { put(key, qint64(value)); }
    void put(QLatin1StringView key, double value);
    void put(QLatin1StringView key, Date value);
    void put(QLatin1StringView key, const QUuid &value);
    void put(QLatin1StringView key, const QByteArray &value) { put(key, QString::fromLatin1(value.toBase64())); }
    void put(QLatin1StringView key, const QStringList &value);
    void put(QLatin1StringView key, const QList<QUuid> &value);
    void put(QLatin1StringView key, std::vector<RecordWriter> &&records);
    template <typename T>
    void put(QLatin1StringView key, const std::optional<T> &value)
    {
        if (value)
            put(key, *value);
    }

    struct WriteFailure
    {
        /** The innermost key whose value was refused. */
        QString key;
    };
    /** Appends the object at the given indentation depth; false on a non-finite number. */
    bool writeTo(QByteArray &out, int depth, WriteFailure &failure) const;

private:
    struct Field;
    std::vector<Field> m_fields;
};

/** The pretty-printed text of one record tree (see write()). */
[[nodiscard]] BackupResult<QByteArray> write(const RecordWriter &record);

/**
 * Reads the keys of one JSON object by the record rules: a required key must hold a value of its
 * type (null refused); an optional key may be missing or null. The first violation marks the
 * reader failed; later reads then give defaults.
 */
class RecordReader
{
public:
    explicit RecordReader(const QJsonValue &value);

    [[nodiscard]] bool ok() const { return m_ok; }

    QString string(QLatin1StringView key);
    std::optional<QString> optionalString(QLatin1StringView key);
    bool boolean(QLatin1StringView key);
    std::optional<bool> optionalBoolean(QLatin1StringView key);
    qint64 integer(QLatin1StringView key);
    std::optional<qint64> optionalInteger(QLatin1StringView key);
    double number(QLatin1StringView key);
    std::optional<double> optionalNumber(QLatin1StringView key);
    Date date(QLatin1StringView key);
    std::optional<Date> optionalDate(QLatin1StringView key);
    QUuid uuid(QLatin1StringView key);
    std::optional<QUuid> optionalUuid(QLatin1StringView key);
    std::optional<QByteArray> optionalData(QLatin1StringView key);
    QJsonArray array(QLatin1StringView key);
    std::optional<QJsonArray> optionalArray(QLatin1StringView key);
    QStringList stringList(QLatin1StringView key);
    std::optional<QStringList> optionalStringList(QLatin1StringView key);
    std::optional<QList<QUuid>> optionalUuidList(QLatin1StringView key);
    QList<QUuid> uuidList(QLatin1StringView key);

    /** The value of a key that must be present and not null. */
    QJsonValue required(QLatin1StringView key);
    /** The value of a key that may be missing or null (both give nothing). */
    std::optional<QJsonValue> optional(QLatin1StringView key);
    void fail() { m_ok = false; }

private:
    QJsonObject m_object;
    bool m_ok = true;
};

/** A whole JSON number within the 64-bit range; fractions, non-numbers and overflow give nothing. */
[[nodiscard]] std::optional<qint64> integerValue(const QJsonValue &value);
[[nodiscard]] std::optional<QStringList> stringListValue(const QJsonValue &value);
[[nodiscard]] std::optional<QList<QUuid>> uuidListValue(const QJsonValue &value);

} // namespace BackupJson
