#include "Theme/TindrelFormat.h"

#include "Theme/TindrelLocalization.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

icu::Locale icuLocale(const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale result = icu::Locale::forLanguageTag(locale.bcp47Name().toUtf8().constData(), status);
    return U_FAILURE(status) ? icu::Locale("en") : result;
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::TimeZone *icuZone(const QTimeZone &zone)
{
    const QByteArray id = zone.isValid() ? zone.id() : QByteArrayLiteral("UTC");
    return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData()));
}

/** A date formatter for a pattern skeleton; formats in the zone it is handed each time. */
class SkeletonFormatter
{
public:
    SkeletonFormatter(const char *skeleton, const QLocale &locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale loc = icuLocale(locale);
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(loc, status));
        if (U_FAILURE(status))
            return;
        const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
        if (U_FAILURE(status))
            return;
        m_format = std::make_unique<icu::SimpleDateFormat>(pattern, loc, status);
        if (U_FAILURE(status))
            m_format.reset();
    }

    QString format(Date date, const QTimeZone &zone)
    {
        QMutexLocker lock(&m_mutex);
        if (!m_format)
            return {};
        if (zone.id() != m_zoneId) {
            m_format->adoptTimeZone(icuZone(zone));
            m_zoneId = zone.id();
        }
        icu::UnicodeString out;
        m_format->format(std::floor(date.unixTime() * 1000.0), out);
        return fromIcu(out);
    }

private:
    QMutex m_mutex;
    std::unique_ptr<icu::SimpleDateFormat> m_format;
    QByteArray m_zoneId;
};

class PercentFormatter
{
public:
    explicit PercentFormatter(const QLocale &locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        m_format.reset(icu::NumberFormat::createPercentInstance(icuLocale(locale), status));
        if (U_FAILURE(status)) {
            m_format.reset();
            return;
        }
        m_format->setMinimumFractionDigits(0);
        m_format->setMaximumFractionDigits(0);
        m_format->setRoundingMode(icu::NumberFormat::kRoundHalfEven);
    }

    QString format(double clamped)
    {
        QMutexLocker lock(&m_mutex);
        if (!m_format)
            return {};
        icu::UnicodeString out;
        m_format->format(clamped, out);
        return fromIcu(out);
    }

private:
    QMutex m_mutex;
    std::unique_ptr<icu::NumberFormat> m_format;
};

QString percentWith(PercentFormatter &formatter, double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("—");
    const double clamped = value <= 0.0 ? 0.0 : std::min(value, 1.0);
    QString text = formatter.format(clamped);
    if (text.isEmpty())
        text = QString::number(qint64(std::trunc(clamped * 100.0))) + QLatin1Char('%');
    return text;
}

SkeletonFormatter &monthDayFormatter()
{
    static SkeletonFormatter formatter("MMMd", TindrelLocalization::preferredLocale());
    return formatter;
}

SkeletonFormatter &monthYearFormatter()
{
    static SkeletonFormatter formatter("MMMMyyyy", TindrelLocalization::preferredLocale());
    return formatter;
}

PercentFormatter &percentFormatter()
{
    static PercentFormatter formatter(TindrelLocalization::preferredLocale());
    return formatter;
}

} // namespace

QString TindrelFormat::monthDay(Date date)
{
    return monthDayFormatter().format(date, QTimeZone::systemTimeZone());
}

QString TindrelFormat::monthDay(Date date, const QLocale &locale, const QTimeZone &timeZone)
{
    return SkeletonFormatter("MMMd", locale).format(date, timeZone);
}

QString TindrelFormat::skeletonDate(Date date, const char *skeleton, const QLocale &locale, const QTimeZone &timeZone)
{
    // A pattern generator costs far more than the formatting: lists format many rows, so each
    // skeleton and locale gets one formatter for the process.
    static QMutex mutex;
    static std::map<std::pair<QByteArray, QString>, std::unique_ptr<SkeletonFormatter>> formatters;
    SkeletonFormatter *formatter = nullptr;
    {
        QMutexLocker lock(&mutex);
        auto &slot = formatters[{QByteArray(skeleton), locale.bcp47Name()}];
        if (!slot)
            slot = std::make_unique<SkeletonFormatter>(skeleton, locale);
        formatter = slot.get();
    }
    return formatter->format(date, timeZone);
}

QString TindrelFormat::monthYear(Date date)
{
    return monthYearFormatter().format(date, QTimeZone::systemTimeZone());
}

QString TindrelFormat::monthYear(Date date, const QLocale &locale, const QTimeZone &timeZone)
{
    return SkeletonFormatter("MMMMyyyy", locale).format(date, timeZone);
}

QString TindrelFormat::skeleton(Date date, const char *skeleton, const QLocale &locale, const QTimeZone &timeZone)
{
    // Views format many dates per update; a pattern generator costs far more than a format.
    static QMutex mutex;
    static std::map<std::pair<QByteArray, QString>, std::unique_ptr<SkeletonFormatter>> formatters;
    SkeletonFormatter *formatter = nullptr;
    {
        QMutexLocker lock(&mutex);
        std::unique_ptr<SkeletonFormatter> &slot = formatters[{QByteArray(skeleton), locale.bcp47Name()}];
        if (!slot)
            slot = std::make_unique<SkeletonFormatter>(skeleton, locale);
        formatter = slot.get();
    }
    return formatter->format(date, timeZone);
}

QString TindrelFormat::percent(double value)
{
    return percentWith(percentFormatter(), value);
}

QString TindrelFormat::percent(double value, const QLocale &locale)
{
    PercentFormatter formatter(locale);
    return percentWith(formatter, value);
}

QStringList TindrelFormat::weekdays(const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = icuLocale(locale);
    loc.setKeywordValue("calendar", "gregorian", status);
    status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(loc, status);
    QStringList names;
    if (U_FAILURE(status))
        return names;
    int32_t count = 0;
    const icu::UnicodeString *days =
        symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::NARROW);
    // ICU indexes by UCAL_SUNDAY (1); slot 0 is empty.
    for (int32_t i = UCAL_SUNDAY; i < count; ++i)
        names.append(fromIcu(days[i]));
    if (names.size() == 7)
        names.append(names.takeFirst());
    return names;
}

QStringList TindrelFormat::weekdays()
{
    static const QStringList names = weekdays(TindrelLocalization::preferredLocale());
    return names;
}

QString TindrelFormat::subjectDisplayName(const QString &name)
{
    struct Entry
    {
        const char16_t *stored;
        const char *key;
    };
    static const Entry table[] = {
        {u"General", QT_TRANSLATE_NOOP("TindrelFormat", "General")},
        {u"通用", QT_TRANSLATE_NOOP("TindrelFormat", "General")},
        {u"补习", QT_TRANSLATE_NOOP("TindrelFormat", "Tutoring")},
        {u"竞赛", QT_TRANSLATE_NOOP("TindrelFormat", "Competitions")},
        {u"语言学习", QT_TRANSLATE_NOOP("TindrelFormat", "Language Study")},
        {u"其他", QT_TRANSLATE_NOOP("TindrelFormat", "Other")},
        {u"其他科目", QT_TRANSLATE_NOOP("TindrelFormat", "Other Subject")},
    };
    for (const Entry &entry : table) {
        if (name == QStringView(entry.stored))
            return QCoreApplication::translate("TindrelFormat", entry.key);
    }
    return name;
}
