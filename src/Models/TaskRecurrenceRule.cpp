#include "Models/TaskRecurrenceRule.h"

#include "Models/JsonText.h"
#include "Models/ModelText.h"
#include "Models/TindrelCalendarDay.h"

#include <algorithm>
#include <limits>

namespace {

const char *endCaseName(RecurrenceEnd::Kind kind)
{
    switch (kind) {
    case RecurrenceEnd::never: return "never";
    case RecurrenceEnd::onDate: return "onDate";
    case RecurrenceEnd::afterCount: return "afterCount";
    }
    return "never";
}

std::optional<QByteArray> endText(const RecurrenceEnd &end)
{
    QByteArray payload = "{}";
    if (end.kind() == RecurrenceEnd::onDate) {
        const auto seconds = JsonText::number(end.date().secondsSinceReference());
        if (!seconds)
            return std::nullopt;
        JsonText::ObjectWriter inner;
        inner.add("_0", *seconds);
        payload = inner.finish();
    } else if (end.kind() == RecurrenceEnd::afterCount) {
        JsonText::ObjectWriter inner;
        inner.add("_0", JsonText::value(QJsonValue(end.count())));
        payload = inner.finish();
    }
    JsonText::ObjectWriter writer;
    writer.add(endCaseName(end.kind()), payload);
    return writer.finish();
}

} // namespace

std::optional<RecurrenceFrequency> RecurrenceFrequency::fromRawValue(QStringView raw)
{
    for (RecurrenceFrequency frequency : allCases()) {
        if (frequency.rawValue() == raw)
            return frequency;
    }
    return std::nullopt;
}

QString RecurrenceFrequency::rawValue() const
{
    switch (m_value) {
    case daily: return QStringLiteral("daily");
    case weekly: return QStringLiteral("weekly");
    case biweekly: return QStringLiteral("biweekly");
    case monthly: return QStringLiteral("monthly");
    case custom: return QStringLiteral("custom");
    }
    return QStringLiteral("weekly");
}

QString RecurrenceFrequency::title() const
{
    switch (m_value) {
    case daily: return ModelText::text("Daily");
    case weekly: return ModelText::text("Weekly");
    case biweekly: return ModelText::text("Every Two Weeks");
    case monthly: return ModelText::text("Monthly");
    case custom: return ModelText::text("Custom");
    }
    return {};
}

std::optional<RecurrenceUnit> RecurrenceUnit::fromRawValue(QStringView raw)
{
    for (RecurrenceUnit unit : allCases()) {
        if (unit.rawValue() == raw)
            return unit;
    }
    return std::nullopt;
}

QString RecurrenceUnit::rawValue() const
{
    switch (m_value) {
    case day: return QStringLiteral("day");
    case week: return QStringLiteral("week");
    case month: return QStringLiteral("month");
    }
    return QStringLiteral("week");
}

QString RecurrenceUnit::title() const
{
    switch (m_value) {
    case day: return ModelText::text("days");
    case week: return ModelText::text("weeks");
    case month: return ModelText::text("months");
    }
    return {};
}

QJsonObject RecurrenceEnd::toJson() const
{
    const auto text = endText(*this);
    return text ? QJsonDocument::fromJson(*text).object() : QJsonObject{};
}

std::optional<RecurrenceEnd> RecurrenceEnd::fromJson(const QJsonObject &object, QString *error)
{
    static const Kind kinds[] = {never, onDate, afterCount};
    std::optional<Kind> found;
    int count = 0;
    for (Kind kind : kinds) {
        if (object.contains(QLatin1String(endCaseName(kind)))) {
            found = kind;
            ++count;
        }
    }
    if (count != 1) {
        JsonText::setError(error, JsonText::invalidKeyCount());
        return std::nullopt;
    }
    const QJsonValue value = object.value(QLatin1String(endCaseName(*found)));
    if (!value.isObject()) {
        JsonText::setError(error, QStringLiteral("Expected an object for the repeat end."));
        return std::nullopt;
    }
    const QJsonValue payload = value.toObject().value(QStringLiteral("_0"));
    switch (*found) {
    case never:
        return makeNever();
    case onDate:
        if (!payload.isDouble()) {
            JsonText::setError(error, QStringLiteral("Expected a number for the repeat end date."));
            return std::nullopt;
        }
        return makeOnDate(Date(payload.toDouble()));
    case afterCount:
        if (const auto n = JsonText::integer(payload))
            return makeAfterCount(*n);
        JsonText::setError(error, QStringLiteral("Expected an integer repeat count."));
        return std::nullopt;
    }
    return std::nullopt;
}

