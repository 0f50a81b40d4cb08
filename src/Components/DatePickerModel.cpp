#include "Components/DatePickerModel.h"

#include "Platform/CalendarSource.h"
#include "Theme/TindrelQmlProvided.h"

#include <QtCore/QTimeZone>


DatePickerModel::DatePickerModel(QObject *parent)
    : QObject(parent)
{
}

void DatePickerModel::componentComplete()
{
    if (!m_clock)
        TindrelQml::whenProvided<Clock, CalendarSource>(
            this, [this](Clock *clock, CalendarSource *calendar) { setTimeSource(clock, calendar->reader()); });
}

void DatePickerModel::setTimeSource(Clock *clock, std::function<Calendar()> calendar)
{
    m_clock = clock;
    m_calendar = std::move(calendar);
    if (!m_date.isValid()) {
        if (const std::optional<QDateTime> now = currentMoment()) {
            m_date = *now;
            m_focus = now->date();
            Q_EMIT dateChanged();
        }
    }
    Q_EMIT changed();
}

std::optional<QDateTime> DatePickerModel::currentMoment() const
{
    if (!m_clock || !m_calendar)
        return std::nullopt;
    return m_clock->now().toDateTime().toTimeZone(m_calendar().timeZone());
}

QDate DatePickerModel::today() const
{
    if (m_today.isValid())
        return m_today;
    const std::optional<QDateTime> now = currentMoment();
    return now ? now->date() : QDate();
}

void DatePickerModel::setDate(const QDateTime &date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    m_focus = date.date();
    Q_EMIT dateChanged();
    Q_EMIT changed();
}

void DatePickerModel::setShowsTime(bool shows)
{
    if (shows == m_showsTime)
        return;
    m_showsTime = shows;
    Q_EMIT changed();
}

void DatePickerModel::setLocaleName(const QString &name)
{
    if (name == m_localeName)
        return;
    m_localeName = name;
    Q_EMIT changed();
}

void DatePickerModel::setToday(const QDate &day)
{
    if (day == m_today)
        return;
    m_today = day;
    Q_EMIT changed();
}

QString DatePickerModel::dateText() const
{
    if (!m_date.isValid())
        return {};
    const QLocale l = locale();
    const QString day = l.toString(m_date.date(), QLocale::ShortFormat);
    return m_showsTime ? day + QStringLiteral(" ") + l.toString(m_date.time(), QLocale::ShortFormat) : day;
}

QString DatePickerModel::monthTitle() const
{
    if (!m_focus.isValid())
        return {};
    const QLocale l = locale();
    return l.standaloneMonthName(m_focus.month(), QLocale::LongFormat) + QStringLiteral(" ") + QString::number(m_focus.year());
}

QStringList DatePickerModel::weekdayNames() const
{
    const QLocale l = locale();
    QStringList names;
    const int first = int(l.firstDayOfWeek());
    for (int i = 0; i < 7; ++i)
        names.append(l.standaloneDayName((first - 1 + i) % 7 + 1, QLocale::NarrowFormat));
    return names;
}

QDate DatePickerModel::firstCell() const
{
    const QDate first(m_focus.year(), m_focus.month(), 1);
    const int back = (first.dayOfWeek() - int(locale().firstDayOfWeek()) + 7) % 7;
    return first.addDays(-back);
}

QVariantList DatePickerModel::days() const
{
    QVariantList cells;
    if (!m_focus.isValid())
        return cells;
    const QDate start = firstCell();
    const QDate now = today();
    for (int i = 0; i < 42; ++i) {
        const QDate day = start.addDays(i);
        cells.append(QVariantMap{{QStringLiteral("day"), day.day()},
                                 {QStringLiteral("iso"), day.toString(Qt::ISODate)},
                                 {QStringLiteral("inMonth"), day.month() == m_focus.month()},
                                 {QStringLiteral("selected"), day == m_date.date()},
                                 {QStringLiteral("today"), day == now},
                                 {QStringLiteral("focused"), day == m_focus}});
    }
    return cells;
}

void DatePickerModel::beginPicking()
{
    m_focus = m_date.isValid() ? m_date.date() : today();
    Q_EMIT changed();
}

void DatePickerModel::moveFocus(int days)
{
    m_focus = m_focus.addDays(days);
    Q_EMIT changed();
}

void DatePickerModel::moveFocusMonths(int months)
{
    m_focus = m_focus.addMonths(months);
    Q_EMIT changed();
}

void DatePickerModel::choose(const QString &isoDay)
{
    const QDate day = QDate::fromString(isoDay, Qt::ISODate);
    if (!day.isValid())
        return;
    m_focus = day;
    const QDateTime chosen(day, m_date.isValid() ? m_date.time() : QTime(0, 0), m_date.timeZone());
    if (chosen != m_date) {
        m_date = chosen;
        Q_EMIT dateChanged();
    }
    Q_EMIT changed();
    Q_EMIT picked(m_date);
}

void DatePickerModel::setTime(int hour, int minute)
{
    const QTime time(hour, minute);
    const QDate day = m_date.isValid() ? m_date.date() : today();
    if (!time.isValid() || !day.isValid())
        return;
    const QDateTime chosen(day, time, m_date.timeZone());
    if (chosen != m_date) {
        m_date = chosen;
        Q_EMIT dateChanged();
        Q_EMIT changed();
    }
    Q_EMIT picked(m_date);
}

#include "moc_DatePickerModel.cpp"
