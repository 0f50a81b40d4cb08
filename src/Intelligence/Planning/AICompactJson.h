#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

/**
 * The JSON the context builder hands a model: compact, every object's keys sorted, a forward slash
 * written "\/". QJsonDocument sorts keys but writes "/" bare, and the budget is measured on these
 * exact bytes, so the builder writes its own.
 */
namespace AICompactJson {
/** A JSON string: quotes, the standard escapes, "\/" and \u00XX for other control characters. */
[[nodiscard]] QByteArray string(const QString &text);
[[nodiscard]] inline QByteArray number(qint64 value) { return QByteArray::number(value); }
[[nodiscard]] inline QByteArray boolean(bool value) { return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false"); }
/** An object of already written values; QMap keeps the keys in sorted order. */
[[nodiscard]] QByteArray object(const QMap<QString, QByteArray> &members);
} // namespace AICompactJson
