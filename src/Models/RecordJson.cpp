#include "Models/RecordJson.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <cctype>

QString RecordJson::uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> RecordJson::parseUuid(const QString &text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? c != u'-' : !isxdigit(c.toLatin1()) || c.unicode() > 0x7f)
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

QByteArray RecordJson::stringArray(const QStringList &texts)
{
    return QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact);
}

std::optional<QStringList> RecordJson::decodeStringArray(const std::optional<QByteArray> &bytes)
{
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList texts;
    const QJsonArray array = document.array();
    texts.reserve(array.size());
    for (const QJsonValue &value : array) {
        if (!value.isString())
            return std::nullopt;
        texts.append(value.toString());
    }
    return texts;
}

QByteArray RecordJson::uuidArray(const QList<QUuid> &ids)
{
    // Identifiers need no escaping, so the compact array is written directly (as stringArray would).
    QByteArray out;
    out.reserve(2 + ids.size() * 39);
    out += '[';
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i)
            out += ',';
        out += '"';
        out += ids[i].toByteArray(QUuid::WithoutBraces).toUpper();
        out += '"';
    }
    out += ']';
    return out;
}

std::optional<QList<QUuid>> RecordJson::decodeUuidArray(const std::optional<QByteArray> &bytes)
{
    const std::optional<QStringList> texts = decodeStringArray(bytes);
    if (!texts)
        return std::nullopt;
    QList<QUuid> ids;
    ids.reserve(texts->size());
    for (const QString &text : *texts) {
        const std::optional<QUuid> id = parseUuid(text);
        if (!id)
            return std::nullopt;
        ids.append(*id);
    }
    return ids;
}
