#include "Components/ComponentFormat.h"

#include "Theme/TindrelFormat.h"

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

QString percent(double value)
{
    return TindrelFormat::percent(value);
}

QString monthDay(Date date)
{
    return TindrelFormat::monthDay(date);
}

QString subjectDisplayName(const QString &title)
{
    return TindrelFormat::subjectDisplayName(title);
}

} // namespace ComponentFormat

#include "moc_ComponentFormat.cpp"
