#include "Platform/Date.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <cmath>

Date Date::now()
{
    return fromUnixTime(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
}

Date Date::fromDateTime(const QDateTime &dateTime)
{
    return fromUnixTime(double(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

std::optional<Date> Date::fromIso8601(const QString &text)
{
    // Qt's ISO parser accepts fractions and missing offsets; the stored format allows neither.
    static const QRegularExpression shape(QStringLiteral(
        R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:?\d{2})$)"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return fromDateTime(parsed);
}

QDateTime Date::toDateTime() const
{
    const double ms = std::floor(unixTime() * 1000.0);
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
}

QString Date::toIso8601() const
{
    const qint64 whole = qint64(std::floor(unixTime()));
    // Qt::UTC, not QTimeZone::utc(): only the former writes the "Z" suffix.
    return QDateTime::fromSecsSinceEpoch(whole, Qt::UTC).toString(Qt::ISODate);
}
