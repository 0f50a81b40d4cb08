#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

/** The JSON fields of records that hold plain lists of texts or identifiers. */
namespace RecordJson {

/** The canonical text of an identifier: 36 characters, upper-case hexadecimal, hyphenated. */
[[nodiscard]] QString uuidText(const QUuid &id);
/** Only the canonical 8-4-4-4-12 form (either letter case) is an identifier; braces are not. */
[[nodiscard]] std::optional<QUuid> parseUuid(const QString &text);
/** The same over bytes: any byte outside ASCII makes it no identifier. */
[[nodiscard]] std::optional<QUuid> parseUuid(QByteArrayView text);

/** A compact JSON array of strings. */
[[nodiscard]] QByteArray stringArray(const QStringList &texts);
/** Nothing unless the bytes are one JSON array whose every element is a string. */
[[nodiscard]] std::optional<QStringList> decodeStringArray(const std::optional<QByteArray> &bytes);

/** A compact JSON array of canonical identifier texts, in the order given. */
[[nodiscard]] QByteArray uuidArray(const QList<QUuid> &ids);
/** Nothing unless every element is an identifier text. */
[[nodiscard]] std::optional<QList<QUuid>> decodeUuidArray(const std::optional<QByteArray> &bytes);

} // namespace RecordJson
