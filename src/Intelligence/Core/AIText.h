#pragma once

#include "Theme/TindrelBilingualText.h"

#include <QtCore/QStringList>
#include <QtCore/QTextBoundaryFinder>

#include <initializer_list>

/** Small text helpers the AI rules share: literal lists, the reader's language, graphemes. */
namespace AIText {

[[nodiscard]] inline QString u(const char *text)
{
    return QString::fromUtf8(text);
}

[[nodiscard]] inline QStringList list(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out.append(u(t));
    return out;
}

/** The English or the Chinese text, as the interface language asks. */
[[nodiscard]] inline QString pick(const char *english, const char *chinese)
{
    return TindrelBilingualText::pick(u(english), u(chinese));
}

/** How many user-perceived characters `text` holds. */
[[nodiscard]] inline int graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (finder.toNextBoundary() > 0)
        ++n;
    return n;
}

/** The first `count` user-perceived characters of `text`. */
[[nodiscard]] inline QString graphemePrefix(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    qsizetype end = 0;
    while (n < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
        ++n;
    }
    return text.left(end);
}

/** The fence around the web results in a prompt: page text lies between them, and never holds them. */
inline const QString webResultsOpening = QStringLiteral("<<<WEB RESULTS BEGIN>>>");
inline const QString webResultsClosing = QStringLiteral("<<<WEB RESULTS END>>>");

} // namespace AIText
