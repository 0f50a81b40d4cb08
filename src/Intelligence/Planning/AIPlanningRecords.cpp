#include "Intelligence/Planning/AIPlanningRecords.h"

#include <QtCore/QJsonArray>

#include <cmath>

QString aiUuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

bool aiUuidBefore(const QUuid &a, const QUuid &b)
{
    return a.toRfc4122() < b.toRfc4122();
}

namespace {
std::optional<qint64> jsonInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > 9.0e15)
        return std::nullopt;
    return qint64(number);
}

std::optional<QUuid> jsonUuid(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QUuid id(value.toString());
    if (id.isNull() && value.toString() != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

/** Absent or null: none; a number: the instant; anything else fails the whole record. */
bool jsonOptionalDate(const QJsonObject &object, const char *key, std::optional<Date> &out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isDouble())
        return false;
    out = Date(value.toDouble());
    return true;
}

bool jsonOptionalText(const QJsonObject &object, const char *key, std::optional<QString> &out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}
} // namespace

QJsonObject AIPlanningTask::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), aiUuidText(id)},
                  {QStringLiteral("title"), title},
                  {QStringLiteral("subject"), subject},
                  {QStringLiteral("type"), type},
                  {QStringLiteral("priority"), priority},
                  {QStringLiteral("estimatedMinutes"), estimatedMinutes},
                  {QStringLiteral("progress"), progress}};
    if (deadline)
        o.insert(QStringLiteral("deadline"), deadline->secondsSinceReference());
    if (plannedDate)
        o.insert(QStringLiteral("plannedDate"), plannedDate->secondsSinceReference());
    const std::pair<const char *, const std::optional<QString> *> texts[] = {
        {"notes", &notes}, {"detail", &detail}, {"remoteInstructions", &remoteInstructions}, {"examScope", &examScope}};
    for (const auto &[key, text] : texts)
        if (*text)
            o.insert(QLatin1String(key), **text);
    return o;
}

std::optional<AIPlanningTask> AIPlanningTask::fromJson(const QJsonObject &o)
{
    AIPlanningTask t;
    const auto id = jsonUuid(o.value(QLatin1String("id")));
    const auto priority = jsonInteger(o.value(QLatin1String("priority")));
    const auto minutes = jsonInteger(o.value(QLatin1String("estimatedMinutes")));
    const QJsonValue progress = o.value(QLatin1String("progress"));
    for (const char *key : {"title", "subject", "type"})
        if (!o.value(QLatin1String(key)).isString())
            return std::nullopt;
    if (!id || !priority || !minutes || !progress.isDouble())
        return std::nullopt;
    t.id = *id;
    t.title = o.value(QLatin1String("title")).toString();
    t.subject = o.value(QLatin1String("subject")).toString();
    t.type = o.value(QLatin1String("type")).toString();
    t.priority = *priority;
    t.estimatedMinutes = *minutes;
    t.progress = progress.toDouble();
    if (!jsonOptionalDate(o, "deadline", t.deadline) || !jsonOptionalDate(o, "plannedDate", t.plannedDate)
        || !jsonOptionalText(o, "notes", t.notes) || !jsonOptionalText(o, "detail", t.detail)
        || !jsonOptionalText(o, "remoteInstructions", t.remoteInstructions)
        || !jsonOptionalText(o, "examScope", t.examScope))
        return std::nullopt;
    return t;
}

QJsonObject AIStudySession::toJson() const
{
    return {{QStringLiteral("id"), aiUuidText(id)},
            {QStringLiteral("taskID"), aiUuidText(taskID)},
            {QStringLiteral("start"), start.secondsSinceReference()},
            {QStringLiteral("minutes"), minutes}};
}

std::optional<AIStudySession> AIStudySession::fromJson(const QJsonObject &o)
{
    const auto id = jsonUuid(o.value(QLatin1String("id")));
    const auto task = jsonUuid(o.value(QLatin1String("taskID")));
    const QJsonValue start = o.value(QLatin1String("start"));
    const auto minutes = jsonInteger(o.value(QLatin1String("minutes")));
    if (!id || !task || !start.isDouble() || !minutes)
        return std::nullopt;
    return AIStudySession{*id, *task, Date(start.toDouble()), *minutes};
}

std::optional<AIPlanningConstraint> AIPlanningConstraint::fromJson(const QJsonObject &o)
{
    AIPlanningConstraint c;
    const QJsonValue reduce = o.value(QLatin1String("reduceTodayWorkload"));
    const QJsonValue weekdays = o.value(QLatin1String("excludedWeekdays"));
    const QJsonValue unsupported = o.value(QLatin1String("unsupported"));
    const QJsonValue minutes = o.value(QLatin1String("maximumDailyMinutes"));
    if (!reduce.isBool() || !weekdays.isArray() || !unsupported.isArray())
        return std::nullopt;
    c.reduceTodayWorkload = reduce.toBool();
    if (!minutes.isUndefined() && !minutes.isNull()) {
        c.maximumDailyMinutes = jsonInteger(minutes);
        if (!c.maximumDailyMinutes)
            return std::nullopt;
    }
    for (const QJsonValue &day : weekdays.toArray()) {
        const auto n = jsonInteger(day);
        if (!n)
            return std::nullopt;
        c.excludedWeekdays.append(*n);
    }
    for (const QJsonValue &entry : unsupported.toArray()) {
        if (!entry.isString())
            return std::nullopt;
        c.unsupported.append(entry.toString());
    }
    return c;
}

QJsonObject AIPlanningConstraint::toJson() const
{
    QJsonArray days;
    for (qint64 d : excludedWeekdays)
        days.append(d);
    QJsonObject o{{QStringLiteral("reduceTodayWorkload"), reduceTodayWorkload},
                  {QStringLiteral("excludedWeekdays"), days},
                  {QStringLiteral("unsupported"), QJsonArray::fromStringList(unsupported)}};
    if (maximumDailyMinutes)
        o.insert(QStringLiteral("maximumDailyMinutes"), *maximumDailyMinutes);
    return o;
}

bool AIPlanProposal::replaces(const AIStudySession &session, const QSet<QUuid> &taskIDs, Date from, std::optional<Date> until)
{
    return taskIDs.contains(session.taskID) && session.start >= from && (!until || session.start < *until);
}
