#include "ManageBac/ManageBacDateParser.h"

#include "Platform/Calendar.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <array>
#include <iterator>
#include <map>
#include <memory>

namespace {

// RFC 3339: a full date, "T", a full time, an optional fraction and a zone designator.
std::optional<Date> internetDateTime(const QString &text, bool withFraction)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?(Z|[+-]\d{2}:?\d{2})$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || match.hasCaptured(7) != withFraction)
        return std::nullopt;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    double seconds = double(QDateTime(day, time, QTimeZone::utc()).toSecsSinceEpoch());
    if (withFraction)
        seconds += (QStringLiteral("0.") + match.captured(7)).toDouble();
    const QString zone = match.captured(8);
    if (zone != u"Z") {
        const QString digits = QString(zone.mid(1)).remove(u':');
        const int hours = digits.left(2).toInt();
        const int minutes = digits.mid(2, 2).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const double offset = hours * 3600.0 + minutes * 60.0;
        seconds -= zone.startsWith(u'+') ? offset : -offset;
    }
    return Date::fromUnixTime(seconds);
}

// Strict (not lenient) parsing in the calendar's zone, and the whole text must be read, as the
// site's date texts are whole values. Formatters are costly to build (a sync reads thousands of
// dates), so each thread keeps one per pattern and zone; none is shared between threads.
std::optional<Date> patterned(const icu::UnicodeString &text, int pattern, const char16_t *form, const QByteArray &zoneId)
{
    thread_local std::map<QByteArray, std::array<std::unique_ptr<icu::SimpleDateFormat>, 8>> formatters;
    auto &format = formatters[zoneId][size_t(pattern)];
    if (!format) {
        UErrorCode status = U_ZERO_ERROR;
        auto made = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(form), icu::Locale("en_US_POSIX"), status);
        if (U_FAILURE(status))
            return std::nullopt;
        made->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId.constData())));
        made->setLenient(false);
        format = std::move(made);
    }
    icu::ParsePosition position(0);
    const UDate parsed = format->parse(text, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != text.length())
        return std::nullopt;
    return Date::fromUnixTime(parsed / 1000.0);
}

} // namespace

std::optional<Date> ManageBacDateParser::date(const QString &text, const Calendar &calendar)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (auto date = internetDateTime(trimmed, true))
        return date;
    if (auto date = internetDateTime(trimmed, false))
        return date;

    static constexpr const char16_t *patterns[] = {
        u"yyyy-MM-dd'T'HH:mm:ssZ", u"yyyy-MM-dd HH:mm:ss Z", u"yyyy-MM-dd HH:mm", u"yyyy-MM-dd",
        u"MMM d, yyyy h:mm a",     u"MMM d, yyyy",           u"d MMM yyyy h:mm a", u"d MMM yyyy",
    };
    const QByteArray zoneId = calendar.timeZone().id();
    const icu::UnicodeString icuText(reinterpret_cast<const char16_t *>(trimmed.utf16()), int32_t(trimmed.size()));
    for (int i = 0; i < int(std::size(patterns)); ++i) {
        if (auto date = patterned(icuText, i, patterns[i], zoneId))
            return date;
    }
    return std::nullopt;
}
