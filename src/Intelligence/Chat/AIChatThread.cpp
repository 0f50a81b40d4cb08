#include "Intelligence/Chat/AIChatThread.h"

#include "Intelligence/Core/AIChatTitleHeuristics.h"

#include <QtCore/QJsonArray>

std::optional<QString> AIChatThread::title() const
{
    if (customTitle && !customTitle->trimmed().isEmpty())
        return customTitle->trimmed();
    return AIChatTitleHeuristics::fallbackTitle(messages);
}

QJsonObject AIChatThread::toJson() const
{
    QJsonArray array;
    for (const AIChatMessage &m : messages)
        array.append(m.toJson());
    QJsonObject o{{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
                  {QStringLiteral("messages"), array},
                  {QStringLiteral("updatedAt"), updatedAt.secondsSinceReference()}};
    if (customTitle)
        o.insert(QStringLiteral("customTitle"), *customTitle);
    return o;
}

std::optional<AIChatThread> AIChatThread::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue id = o.value(QLatin1String("id"));
    const QJsonValue messages = o.value(QLatin1String("messages"));
    const QJsonValue updatedAt = o.value(QLatin1String("updatedAt"));
    const QJsonValue customTitle = o.value(QLatin1String("customTitle"));
    const QUuid uuid = QUuid::fromString(id.toString());
    if (!id.isString() || uuid.isNull() || !messages.isArray() || !updatedAt.isDouble())
        return std::nullopt;
    if (!customTitle.isUndefined() && !customTitle.isNull() && !customTitle.isString())
        return std::nullopt;
    AIChatThread thread;
    thread.id = uuid;
    thread.updatedAt = Date(updatedAt.toDouble());
    if (customTitle.isString())
        thread.customTitle = customTitle.toString();
    for (const QJsonValue &m : messages.toArray()) {
        std::optional<AIChatMessage> message = AIChatMessage::fromJson(m);
        if (!message)
            return std::nullopt;
        thread.messages.append(std::move(*message));
    }
    return thread;
}
