#include "Intelligence/Extraction/AIDeadlineMapping.h"

#include "Intelligence/Planning/AIRegex.h"
#include "Intelligence/Planning/AIContextBuilder.h"
#include "Platform/Calendar.h"

#include <QtCore/QSet>

#include <unicode/uchar.h>

namespace {
using AIRegex::Case;

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

const QStringList &englishWeekdays()
{
    static const QStringList days{u("monday"), u("tuesday"), u("wednesday"), u("thursday"),
                                  u("friday"), u("saturday"), u("sunday")};
    return days;
}

// A weekday or month as English notices write them, full or shortened; longer forms first.
const QString englishWeekday = u("monday|mon|tuesday|tues|tue|wednesday|wed|thursday|thurs|thur|thu|friday|fri|saturday|sat|sunday|sun");
const QString englishMonth = u("january|jan|february|feb|march|mar|april|apr|may|june|jun|july|jul|august|aug|"
                               "september|sept|sep|october|oct|november|nov|december|dec");

int englishWeekdayIndex(const QString &word)
{
    const QString prefix = word.left(3);
    for (int i = 0; i < englishWeekdays().size(); ++i)
        if (englishWeekdays().at(i).startsWith(prefix))
            return i;
    return -1;
}

int englishMonthNumber(const QString &word)
{
    static const QStringList months{u("jan"), u("feb"), u("mar"), u("apr"), u("may"), u("jun"),
                                    u("jul"), u("aug"), u("sep"), u("oct"), u("nov"), u("dec")};
    return int(months.indexOf(word.left(3))) + 1;
}

const QString &clock()
{
    static const QString pattern = u("(?:[0-2]?\\d:[0-5]\\d(?::[0-5]\\d)?(?:\\s*[ap]\\.?m\\.?)?|\\d{1,2}\\s*[ap]\\.?m\\.?|"
                                     "(?:上午|早上|中午|下午|晚上|凌晨)?\\s*\\d{1,2}\\s*[点點時时](?:半|\\d{1,2}\\s*分?)?)");
    return pattern;
}

const QString &datePhrase()
{
    static const QString pattern = u("^(?:(\\d{4})[-年/](\\d{1,2})[-月/](\\d{1,2})(?:日|号)?|(\\d{1,2})月(\\d{1,2})(?:日|号)|"
                                     "(day after tomorrow|tomorrow|today|后天|後天|明天|今天|(?:this|next)\\h+(?:")
        + englishWeekdays().join(QLatin1Char('|')) + u(")|[本下这這][周週][一二三四五六日天]))(?:[t\\h]*(?:at\\h+|by\\h+)?(")
        + clock() + u("))?$");
    return pattern;
}

// "Tuesday 22 December", "Tue, Dec 22nd 2026", "22nd of December", "December 22, 2026 at 3pm".
const QString &englishDatePhrase()
{
    static const QString pattern = u("^(?:(") + englishWeekday + u(")\\.?,?\\h+(?:the\\h+)?)?(?:(\\d{1,2})(?:st|nd|rd|th)?(?:\\h+of)?\\h+(")
        + englishMonth + u(")\\.?|(") + englishMonth + u(")\\.?\\h+(?:the\\h+)?(\\d{1,2})(?:st|nd|rd|th)?)(?:,?\\h+(\\d{4}))?(?:,?[t\\h]*(?:at\\h+|by\\h+)?(")
        + clock() + u("))?$");
    return pattern;
}
const QString weekdayBefore = u("\\b(?:") + englishWeekday + u(")\\.?,?\\h+(?:the\\h+)?$");
const QString monthStart = u("^(?:") + englishMonth + u(")\\b");
const QString monthInside = u("\\b(?:") + englishMonth + u(")\\b");
const QString ordinalAfter = u("^(?:st|nd|rd|th)\\b");
const QString yearAfter = u("^,?\\h+\\d{4}\\b");

const QString timePattern = u("^(上午|早上|中午|下午|晚上|凌晨)?\\s*(\\d{1,2})(?::(\\d{2})(?::(\\d{2}))?|\\s*[点點時时](半|\\d{1,2})?\\s*分?)?\\s*([ap]\\.?m\\.?)?$");
const QString isoSuffix = u("^T\\d{2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?(?:Z|[+-]\\d{2}:\\d{2})");
const QString trailingTime = u("^\\h*(?:t|(?:at|by)\\h+)?") + clock();
const QString timeZone = u("^\\h+(?:UTC|GMT|[ECMP][DS]T|CET|CEST|JST|BST|HKT|SGT)\\b");
const QString dayAfterPrefix = u("\\bday after $");

bool isNumeric(char32_t c)
{
    return u_getIntPropertyValue(UChar32(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

char32_t firstScalar(const QString &s)
{
    return s.isEmpty() ? 0 : s.toUcs4().constFirst();
}
char32_t lastScalar(const QString &s)
{
    return s.isEmpty() ? 0 : s.toUcs4().constLast();
}

QString widen(const QString &text, const QString &source, qsizetype at, qsizetype length)
{
    QString phrase = source.mid(at, length);
    const QString before = source.mid(std::max<qsizetype>(0, at - 16), std::min<qsizetype>(16, at));
    QString after = source.mid(at + length, 55);
    if (text.compare(u("tomorrow"), Qt::CaseInsensitive) == 0)
        if (auto prefix = AIRegex::firstMatch(dayAfterPrefix, before, Case::insensitive))
            phrase = *prefix + phrase;
    // An English date keeps the weekday written with it, so the two can be checked against each other.
    if (AIRegex::firstMatch(monthInside, phrase, Case::insensitive)) {
        const bool leadsWithDay = phrase.front().isDigit() || AIRegex::firstMatch(monthStart, phrase, Case::insensitive);
        const QString wider = source.mid(std::max<qsizetype>(0, at - 24), std::min<qsizetype>(24, at));
        if (leadsWithDay)
            if (auto weekday = AIRegex::firstMatch(weekdayBefore, wider, Case::insensitive))
                phrase = *weekday + phrase;
        if (phrase.back().isDigit())
            if (auto ordinal = AIRegex::firstMatch(ordinalAfter, after, Case::insensitive)) {
                phrase += *ordinal;
                after = after.mid(ordinal->size());
            }
        if (!AIRegex::firstMatch(u("\\d{4}"), phrase, Case::sensitive))
            if (auto year = AIRegex::firstMatch(yearAfter, after, Case::sensitive)) {
                phrase += *year;
                after = after.mid(year->size());
            }
    }
    if (auto iso = AIRegex::firstMatch(isoSuffix, after, Case::sensitive))
        return phrase + *iso;
    if (!AIRegex::firstMatch(clock(), phrase, Case::insensitive)) {
        const auto time = AIRegex::firstMatch(trailingTime, after, Case::insensitive);
        if (!time)
            return phrase;
        phrase += *time;
        after = after.mid(time->size());
    }
    if (auto zone = AIRegex::firstMatch(timeZone, after, Case::insensitive))
        phrase += *zone;
    return phrase;
}

std::optional<int> number(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int n = text->toInt(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

std::optional<Date> relativeDay(const QString &word, Date reference, const Calendar &g)
{
    static const QHash<QString, int> relative{{u("today"), 0},   {u("tomorrow"), 1}, {u("day after tomorrow"), 2},
                                              {u("今天"), 0},     {u("明天"), 1},      {u("后天"), 2},
                                              {u("後天"), 2}};
    const Date today = g.startOfDay(reference);
    if (relative.contains(word))
        return g.adding(Calendar::Unit::Day, relative.value(word), today);
    int index = -1;
    bool next = false;
    if (word.startsWith(u("this")) || word.startsWith(u("next"))) {
        index = int(englishWeekdays().indexOf(word.simplified().split(QLatin1Char(' ')).constLast()));
        next = word.startsWith(u("next"));
    } else {
        static const QString chinese = u("一二三四五六日");
        QString last = word.right(1);
        if (last == u("天"))
            last = u("日");
        index = int(chinese.indexOf(last));
        next = word.startsWith(u("下"));
    }
    if (index < 0)
        return std::nullopt;
    const int referenceIndex = (g.weekday(reference) + 5) % 7;
    return g.adding(Calendar::Unit::Day, index - referenceIndex + (next ? 7 : 0), today);
}
std::optional<Date> atTime(Date day, const std::optional<QString> &time, const Calendar &g)
{
    if (!time)
        return g.dateBySetting(day, 23, 59, 0);
    const auto t = AIRegex::captures(timePattern, *time);
    if (!t)
        return std::nullopt;
    auto hour = number((*t)[2]);
    if (!hour)
        return std::nullopt;
    const QString marker = (*t)[6].value_or(QString());
    const QString period = (*t)[1].value_or(QString());
    if (!marker.isEmpty()) {
        if (*hour < 1 || *hour > 12)
            return std::nullopt;
        if (marker.startsWith(QLatin1Char('p')) && *hour < 12)
            *hour += 12;
        else if (marker.startsWith(QLatin1Char('a')) && *hour == 12)
            *hour = 0;
    } else if (!period.isEmpty()) {
        const bool later = period == u("中午") || period == u("下午") || period == u("晚上");
        const bool early = period == u("凌晨") || period == u("早上") || period == u("上午");
        if (later && *hour <= 11)
            *hour += 12;
        else if (early && *hour == 12)
            *hour = 0;
    }
    int minute = 0;
    if ((*t)[5] == u("半"))
        minute = 30;
    else
        minute = number((*t)[3] ? (*t)[3] : (*t)[5]).value_or(0);
    const int second = number((*t)[4]).value_or(0);
    if (*hour < 0 || *hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    const Date result = g.dateBySetting(day, *hour, minute, second);
    const DateComponents c = g.components(result);
    if (!g.isSameDay(result, day) || c.hour != *hour || c.minute != minute)
        return std::nullopt;
    return result;
}

// A day and month in English words. Without a year the reference's year is meant, or the next one
// for a day already past whose named weekday only the next year's agrees with (a January date in a
// December notice). A weekday named with the date must agree with it, or nothing is read.
std::optional<Date> englishDate(const QList<std::optional<QString>> &m, Date reference, const Calendar &g)
{
    const int month = englishMonthNumber(*(m[3] ? m[3] : m[4]));
    const auto dayOfMonth = number(m[2] ? m[2] : m[5]);
    if (month < 1 || !dayOfMonth)
        return std::nullopt;
    const int weekday = m[1] ? englishWeekdayIndex(*m[1]) : -1;
    const auto onDay = [&](int year) -> std::optional<Date> {
        const auto noon = g.date({year, month, *dayOfMonth, 12, 0, 0, 0});
        if (!noon || g.components(*noon).month != month || g.components(*noon).day != *dayOfMonth)
            return std::nullopt;
        return noon;
    };
    const auto agrees = [&](Date day) { return weekday < 0 || (g.weekday(day) + 5) % 7 == weekday; };
    std::optional<Date> day;
    if (const auto year = number(m[6])) {
        day = onDay(*year);
    } else {
        const int thisYear = g.components(reference).year;
        day = onDay(thisYear);
        if (day && !agrees(*day) && *day < g.startOfDay(reference))
            day = onDay(thisYear + 1);
    }
    if (!day || !agrees(*day))
        return std::nullopt;
    return atTime(*day, m[7], g);
}
} // namespace

std::optional<QString> AIDeadlineMapping::evidence(const QString &text, const QString &source)
{
    if (text.isEmpty())
        return std::nullopt;
    QSet<QString> results;
    QString only;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = source.indexOf(text, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        from = at + text.size();
        if (isNumeric(firstScalar(text)) && at > 0 && isNumeric(lastScalar(source.left(at))))
            continue;
        if (isNumeric(lastScalar(text)) && from < source.size() && isNumeric(firstScalar(source.mid(from, 2))))
            continue;
        only = widen(text, source, at, text.size());
        results.insert(only);
    }
    if (results.size() != 1)
        return std::nullopt;
    return only;
}

std::optional<Date> AIDeadlineMapping::isoDateTime(const QString &text, bool fractions)
{
    const QString pattern = fractions ? u("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(\\.\\d+)?(Z|[+-]\\d{2}:?\\d{2})$")
                                      : u("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})()(Z|[+-]\\d{2}:?\\d{2})$");
    const auto g = AIRegex::captures(pattern, text, Case::insensitive);
    if (!g)
        return std::nullopt;
    DateComponents c{number((*g)[1]).value_or(0), number((*g)[2]).value_or(0), number((*g)[3]).value_or(0),
                     number((*g)[4]).value_or(-1), number((*g)[5]).value_or(-1), number((*g)[6]).value_or(-1), 0};
    if (c.hour > 23 || c.minute > 59 || c.second > 59)
        return std::nullopt;
    const Calendar utc(QTimeZone::utc(), QLocale::c());
    const auto base = utc.date(c);
    if (!base || utc.components(*base).day != c.day)
        return std::nullopt;
    double seconds = base->secondsSinceReference();
    if ((*g)[7] && !(*g)[7]->isEmpty())
        seconds += (*g)[7]->toDouble();
    const QString zone = (*g)[8].value_or(QString());
    if (zone.compare(u("z"), Qt::CaseInsensitive) != 0) {
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        const int offset = digits.mid(1, 2).toInt() * 3600 + digits.mid(3, 2).toInt() * 60;
        seconds -= zone.startsWith(QLatin1Char('-')) ? -offset : offset;
    }
    return Date(seconds);
}

std::optional<Date> AIDeadlineMapping::date(const QString &text, Date reference, const Calendar &calendar)
{
    if (auto instant = isoDateTime(text, false))
        return instant;
    if (auto instant = isoDateTime(text, true))
        return instant;
    const Calendar g(calendar.timeZone(), QLocale::c());
    const QString lowered = text.trimmed().toLower();
    if (const auto english = AIRegex::captures(englishDatePhrase(), lowered))
        return englishDate(*english, reference, g);
    const auto groups = AIRegex::captures(datePhrase(), lowered);
    if (!groups)
        return std::nullopt;
    const auto &m = *groups;
    std::optional<Date> day;
    if (m[6]) {
        day = relativeDay(*m[6], reference, g);
    } else {
        const int year = number(m[1]).value_or(g.components(reference).year);
        const auto month = number(m[2] ? m[2] : m[4]);
        const auto dayOfMonth = number(m[3] ? m[3] : m[5]);
        if (!month || !dayOfMonth)
            return std::nullopt;
        day = g.date({year, *month, *dayOfMonth, 12, 0, 0, 0});
        if (day && (g.components(*day).month != *month || g.components(*day).day != *dayOfMonth))
            day.reset();
    }
    if (!day)
        return std::nullopt;
    return atTime(*day, m[7], g);
}

QString AIDeadlineMapping::referenceLabel(Date date, const Calendar &calendar)
{
    QString weekday = englishWeekdays().at((calendar.weekday(date) + 5) % 7);
    weekday[0] = weekday[0].toUpper();
    return AIContextBuilder::iso8601(date, calendar) + QStringLiteral(" (") + weekday + QLatin1Char(')');
}