QString TaskRecurrenceRule::summary() const
{
    switch (frequency) {
    case RecurrenceFrequency::daily:
        return interval == 1 ? ModelText::text("Every Day") : ModelText::format("every_days_format", {interval});
    case RecurrenceFrequency::weekly:
        return interval == 1 ? ModelText::text("Every Week") : ModelText::format("every_weeks_format", {interval});
    case RecurrenceFrequency::biweekly:
        return ModelText::text("Every Two Weeks");
    case RecurrenceFrequency::monthly:
        return interval == 1 ? ModelText::text("Every Month") : ModelText::format("every_months_format", {interval});
    case RecurrenceFrequency::custom:
        return ModelText::format("custom_recurrence_format", {interval, customUnit.title()});
    }
    return {};
}

QList<Date> TaskRecurrenceRule::occurrenceDates(Date starting, const Calendar &calendar, qint64 maximumCount,
                                                std::optional<Date> rollingHorizon) const
{
    const Date anchor = calendar.startOfDay(starting);
    qint64 limit = maximumCount;
    std::optional<Date> horizon;
    switch (end.kind()) {
    case RecurrenceEnd::never:
        horizon = rollingHorizon ? *rollingHorizon : calendar.adding(Calendar::Unit::Day, 90, anchor);
        break;
    case RecurrenceEnd::onDate:
        horizon = calendar.startOfDay(end.date());
        break;
    case RecurrenceEnd::afterCount:
        limit = std::min(maximumCount, std::max<qint64>(end.count(), 1));
        break;
    }
    const Date scanBound = calendar.adding(Calendar::Unit::Year, 20, anchor);
    QList<Date> result;
    if (limit <= 0)
        return result;

    Date cursor = anchor;
    qint64 matched = 0;
    while (matched < limit && cursor <= scanBound && !(horizon && cursor > *horizon)) {
        if (matches(cursor, anchor, calendar)) {
            ++matched;
            const QString key = TindrelCalendarDay::fromDate(cursor, calendar).identifier();
            if (!excludedDayIdentifiers || !excludedDayIdentifiers->contains(key))
                result.append(cursor);
        }
        // Back to midnight: a day whose midnight falls in a DST gap starts later, and the next must not inherit that.
        const Date next = calendar.startOfDay(calendar.adding(Calendar::Unit::Day, 1, cursor));
        if (next <= cursor)
            break;
        cursor = next;
    }
    return result;
}

bool TaskRecurrenceRule::matches(Date day, Date anchor, const Calendar &calendar) const
{
    const qint64 step = std::max<qint64>(interval, 1);
    const bool byDay = frequency == RecurrenceFrequency::daily
                       || (frequency == RecurrenceFrequency::custom && customUnit == RecurrenceUnit::day);
    const bool byMonth = frequency == RecurrenceFrequency::monthly
                         || (frequency == RecurrenceFrequency::custom && customUnit == RecurrenceUnit::month);
    if (byDay) {
        const qint64 d = calendar.daysBetween(anchor, day);
        return d >= 0 && d % step == 0;
    }
    if (byMonth)
        return matchesMonthly(day, anchor, step, calendar);

    const int weekday = calendar.weekday(day);
    const bool onWeekday = weekdays.isEmpty() ? weekday == calendar.weekday(anchor) : weekdays.contains(weekday);
    const qint64 stride = frequency == RecurrenceFrequency::biweekly ? 2 : step;
    const qint64 w = weekDistance(anchor, day, calendar);
    return w >= 0 && w % stride == 0 && onWeekday;
}

bool TaskRecurrenceRule::matchesMonthly(Date day, Date anchor, qint64 interval, const Calendar &calendar)
{
    const DateComponents a = calendar.components(anchor);
    const DateComponents d = calendar.components(day);
    const qint64 months = qint64(d.year - a.year) * 12 + (d.month - a.month);
    if (months < 0 || months % interval != 0)
        return false;
    const int length = calendar.daysInMonth(day);
    return d.day == std::min(a.day, length > 0 ? length : a.day);
}

qint64 TaskRecurrenceRule::weekDistance(Date from, Date to, const Calendar &calendar)
{
    const auto weekStart = [&](Date date) {
        const int back = (calendar.weekday(date) - calendar.firstWeekday() + 7) % 7;
        return calendar.adding(Calendar::Unit::Day, -back, calendar.startOfDay(date));
    };
    const int days = calendar.daysBetween(weekStart(from), weekStart(to));
    // Both ends are week starts, so the day count is a whole number of weeks.
    return days >= 0 ? days / 7 : -((-days + 6) / 7);
}

