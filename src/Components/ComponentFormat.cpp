#include "Components/ComponentFormat.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>

namespace ComponentFormat {
namespace {

QString withoutTrailingZeros(QString text, const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    if (!text.contains(point))
        return text;
    const QString zero = locale.zeroDigit();
    while (text.endsWith(zero))
        text.chop(zero.size());
    if (text.endsWith(point))
        text.chop(point.size());
    return text;
}

} // namespace

QString number(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

QString shortNumber(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    return withoutTrailingZeros(locale.toString(value, 'f', 2), locale);
}

// Seam: the shared formatters of the app shell take these over once they are part of the build.
QString percent(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("—");
    const double clamped = std::clamp(value, 0.0, 1.0);
    return QLocale().toString(qRound(clamped * 100)) + QLocale().percent();
}

QString monthDay(Date date)
{
    const QLocale locale;
    const QDate day = date.toDateTime().toLocalTime().date();
    if (locale.language() == QLocale::Chinese || locale.language() == QLocale::Japanese)
        return QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
    return locale.toString(day, QStringLiteral("MMM d"));
}

QString subjectDisplayName(const QString &title)
{
    if (title == QStringLiteral("General") || title == u"通用")
        return QCoreApplication::translate("TindrelFormat", "General");
    if (title == u"补习")
        return QCoreApplication::translate("TindrelFormat", "Tutoring");
    if (title == u"竞赛")
        return QCoreApplication::translate("TindrelFormat", "Competitions");
    if (title == u"语言学习")
        return QCoreApplication::translate("TindrelFormat", "Language Study");
    if (title == u"其他")
        return QCoreApplication::translate("TindrelFormat", "Other");
    if (title == u"其他科目")
        return QCoreApplication::translate("TindrelFormat", "Other Subject");
    return title;
}

} // namespace ComponentFormat
