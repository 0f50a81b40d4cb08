#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <cmath>
#include <optional>

/**
 * Compact JSON whose object keys keep the order they are written in (QJsonDocument sorts them),
 * so stored values read the same as the other editions write them.
 */
namespace JsonText {

/** The compact text of one JSON value. */
[[nodiscard]] inline QByteArray value(const QJsonValue &json)
{
    const QByteArray array = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

/** A finite number, or nothing: QJsonDocument would write NaN and infinities as null. */
[[nodiscard]] inline std::optional<QByteArray> number(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    return value(QJsonValue(x));
}

class ObjectWriter
{
public:
    void add(const char *key, const QByteArray &valueText)
    {
        m_text += m_text.isEmpty() ? "{" : ",";
        m_text += value(QJsonValue(QString::fromUtf8(key)));
        m_text += ':';
        m_text += valueText;
    }
    [[nodiscard]] QByteArray finish() const { return m_text.isEmpty() ? QByteArray("{}") : m_text + '}'; }

private:
    QByteArray m_text;
};

[[nodiscard]] inline QByteArray array(const QList<QByteArray> &elements)
{
    return '[' + elements.join(',') + ']';
}

/**
 * A text field of a document read strictly: absent or null leaves `out` absent; any other type
 * than text makes the whole document unreadable (false), as a strict decoder would.
 */
[[nodiscard]] inline bool optionalText(const QJsonObject &o, const char *key, std::optional<QString> &out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

/** A whole number stored in a JSON number, or nothing for fractions and values out of range. */
[[nodiscard]] inline std::optional<qint64> integer(const QJsonValue &json)
{
    if (!json.isDouble())
        return std::nullopt;
    const double x = json.toDouble();
    if (!std::isfinite(x) || std::trunc(x) != x || x < -9.2233720368547758e18 || x >= 9.2233720368547758e18)
        return std::nullopt;
    return json.toInteger(qint64(x));
}

/** Parses bytes that must hold one JSON value of the given kind. */
[[nodiscard]] inline std::optional<QJsonDocument> parse(const QByteArray &bytes)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document;
}

/** The error of a one-key enum object ({"case": {…}}) that holds no key or several. */
[[nodiscard]] inline QString invalidKeyCount()
{
    return QStringLiteral("Invalid number of keys found, expected one.");
}

/** Reports a decoding error to a caller that asked for one. */
inline void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace JsonText
