#include "Reminders/NotificationRequest.h"

#include <QtCore/QJsonValue>

#include <cmath>

NotificationTrigger NotificationTrigger::makeCalendar(const DateComponents &components)
{
    NotificationTrigger trigger;
    trigger.kind = calendar;
    trigger.components = components;
    trigger.components.second = 0;
    trigger.components.weekday = 0;
    return trigger;
}

NotificationTrigger NotificationTrigger::makeTimeInterval(double seconds, Date now)
{
    NotificationTrigger trigger;
    trigger.kind = timeInterval;
    trigger.interval = seconds;
    trigger.fireDate = now.addingSeconds(seconds);
    return trigger;
}

std::optional<Date> NotificationTrigger::nextFireDate(const Calendar &calendar) const
{
    if (kind == timeInterval)
        return std::isfinite(fireDate.secondsSinceReference()) ? std::optional<Date>(fireDate) : std::nullopt;
    return calendar.date(components);
}

QJsonObject NotificationRequest::toJson() const
{
    QJsonObject info;
    for (auto it = content.userInfo.cbegin(); it != content.userInfo.cend(); ++it)
        info.insert(it.key(), it.value().toString());
    QJsonObject triggerObject;
    if (trigger.kind == NotificationTrigger::calendar) {
        const DateComponents &c = trigger.components;
        triggerObject.insert(QStringLiteral("calendar"), QJsonObject{{QStringLiteral("year"), c.year},
                                                                     {QStringLiteral("month"), c.month},
                                                                     {QStringLiteral("day"), c.day},
                                                                     {QStringLiteral("hour"), c.hour},
                                                                     {QStringLiteral("minute"), c.minute}});
    } else {
        triggerObject.insert(QStringLiteral("timeInterval"),
                             QJsonObject{{QStringLiteral("interval"), trigger.interval},
                                         {QStringLiteral("fireDate"), trigger.fireDate.secondsSinceReference()}});
    }
    return {{QStringLiteral("identifier"), identifier},
            {QStringLiteral("title"), content.title},
            {QStringLiteral("body"), content.body},
            {QStringLiteral("category"), content.categoryIdentifier},
            {QStringLiteral("userInfo"), info},
            {QStringLiteral("sound"), content.defaultSound},
            {QStringLiteral("trigger"), triggerObject}};
}

std::optional<NotificationRequest> NotificationRequest::fromJson(const QJsonObject &object)
{
    NotificationRequest request;
    request.identifier = object.value(QStringLiteral("identifier")).toString();
    if (request.identifier.isEmpty())
        return std::nullopt;
    request.content.title = object.value(QStringLiteral("title")).toString();
    request.content.body = object.value(QStringLiteral("body")).toString();
    request.content.categoryIdentifier = object.value(QStringLiteral("category")).toString();
    request.content.defaultSound = object.value(QStringLiteral("sound")).toBool();
    const QJsonObject info = object.value(QStringLiteral("userInfo")).toObject();
    for (auto it = info.constBegin(); it != info.constEnd(); ++it)
        request.content.userInfo.insert(it.key(), it.value().toString());

    const QJsonObject trigger = object.value(QStringLiteral("trigger")).toObject();
    if (const QJsonValue calendar = trigger.value(QStringLiteral("calendar")); calendar.isObject()) {
        const QJsonObject c = calendar.toObject();
        DateComponents components;
        components.year = c.value(QStringLiteral("year")).toInt();
        components.month = c.value(QStringLiteral("month")).toInt();
        components.day = c.value(QStringLiteral("day")).toInt();
        components.hour = c.value(QStringLiteral("hour")).toInt();
        components.minute = c.value(QStringLiteral("minute")).toInt();
        request.trigger = NotificationTrigger::makeCalendar(components);
    } else if (const QJsonValue interval = trigger.value(QStringLiteral("timeInterval")); interval.isObject()) {
        const QJsonObject t = interval.toObject();
        request.trigger.kind = NotificationTrigger::timeInterval;
        request.trigger.interval = t.value(QStringLiteral("interval")).toDouble();
        request.trigger.fireDate = Date(t.value(QStringLiteral("fireDate")).toDouble());
    } else {
        return std::nullopt;
    }
    return request;
}
