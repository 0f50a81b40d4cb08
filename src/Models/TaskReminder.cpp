#include "Models/TaskReminder.h"

#include "Models/JsonText.h"
#include "Models/ModelText.h"

#include <QtCore/QSet>

#include <cmath>

namespace {

constexpr double earliestSupported = -63114076800.0; // 0001-01-01
constexpr double latestSupported = 63113904000.0;    // 4001-01-01
constexpr qint64 largestDayOffset = 1460972;

bool isSupportedDate(Date date)
{
    const double s = date.secondsSinceReference();
    return std::isfinite(s) && s >= earliestSupported && s <= latestSupported;
}

bool isSupportedDayOffset(qint64 days)
{
    return days >= 0 && days <= largestDayOffset;
}

const char *caseName(TaskReminderTiming::Kind kind)
{
    switch (kind) {
    case TaskReminderTiming::daysBefore: return "daysBefore";
    case TaskReminderTiming::atDeadline: return "atDeadline";
    case TaskReminderTiming::custom: return "custom";
    case TaskReminderTiming::daysAfter: return "daysAfter";
    }
    return "atDeadline";
}

// The timing's JSON text; nothing when its payload cannot be written.
std::optional<QByteArray> timingText(const TaskReminderTiming &timing)
{
    QByteArray payload;
    switch (timing.kind()) {
    case TaskReminderTiming::atDeadline:
        payload = "{}";
        break;
    case TaskReminderTiming::custom: {
        const auto seconds = JsonText::number(timing.date().secondsSinceReference());
        if (!seconds)
            return std::nullopt;
        JsonText::ObjectWriter inner;
        inner.add("_0", *seconds);
        payload = inner.finish();
        break;
    }
    case TaskReminderTiming::daysBefore:
    case TaskReminderTiming::daysAfter: {
        JsonText::ObjectWriter inner;
        inner.add("_0", JsonText::value(QJsonValue(timing.days())));
        payload = inner.finish();
        break;
    }
    }
    JsonText::ObjectWriter writer;
    writer.add(caseName(timing.kind()), payload);
    return writer.finish();
}

std::optional<QByteArray> reminderText(const TaskReminder &reminder)
{
    const auto timing = timingText(reminder.timing);
    if (!timing)
        return std::nullopt;
    JsonText::ObjectWriter writer;
    writer.add("id", JsonText::value(reminder.id.toString(QUuid::WithoutBraces).toUpper()));
    writer.add("timing", *timing);
    writer.add("hour", JsonText::value(QJsonValue(reminder.hour)));
    writer.add("minute", JsonText::value(QJsonValue(reminder.minute)));
    return writer.finish();
}

} // namespace

QString TaskReminderTiming::title() const
{
    switch (m_kind) {
    case daysBefore: return ModelText::counted({}, QT_TRANSLATE_N_NOOP("Tindrel", "days_before_deadline_format"), m_days, {m_days});
    case atDeadline: return ModelText::text("On Due Date");
    case custom: return ModelText::text("Custom Time");
    case daysAfter: return ModelText::counted({}, QT_TRANSLATE_N_NOOP("Tindrel", "days_after_deadline_format"), m_days, {m_days});
    }
    return {};
}

QJsonObject TaskReminderTiming::toJson() const
{
    const auto text = timingText(*this);
    return text ? QJsonDocument::fromJson(*text).object() : QJsonObject{};
}

std::optional<TaskReminderTiming> TaskReminderTiming::fromJson(const QJsonObject &object, QString *error)
{
    static const Kind kinds[] = {daysBefore, atDeadline, custom, daysAfter};
    std::optional<Kind> found;
    int count = 0;
    for (Kind kind : kinds) {
        if (object.contains(QLatin1String(caseName(kind)))) {
            found = kind;
            ++count;
        }
    }
    if (count != 1) {
        JsonText::setError(error, JsonText::invalidKeyCount());
        return std::nullopt;
    }
    const QJsonValue value = object.value(QLatin1String(caseName(*found)));
    if (!value.isObject()) {
        JsonText::setError(error, QStringLiteral("Expected an object for the reminder timing."));
        return std::nullopt;
    }
    const QJsonValue payload = value.toObject().value(QStringLiteral("_0"));
    switch (*found) {
    case atDeadline:
        return makeAtDeadline();
    case custom:
        if (!payload.isDouble()) {
            JsonText::setError(error, QStringLiteral("Expected a number for the custom reminder date."));
            return std::nullopt;
        }
        return makeCustom(Date(payload.toDouble()));
    case daysBefore:
    case daysAfter: {
        const auto days = JsonText::integer(payload);
        if (!days) {
            JsonText::setError(error, QStringLiteral("Expected an integer day count."));
            return std::nullopt;
        }
        return *found == daysBefore ? makeDaysBefore(*days) : makeDaysAfter(*days);
    }
    }
    return std::nullopt;
}

