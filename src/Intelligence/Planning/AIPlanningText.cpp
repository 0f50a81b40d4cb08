#include "Intelligence/Planning/AIPlanningText.h"

#include <QtCore/QTextBoundaryFinder>

qsizetype AIPlanningText::graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype n = 0;
    while (finder.toNextBoundary() > 0)
        ++n;
    return n;
}

QString AIPlanningText::graphemePrefix(const QString &text, qsizetype count)
{
    if (count <= 0)
        return {};
    if (text.size() <= count) // each character takes at least one code unit
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype n = 0;
    qsizetype at = 0;
    while (n < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        at = next;
        ++n;
    }
    return text.left(at);
}

QString AIPlanningText::utf8Prefix(const QString &text, qsizetype bytes)
{
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : char32_t(text[i].unicode());
        const qsizetype size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (used + size > bytes)
            break;
        used += size;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}
