#include "Models/TindrelCalendarDay.h"

#include <QtCore/QStringList>

namespace {

// Base-10 digits with at most a leading plus sign; nothing else.
std::optional<int> wholeNumber(QStringView piece)
{
    QStringView digits = piece;
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

TindrelCalendarDay TindrelCalendarDay::fromDate(Date date, const Calendar &calendar)
{
    const DateComponents c = calendar.components(date);
    return {c.year != 0 ? c.year : 1970, c.month != 0 ? c.month : 1, c.day != 0 ? c.day : 1};
}

std::optional<TindrelCalendarDay> TindrelCalendarDay::fromIdentifier(QStringView identifier)
{
    QList<int> numbers;
    for (QStringView piece : identifier.split(u'-', Qt::SkipEmptyParts)) {
        if (const auto number = wholeNumber(piece))
            numbers.append(*number);
    }
    if (numbers.size() != 3 || numbers[1] < 1 || numbers[1] > 12 || numbers[2] < 1 || numbers[2] > 31)
        return std::nullopt;
    return TindrelCalendarDay{numbers[0], numbers[1], numbers[2]};
}

QString TindrelCalendarDay::identifier() const
{
    return QString::asprintf("%04d-%02d-%02d", year, month, day);
}

std::optional<Date> TindrelCalendarDay::date(const Calendar &calendar) const
{
    DateComponents components;
    components.year = year;
    components.month = month;
    components.day = day;
    return calendar.date(components);
}

const TindrelCalendarDays::Day &TindrelCalendarDays::day(const TindrelCalendarDay &day)
{
    // Months and days are below 64 once parsed; years take the rest.
    const qint64 key = (qint64(day.year) << 12) | (qint64(day.month) << 6) | qint64(day.day);
    auto found = m_days.find(key);
    if (found != m_days.end())
        return found->second;
    Day made;
    made.day = day;
    made.start = day.date(m_calendar);
    made.exists = made.start && TindrelCalendarDay::fromDate(*made.start, m_calendar) == day;
    made.identifier = day.identifier();
    return m_days.emplace(key, std::move(made)).first->second;
}

const TindrelCalendarDays::Day *TindrelCalendarDays::existingDay(const QString &identifier)
{
    const auto found = m_identifiers.constFind(identifier);
    if (found != m_identifiers.constEnd())
        return *found;
    const Day *known = nullptr;
    if (const auto parsed = TindrelCalendarDay::fromIdentifier(identifier)) {
        const Day &formed = day(*parsed);
        if (formed.exists)
            known = &formed;
    }
    m_identifiers.insert(identifier, known);
    return known;
}

const TindrelCalendarDays::Day &TindrelCalendarDays::dayOf(Date date)
{
    return day(TindrelCalendarDay::fromDate(date, m_calendar));
}
