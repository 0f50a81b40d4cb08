#include "Intelligence/Models/LocalAIPreferences.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

using namespace Qt::StringLiterals;

QByteArray LocalAIPreferences::encoded() const
{
    QJsonObject object{{u"automaticSelection"_s, automaticSelection}};
    if (selectedModelID)
        object.insert(u"selectedModelID"_s, *selectedModelID);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

Result<LocalAIPreferences> LocalAIPreferences::decode(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return Failure{error.errorString()};
    if (!document.isObject())
        return Failure{u"the preferences are not a JSON object"_s};
    const QJsonObject object = document.object();
    if (!object.value(u"automaticSelection"_s).isBool())
        return Failure{u"\"automaticSelection\" is missing or not a Boolean"_s};
    LocalAIPreferences preferences;
    preferences.automaticSelection = object.value(u"automaticSelection"_s).toBool();
    if (object.contains(u"selectedModelID"_s)) {
        if (!object.value(u"selectedModelID"_s).isString())
            return Failure{u"\"selectedModelID\" is not a string"_s};
        preferences.selectedModelID = object.value(u"selectedModelID"_s).toString();
    }
    return preferences;
}
