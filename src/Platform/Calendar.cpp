#include "Platform/Calendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cmath>

namespace {

icu::Locale icuLocale(const QLocale &locale)
{
    return icu::Locale(locale.name().toUtf8().constData());
}

icu::TimeZone *icuZone(const QTimeZone &zone)
{
    const QByteArray id = zone.isValid() ? zone.id() : QByteArrayLiteral("UTC");
    return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData()));
}

UCalendarDateFields icuField(Calendar::Unit unit)
{
    switch (unit) {
    case Calendar::Unit::Second: return UCAL_SECOND;
    case Calendar::Unit::Minute: return UCAL_MINUTE;
    case Calendar::Unit::Hour: return UCAL_HOUR_OF_DAY;
    case Calendar::Unit::Day: return UCAL_DATE;
    case Calendar::Unit::Week: return UCAL_WEEK_OF_YEAR;
    case Calendar::Unit::Month: return UCAL_MONTH;
    case Calendar::Unit::Year: return UCAL_YEAR;
    }
    return UCAL_DATE;
}

constexpr double msPerSecond = 1000.0;

} // namespace

struct Calendar::Private
{
    QTimeZone zone;
    QLocale locale;
    // ICU calendars are stateful; every const operation sets the time it works on first.
    mutable std::unique_ptr<icu::Calendar> cal;

    Private(const QTimeZone &z, const QLocale &l) : zone(z), locale(l)
    {
        UErrorCode status = U_ZERO_ERROR;
        auto *greg = new icu::GregorianCalendar(icuZone(zone), icuLocale(locale), status);
        // Proleptic Gregorian, as stored dates assume.
        greg->setGregorianChange(-std::numeric_limits<double>::infinity(), status);
        greg->setLenient(true);
        greg->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
        greg->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
        cal.reset(greg);
    }

    void setDate(Date date) const
    {
        UErrorCode status = U_ZERO_ERROR;
        cal->setTime(std::floor(date.unixTime() * msPerSecond), status);
    }

    Date time() const
    {
        UErrorCode status = U_ZERO_ERROR;
        const UDate ms = cal->getTime(status);
        return Date::fromUnixTime(ms / msPerSecond);
    }

    int get(UCalendarDateFields field) const
    {
        UErrorCode status = U_ZERO_ERROR;
        return cal->get(field, status);
    }
};

Calendar::Calendar() : Calendar(QTimeZone::systemTimeZone(), QLocale()) {}

Calendar::Calendar(const QTimeZone &timeZone, const QLocale &locale)
    : d(std::make_unique<Private>(timeZone, locale))
{
}

Calendar::Calendar(const Calendar &other) : d(std::make_unique<Private>(other.d->zone, other.d->locale)) {}

Calendar &Calendar::operator=(const Calendar &other)
{
    if (this != &other)
        d = std::make_unique<Private>(other.d->zone, other.d->locale);
    return *this;
}

Calendar::~Calendar() = default;

Calendar Calendar::current()
{
    return Calendar(QTimeZone::systemTimeZone(), QLocale());
}

QTimeZone Calendar::timeZone() const { return d->zone; }
QLocale Calendar::locale() const { return d->locale; }

int Calendar::firstWeekday() const
{
    UErrorCode status = U_ZERO_ERROR;
    return int(d->cal->getFirstDayOfWeek(status));
}

DateComponents Calendar::components(Date date) const
{
    d->setDate(date);
    DateComponents c;
    c.year = d->get(UCAL_EXTENDED_YEAR);
    c.month = d->get(UCAL_MONTH) + 1;
    c.day = d->get(UCAL_DATE);
    c.hour = d->get(UCAL_HOUR_OF_DAY);
    c.minute = d->get(UCAL_MINUTE);
    c.second = d->get(UCAL_SECOND);
    c.weekday = d->get(UCAL_DAY_OF_WEEK);
    return c;
}

Date Calendar::dateLenient(const DateComponents &c) const
{
    d->cal->clear();
    d->cal->set(UCAL_EXTENDED_YEAR, c.year);
    d->cal->set(UCAL_MONTH, c.month - 1);
    d->cal->set(UCAL_DATE, c.day);
    d->cal->set(UCAL_HOUR_OF_DAY, c.hour);
    d->cal->set(UCAL_MINUTE, c.minute);
    d->cal->set(UCAL_SECOND, c.second);
    return d->time();
}

std::optional<Date> Calendar::date(const DateComponents &c) const
{
    // ICU's strict mode also rejects wall times inside a daylight-saving gap, which must
    // resolve forward instead, so the ranges are checked here and the time computed leniently.
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.hour < 0 || c.hour > 23 || c.minute < 0
        || c.minute > 59 || c.second < 0 || c.second > 59)
        return std::nullopt;
    const Date firstOfMonth = dateLenient({c.year, c.month, 1, 12, 0, 0, 0});
    if (c.day > daysInMonth(firstOfMonth))
        return std::nullopt;
    return dateLenient(c);
}

Date Calendar::dateBySetting(Date date, int hour, int minute, int second) const
{
    DateComponents c = components(date);
    c.hour = hour;
    c.minute = minute;
    c.second = second;
    return dateLenient(c);
}

Date Calendar::startOfDay(Date date) const
{
    return dateBySetting(date, 0, 0, 0);
}

Date Calendar::adding(Unit unit, int value, Date date) const
{
    d->setDate(date);
    UErrorCode status = U_ZERO_ERROR;
    d->cal->add(icuField(unit), value, status);
    return d->time();
}

int Calendar::weekday(Date date) const
{
    d->setDate(date);
    return d->get(UCAL_DAY_OF_WEEK);
}

bool Calendar::isSameDay(Date a, Date b) const
{
    return daysBetween(a, b) == 0;
}

int Calendar::daysBetween(Date from, Date to) const
{
    d->setDate(from);
    const int first = d->get(UCAL_JULIAN_DAY);
    d->setDate(to);
    return d->get(UCAL_JULIAN_DAY) - first;
}

int Calendar::daysInMonth(Date date) const
{
    d->setDate(date);
    UErrorCode status = U_ZERO_ERROR;
    return d->cal->getActualMaximum(UCAL_DATE, status);
}
