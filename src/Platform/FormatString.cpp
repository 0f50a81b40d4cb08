#include "Platform/FormatString.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

struct Placeholder
{
    int position = 0; // 1-based when given as "n$"
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    bool grouping = false;
    int width = 0;
    int precision = -1;
    bool wide = false; // a 64-bit length modifier
    QChar conversion;
};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Parses one placeholder starting after its '%'; returns the index after it, or -1 when the
// text there is not a placeholder this filler understands.
qsizetype parsePlaceholder(const QString &f, qsizetype i, Placeholder &ph)
{
    const qsizetype n = f.size();
    auto readNumber = [&](qsizetype &at) {
        int value = 0;
        while (at < n && isDigit(f[at])) {
            if (value > 100000)
                return -1;
            value = value * 10 + (f[at].unicode() - '0');
            ++at;
        }
        return value;
    };

    // "n$" is only a position when the digits end in '$'; otherwise they are the width.
    qsizetype at = i;
    if (at < n && isDigit(f[at]) && f[at] != QLatin1Char('0')) {
        const int number = readNumber(at);
        if (at < n && f[at] == QLatin1Char('$') && number > 0) {
            ph.position = number;
            i = at + 1;
        }
    }
    at = i;
    for (; at < n; ++at) {
        const QChar c = f[at];
        if (c == QLatin1Char('-')) ph.left = true;
        else if (c == QLatin1Char('+')) ph.plus = true;
        else if (c == QLatin1Char(' ')) ph.space = true;
        else if (c == QLatin1Char('0')) ph.zero = true;
        else if (c == QLatin1Char('#')) ph.alternate = true;
        else if (c == QLatin1Char('\'')) ph.grouping = true;
        else break;
    }
    ph.width = readNumber(at);
    if (ph.width < 0)
        return -1;
    if (at < n && f[at] == QLatin1Char('.')) {
        ++at;
        ph.precision = readNumber(at);
        if (ph.precision < 0)
            return -1;
    }
    while (at < n) {
        const QChar c = f[at];
        if (c == QLatin1Char('l') || c == QLatin1Char('q') || c == QLatin1Char('j')
            || c == QLatin1Char('z') || c == QLatin1Char('t')) {
            ph.wide = true;
            ++at;
        } else if (c == QLatin1Char('h') || c == QLatin1Char('L')) {
            ++at;
        } else {
            break;
        }
    }
    if (at >= n)
        return -1;
    ph.conversion = f[at];
    static const QString known = QStringLiteral("@sSdiuxXofFeEgGc");
    if (!known.contains(ph.conversion))
        return -1;
    return at + 1;
}

QString pad(const QString &text, const Placeholder &ph)
{
    if (text.size() >= ph.width)
        return text;
    const QString fill(ph.width - text.size(), QLatin1Char(' '));
    return ph.left ? text + fill : fill + text;
}

// Sign and padding around digits already written; zero padding goes between sign and digits.
QString signAndPad(bool negative, const QString &digits, const Placeholder &ph, const QLocale &locale,
                   bool zeroAllowed)
{
    QString sign;
    if (negative)
        sign = locale.negativeSign();
    else if (ph.plus)
        sign = locale.positiveSign();
    else if (ph.space)
        sign = QStringLiteral(" ");
    QString body = digits;
    if (ph.zero && !ph.left && zeroAllowed) {
        const QString zeroDigit = locale.zeroDigit();
        while (sign.size() + body.size() < ph.width)
            body.prepend(zeroDigit);
    }
    return pad(sign + body, ph);
}

// Turns an ASCII number ("-1234.5", "1.5e+01") into the locale's digits and decimal mark, with
// its group separator in the integer part when asked.
QString localized(const QString &ascii, const QLocale &locale, bool grouping)
{
    const QString zero = locale.zeroDigit();
    const char32_t zeroCode = zero.size() == 1 ? zero.at(0).unicode()
                                               : (zero.size() == 2 ? QChar::surrogateToUcs4(zero.at(0), zero.at(1)) : U'0');
    qsizetype integerEnd = 0;
    while (integerEnd < ascii.size() && isDigit(ascii[integerEnd]))
        ++integerEnd;
    QString out;
    for (qsizetype i = 0; i < ascii.size(); ++i) {
        const QChar c = ascii[i];
        if (grouping && i > 0 && i < integerEnd && (integerEnd - i) % 3 == 0)
            out += locale.groupSeparator();
        if (isDigit(c)) {
            const char32_t digit = zeroCode + char32_t(c.unicode() - '0');
            out += QString::fromUcs4(&digit, 1);
        } else if (c == QLatin1Char('.')) {
            out += locale.decimalPoint();
        } else {
            out += c;
        }
    }
    return out;
}

qlonglong toSigned(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return 0;
        if (d >= 9.2e18)
            return std::numeric_limits<qlonglong>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<qlonglong>::min();
        return qlonglong(d);
    }
    return v.toLongLong();
}

