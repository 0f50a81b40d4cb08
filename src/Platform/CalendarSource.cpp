#include "Platform/CalendarSource.h"

#include <QtCore/QTimeZone>

CalendarSource::CalendarSource(QObject *parent) : CalendarSource([] { return Calendar::current(); }, parent) {}

CalendarSource::CalendarSource(std::function<Calendar()> read, QObject *parent)
    : QObject(parent), m_read(std::move(read)), m_zoneId(calendar().timeZone().id())
{
}

Calendar CalendarSource::calendar() const
{
    return m_read ? m_read() : Calendar();
}

std::function<Calendar()> CalendarSource::reader() const
{
    return [this] { return calendar(); };
}

void CalendarSource::check()
{
    const QByteArray zone = calendar().timeZone().id();
    if (zone == m_zoneId)
        return;
    m_zoneId = zone;
    Q_EMIT timeZoneChanged();
}

#include "moc_CalendarSource.cpp"