size_t qHash(const TaskReminderTiming &timing, size_t seed)
{
    const int discriminator = int(timing.kind());
    switch (timing.kind()) {
    case TaskReminderTiming::custom:
        return qHashMulti(seed, discriminator, timing.date().secondsSinceReference());
    case TaskReminderTiming::daysBefore:
    case TaskReminderTiming::daysAfter:
        return qHashMulti(seed, discriminator, timing.days());
    case TaskReminderTiming::atDeadline:
        break;
    }
    return qHashMulti(seed, discriminator);
}

std::optional<Date> TaskReminder::fireDate(std::optional<Date> deadline, const Calendar &calendar) const
{
    const auto relativeDate = [&](Date from, qint64 dayOffset) -> std::optional<Date> {
        if (!isSupportedDate(from) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
            return std::nullopt;
        const Date day = calendar.adding(Calendar::Unit::Day, int(dayOffset), calendar.startOfDay(from));
        if (!isSupportedDate(day))
            return std::nullopt;
        return calendar.dateBySetting(day, int(hour), int(minute), 0);
    };

    switch (timing.kind()) {
    case TaskReminderTiming::custom:
        if (isSupportedDate(timing.date()))
            return timing.date();
        return std::nullopt;
    case TaskReminderTiming::atDeadline:
        if (!deadline)
            return std::nullopt;
        return relativeDate(*deadline, 0);
    case TaskReminderTiming::daysBefore:
    case TaskReminderTiming::daysAfter:
        if (!deadline || !isSupportedDayOffset(timing.days()))
            return std::nullopt;
        return relativeDate(*deadline, timing.kind() == TaskReminderTiming::daysBefore ? -timing.days() : timing.days());
    }
    return std::nullopt;
}

QString TaskReminder::configurationKey() const
{
    const QString time = QString::number(hour) + u':' + QString::number(minute);
    switch (timing.kind()) {
    case TaskReminderTiming::daysBefore:
        return QStringLiteral("before:") + QString::number(timing.days()) + u':' + time;
    case TaskReminderTiming::daysAfter:
        return QStringLiteral("after:") + QString::number(timing.days()) + u':' + time;
    case TaskReminderTiming::atDeadline:
        return QStringLiteral("deadline:") + time;
    case TaskReminderTiming::custom: {
        const double minutes = std::trunc(timing.date().unixTime() / 60.0);
        if (!std::isfinite(minutes) || minutes < -9.2233720368547758e18 || minutes >= 9.2233720368547758e18)
            return QStringLiteral("custom:invalid");
        return QStringLiteral("custom:") + QString::number(qint64(minutes));
    }
    }
    return {};
}

QList<TaskReminder> TaskReminder::deduplicated(const QList<TaskReminder> &reminders)
{
    QList<TaskReminder> kept;
    QSet<QString> seen;
    for (const TaskReminder &reminder : reminders) {
        const QString key = reminder.configurationKey();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(reminder);
    }
    return kept;
}

QJsonObject TaskReminder::toJson() const
{
    const auto text = reminderText(*this);
    return text ? QJsonDocument::fromJson(*text).object() : QJsonObject{};
}

std::optional<TaskReminder> TaskReminder::fromJson(const QJsonObject &object, QString *error)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue timing = object.value(QStringLiteral("timing"));
    const auto hour = JsonText::integer(object.value(QStringLiteral("hour")));
    const auto minute = JsonText::integer(object.value(QStringLiteral("minute")));
    if (!id.isString() || id.toString().size() != 36 || QUuid::fromString(id.toString()).isNull()
        || !timing.isObject() || !hour || !minute) {
        JsonText::setError(error, QStringLiteral("The reminder is missing a key or has one of the wrong type."));
        return std::nullopt;
    }
    const auto decodedTiming = TaskReminderTiming::fromJson(timing.toObject(), error);
    if (!decodedTiming)
        return std::nullopt;
    return TaskReminder{QUuid::fromString(id.toString()), *decodedTiming, *hour, *minute};
}

std::optional<QByteArray> TaskReminder::encodeList(const QList<TaskReminder> &reminders)
{
    QList<QByteArray> elements;
    for (const TaskReminder &reminder : reminders) {
        const auto text = reminderText(reminder);
        if (!text)
            return std::nullopt;
        elements.append(*text);
    }
    return JsonText::array(elements);
}

std::optional<QList<TaskReminder>> TaskReminder::decodeList(const QByteArray &json)
{
    const auto document = JsonText::parse(json);
    if (!document || !document->isArray())
        return std::nullopt;
    QList<TaskReminder> reminders;
    for (const QJsonValue &element : document->array()) {
        if (!element.isObject())
            return std::nullopt;
        const auto reminder = fromJson(element.toObject());
        if (!reminder)
            return std::nullopt;
        reminders.append(*reminder);
    }
    return reminders;
}

size_t qHash(const TaskReminder &reminder, size_t seed)
{
    return qHashMulti(seed, reminder.id, reminder.timing, reminder.hour, reminder.minute);
}