std::optional<QByteArray> TaskRecurrenceRule::encode() const
{
    const auto endJson = endText(end);
    if (!endJson)
        return std::nullopt;
    QList<int> days(weekdays.begin(), weekdays.end());
    std::sort(days.begin(), days.end());
    QList<QByteArray> dayTexts;
    for (int day : days)
        dayTexts.append(JsonText::value(QJsonValue(day)));

    JsonText::ObjectWriter writer;
    writer.add("frequency", JsonText::value(frequency.rawValue()));
    writer.add("interval", JsonText::value(QJsonValue(interval)));
    writer.add("customUnit", JsonText::value(customUnit.rawValue()));
    writer.add("weekdays", JsonText::array(dayTexts));
    writer.add("end", *endJson);
    if (excludedDayIdentifiers) {
        QStringList keys(excludedDayIdentifiers->begin(), excludedDayIdentifiers->end());
        keys.sort();
        QList<QByteArray> keyTexts;
        for (const QString &key : keys)
            keyTexts.append(JsonText::value(key));
        writer.add("excludedDayIdentifiers", JsonText::array(keyTexts));
    }
    return writer.finish();
}

std::optional<TaskRecurrenceRule> TaskRecurrenceRule::decode(const QByteArray &json)
{
    const auto document = JsonText::parse(json);
    if (!document || !document->isObject())
        return std::nullopt;
    return fromJsonObject(document->object());
}

std::optional<TaskRecurrenceRule> TaskRecurrenceRule::fromJsonObject(const QJsonObject &object, QString *error)
{
    const auto wrongType = [error]() -> std::optional<TaskRecurrenceRule> {
        JsonText::setError(error, QStringLiteral("The repeat rule is missing a key or has one of the wrong type."));
        return std::nullopt;
    };
    const QJsonValue frequencyValue = object.value(QStringLiteral("frequency"));
    const QJsonValue unitValue = object.value(QStringLiteral("customUnit"));
    const QJsonValue weekdaysValue = object.value(QStringLiteral("weekdays"));
    const QJsonValue endValue = object.value(QStringLiteral("end"));
    const auto frequency = frequencyValue.isString() ? RecurrenceFrequency::fromRawValue(frequencyValue.toString())
                                                     : std::nullopt;
    const auto unit = unitValue.isString() ? RecurrenceUnit::fromRawValue(unitValue.toString()) : std::nullopt;
    const auto interval = JsonText::integer(object.value(QStringLiteral("interval")));
    if (!frequency || !unit || !interval || !weekdaysValue.isArray() || !endValue.isObject())
        return wrongType();

    TaskRecurrenceRule rule;
    rule.frequency = *frequency;
    rule.customUnit = *unit;
    rule.interval = *interval;
    for (const QJsonValue &day : weekdaysValue.toArray()) {
        const auto number = JsonText::integer(day);
        if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            return wrongType();
        rule.weekdays.insert(int(*number));
    }
    const auto decodedEnd = RecurrenceEnd::fromJson(endValue.toObject(), error);
    if (!decodedEnd)
        return std::nullopt;
    rule.end = *decodedEnd;

    const QJsonValue excluded = object.value(QStringLiteral("excludedDayIdentifiers"));
    if (!excluded.isUndefined() && !excluded.isNull()) {
        if (!excluded.isArray())
            return wrongType();
        QSet<QString> keys;
        for (const QJsonValue &key : excluded.toArray()) {
            if (!key.isString())
                return wrongType();
            keys.insert(key.toString());
        }
        rule.excludedDayIdentifiers = keys;
    }
    return rule;
}

size_t qHash(const TaskRecurrenceRule &rule, size_t seed)
{
    QList<int> days(rule.weekdays.begin(), rule.weekdays.end());
    std::sort(days.begin(), days.end());
    seed = qHashMulti(seed, int(rule.frequency), rule.interval, int(rule.customUnit), days, int(rule.end.kind()),
                      rule.end.date().secondsSinceReference(), rule.end.count());
    if (!rule.excludedDayIdentifiers)
        return qHash(0, seed);
    QStringList keys(rule.excludedDayIdentifiers->begin(), rule.excludedDayIdentifiers->end());
    keys.sort();
    return qHashMulti(seed, 1, keys);
}
