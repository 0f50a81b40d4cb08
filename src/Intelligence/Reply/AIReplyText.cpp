#include "Intelligence/Reply/AIReplyText.h"

#include <unicode/uchar.h>

#include <QtCore/QChar>

namespace AIReplyText {

bool isBlank(char32_t c)
{
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

bool isLineBreak(char32_t c)
{
    if ((c >= 0x0A && c <= 0x0D) || c == 0x85)
        return true;
    const auto category = QChar::category(c);
    return category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

bool isWhitespace(char32_t c)
{
    return QChar::isSpace(c);
}

// A number by its Unicode numeric type (decimal, digit or numeric): "½", "①" and the CJK
// numerals of "一) 第一项" count, which the general category alone leaves out.
bool isNumber(char32_t c)
{
    return u_getIntPropertyValue(UChar32(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isLetter(char32_t c)
{
    return QChar::isLetter(c) || QChar::category(c) == QChar::Number_Letter;
}

char32_t codePointAt(const QString &text, qsizetype i, qsizetype *length)
{
    const QChar unit = text.at(i);
    if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        if (length)
            *length = 2;
        return QChar::surrogateToUcs4(unit, text.at(i + 1));
    }
    if (length)
        *length = 1;
    return unit.unicode();
}

char32_t codePointBefore(const QString &text, qsizetype i)
{
    if (i <= 0)
        return 0;
    const QChar unit = text.at(i - 1);
    if (unit.isLowSurrogate() && i >= 2 && text.at(i - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(i - 2), unit);
    return unit.unicode();
}

namespace {

QString trimmedBy(const QString &text, bool (*drops)(char32_t))
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        qsizetype length = 1;
        if (!drops(codePointAt(text, begin, &length)))
            break;
        begin += length;
    }
    while (end > begin) {
        const char32_t c = codePointBefore(text, end);
        if (!drops(c))
            break;
        end -= c > 0xFFFF ? 2 : 1;
    }
    return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

bool isBlankOrBreak(char32_t c)
{
    return isBlank(c) || isLineBreak(c);
}

} // namespace

QString trimmed(const QString &text)
{
    return trimmedBy(text, &isBlank);
}

QString fullyTrimmed(const QString &text)
{
    return trimmedBy(text, &isBlankOrBreak);
}

} // namespace AIReplyText
