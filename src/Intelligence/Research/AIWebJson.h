#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <optional>

/**
 * Reads a service's reply as a record of optional fields: a missing or null key is absent, any
 * other key is ignored, and a value of the wrong JSON type marks the whole body unreadable.
 */
class AIWebJson
{
public:
    /** The body's top-level value; unreadable when it is not JSON. */
    explicit AIWebJson(const QByteArray &body)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        m_ok = error.error == QJsonParseError::NoError;
        m_root = document.isObject() ? QJsonValue(document.object())
               : document.isArray()  ? QJsonValue(document.array())
                                     : QJsonValue(QJsonValue::Null);
    }

    [[nodiscard]] bool ok() const { return m_ok; }
    /** The top level as an object; a JSON null reads as an empty record. */
    [[nodiscard]] QJsonObject root()
    {
        if (m_root.isNull())
            return {};
        return asObject(m_root).value_or(QJsonObject());
    }

    [[nodiscard]] std::optional<QString> string(const QJsonObject &o, const char *key) { return asText(o.value(QLatin1String(key))); }
    [[nodiscard]] std::optional<QJsonObject> object(const QJsonObject &o, const char *key) { return asObject(o.value(QLatin1String(key))); }
    [[nodiscard]] std::optional<QJsonArray> array(const QJsonObject &o, const char *key) { return asArray(o.value(QLatin1String(key))); }
    [[nodiscard]] std::optional<qint64> integer(const QJsonObject &o, const char *key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        const double d = v.toDouble();
        if (!v.isDouble() || d != double(qint64(d))) {
            m_ok = false;
            return std::nullopt;
        }
        return qint64(d);
    }

    [[nodiscard]] std::optional<QString> asText(const QJsonValue &v)
    {
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isString()) {
            m_ok = false;
            return std::nullopt;
        }
        return v.toString();
    }
    [[nodiscard]] std::optional<QJsonObject> asObject(const QJsonValue &v)
    {
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isObject()) {
            m_ok = false;
            return std::nullopt;
        }
        return v.toObject();
    }
    [[nodiscard]] std::optional<QJsonArray> asArray(const QJsonValue &v)
    {
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isArray()) {
            m_ok = false;
            return std::nullopt;
        }
        return v.toArray();
    }

private:
    bool m_ok = false;
    QJsonValue m_root;
};
