#include "Models/LearningProfile.h"

#include "Models/JsonText.h"

namespace {

QByteArray stringArray(const QStringList &texts)
{
    QList<QByteArray> elements;
    for (const QString &text : texts)
        elements.append(JsonText::value(text));
    return JsonText::array(elements);
}

std::optional<QStringList> readStringArray(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

} // namespace

QByteArray LearningProfile::toJson() const
{
    JsonText::ObjectWriter writer;
    writer.add("name", JsonText::value(name));
    writer.add("curriculum", JsonText::value(curriculum.rawValue()));
    writer.add("subjects", stringArray(subjects));
    writer.add("extraLearning", stringArray(extraLearning));
    writer.add("completedTasks", JsonText::value(QJsonValue(completedTasks)));
    writer.add("totalTasks", JsonText::value(QJsonValue(totalTasks)));
    if (!schoolSubjects.isEmpty())
        writer.add("schoolSubjects", stringArray(schoolSubjects));
    return writer.finish();
}

std::optional<LearningProfile> LearningProfile::fromJson(const QByteArray &json)
{
    const auto document = JsonText::parse(json);
    if (!document || !document->isObject())
        return std::nullopt;
    return fromJsonObject(document->object());
}

std::optional<LearningProfile> LearningProfile::fromJsonObject(const QJsonObject &object)
{
    const QJsonValue name = object.value(QStringLiteral("name"));
    const auto curriculum = Curriculum::fromJson(object.value(QStringLiteral("curriculum")));
    const auto subjects = readStringArray(object.value(QStringLiteral("subjects")));
    const auto extraLearning = readStringArray(object.value(QStringLiteral("extraLearning")));
    const auto completed = JsonText::integer(object.value(QStringLiteral("completedTasks")));
    const auto total = JsonText::integer(object.value(QStringLiteral("totalTasks")));
    if (!name.isString() || !curriculum || !subjects || !extraLearning || !completed || !total)
        return std::nullopt;
    const auto school = readStringArray(object.value(QStringLiteral("schoolSubjects")));
    return LearningProfile{name.toString(), *curriculum, *subjects, *extraLearning, *completed, *total, school.value_or(QStringList())};
}