QString integer(const QVariant &v, const Placeholder &ph, const QLocale &locale)
{
    const QChar conv = ph.conversion;
    if (conv == QLatin1Char('d') || conv == QLatin1Char('i') || conv == QLatin1Char('u')) {
        const qlonglong value = toSigned(v);
        const bool negative = conv != QLatin1Char('u') && value < 0;
        // Magnitude as unsigned so the most negative value does not overflow.
        const qulonglong magnitude = negative ? qulonglong(0) - qulonglong(value) : qulonglong(value);
        QString digits = localized(QString::number(magnitude), locale, ph.grouping);
        if (ph.precision >= 0) {
            if (ph.precision == 0 && magnitude == 0)
                digits.clear();
            while (digits.size() < ph.precision)
                digits.prepend(locale.zeroDigit());
        }
        return signAndPad(negative, digits, ph, locale, ph.precision < 0);
    }
    // Hex and octal print the bit pattern of the argument's width, as printf does.
    qulonglong bits = qulonglong(toSigned(v));
    if (!ph.wide)
        bits &= 0xffffffffULL;
    const int base = conv == QLatin1Char('o') ? 8 : 16;
    QString digits = QString::number(bits, base);
    if (conv == QLatin1Char('X'))
        digits = digits.toUpper();
    if (ph.precision >= 0) {
        if (ph.precision == 0 && bits == 0)
            digits.clear();
        while (digits.size() < ph.precision)
            digits.prepend(QLatin1Char('0'));
    }
    QString prefix;
    if (ph.alternate && bits != 0)
        prefix = base == 8 ? QStringLiteral("0") : (conv == QLatin1Char('X') ? QStringLiteral("0X") : QStringLiteral("0x"));
    if (ph.zero && !ph.left && ph.precision < 0) {
        while (prefix.size() + digits.size() < ph.width)
            digits.prepend(QLatin1Char('0'));
    }
    return pad(prefix + digits, ph);
}

QString floating(const QVariant &v, const Placeholder &ph, const QLocale &locale)
{
    const double value = v.toDouble();
    const bool negative = std::signbit(value) && !std::isnan(value);
    const double magnitude = std::fabs(value);
    const QChar conv = ph.conversion;
    if (!std::isfinite(magnitude)) {
        QString text = std::isnan(magnitude) ? QStringLiteral("nan") : QStringLiteral("inf");
        if (conv.isUpper())
            text = text.toUpper();
        return signAndPad(negative, text, ph, locale, false);
    }
    const int precision = ph.precision < 0 ? 6 : ph.precision;
    // std::to_chars rounds the exact binary value as printf does (2.25 → "2.2") and ignores
    // the C locale that QCoreApplication sets from the environment.
    std::chars_format format = std::chars_format::fixed;
    if (conv == QLatin1Char('e') || conv == QLatin1Char('E'))
        format = std::chars_format::scientific;
    else if (conv == QLatin1Char('g') || conv == QLatin1Char('G'))
        format = std::chars_format::general;
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, format,
                                      format == std::chars_format::general && precision == 0 ? 1 : precision);
    if (result.ec != std::errc())
        return QString();
    QString ascii = QString::fromLatin1(buffer, result.ptr - buffer);
    if (ph.alternate && format != std::chars_format::general && precision == 0)
        ascii.insert(ascii.indexOf(QLatin1Char('e')) < 0 ? ascii.size() : ascii.indexOf(QLatin1Char('e')), QLatin1Char('.'));
    QString digits = localized(ascii, locale, ph.grouping);
    if (conv.isUpper())
        digits = digits.toUpper();
    return signAndPad(negative, digits, ph, locale, true);
}

QString convert(const QVariant &v, const Placeholder &ph, const QLocale &locale)
{
    const QChar conv = ph.conversion;
    if (conv == QLatin1Char('@') || conv == QLatin1Char('s') || conv == QLatin1Char('S')) {
        QString text = v.toString();
        if (ph.precision >= 0 && (conv == QLatin1Char('s') || conv == QLatin1Char('S')))
            text.truncate(ph.precision);
        return pad(text, ph);
    }
    if (conv == QLatin1Char('c')) {
        const qlonglong code = toSigned(v);
        QString text;
        if (code > 0 && code <= 0x10FFFF) {
            const char32_t character = char32_t(code);
            text = QString::fromUcs4(&character, 1);
        }
        return pad(text, ph);
    }
    if (conv == QLatin1Char('f') || conv == QLatin1Char('F') || conv == QLatin1Char('e')
        || conv == QLatin1Char('E') || conv == QLatin1Char('g') || conv == QLatin1Char('G'))
        return floating(v, ph, locale);
    return integer(v, ph, locale);
}

} // namespace

QString FormatString::fill(const QString &format, const QVariantList &arguments, const QLocale &locale)
{
    QString out;
    out.reserve(format.size() + 16 * arguments.size());
    qsizetype next = 0; // index of the next sequential argument
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            out.append(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == QLatin1Char('%')) {
            out.append(QLatin1Char('%'));
            i += 2;
            continue;
        }
        Placeholder ph;
        const qsizetype end = parsePlaceholder(format, i + 1, ph);
        if (end < 0) {
            out.append(c);
            ++i;
            continue;
        }
        const qsizetype index = ph.position > 0 ? ph.position - 1 : next++;
        if (index >= arguments.size()) {
            out.append(QStringView(format).mid(i, end - i));
        } else {
            out.append(convert(arguments.at(index), ph, locale));
        }
        i = end;
    }
    return out;
}
