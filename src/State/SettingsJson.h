#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

#include <optional>

/** The small JSON helpers of the two preference records: compact objects in field order, strict reads. */
namespace SettingsJson {

class Writer
{
public:
    void addText(const char *key, const QString &text) { add(key, QJsonValue(text)); }
    void addBool(const char *key, bool value) { add(key, QJsonValue(value)); }
    [[nodiscard]] QByteArray finish() const { return m_text.isEmpty() ? QByteArray("{}") : m_text + '}'; }

private:
    void add(const char *key, const QJsonValue &value)
    {
        // QJsonDocument sorts keys; writing members by hand keeps the record's field order.
        m_text += m_text.isEmpty() ? "{" : ",";
        m_text += valueText(QJsonValue(QString::fromUtf8(key)));
        m_text += ':';
        m_text += valueText(value);
    }
    static QByteArray valueText(const QJsonValue &value)
    {
        const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return array.mid(1, array.size() - 2);
    }
    QByteArray m_text;
};

[[nodiscard]] inline std::optional<QJsonObject> object(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

template<typename Enum>
[[nodiscard]] std::optional<Enum> enumCase(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return Enum::fromRawValue(value.toString());
}

[[nodiscard]] inline std::optional<bool> boolean(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

} // namespace SettingsJson
