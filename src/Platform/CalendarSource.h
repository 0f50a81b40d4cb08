#pragma once

#include "Platform/Calendar.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>

#include <functional>

/**
 * The user's calendar as it is at each call. The time zone may change while the application runs
 * (a trip, a changed setting), so holders ask here each time rather than keep a calendar; those
 * that keep figures built in the old zone listen to `timeZoneChanged`.
 */
class CalendarSource : public QObject
{
    Q_OBJECT

public:
    /** The system's time zone and the default locale, read at each call. */
    explicit CalendarSource(QObject *parent = nullptr);
    /** `read` gives the calendar at each call (tests hand in one they change). */
    explicit CalendarSource(std::function<Calendar()> read, QObject *parent = nullptr);

    [[nodiscard]] Calendar calendar() const;
    /** The same source as a function, for services that take one. */
    [[nodiscard]] std::function<Calendar()> reader() const;

    /**
     * Reads the time zone again and announces it when it differs from the last one seen. The
     * system tells no one, so the composition root calls this when the zone may have moved (the
     * application becoming active); tests call it after changing theirs.
     */
    void check();

Q_SIGNALS:
    void timeZoneChanged();

private:
    std::function<Calendar()> m_read;
    QByteArray m_zoneId;
};
