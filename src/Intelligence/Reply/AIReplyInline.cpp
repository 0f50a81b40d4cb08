#include "Intelligence/Reply/AIReplyInline.h"

#include "Intelligence/Reply/AIReplyText.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUrl>

using AIReplyText::codePointAt;
using AIReplyText::codePointBefore;
using AIReplyText::isNumber;
using AIReplyText::isWhitespace;

namespace {

qsizetype runLength(const QString &text, qsizetype from, qsizetype end, QChar c)
{
    qsizetype n = from;
    while (n < end && text.at(n) == c)
        ++n;
    return n - from;
}

// A private-use character (or, failing that, a noncharacter) that the text does not contain.
QChar freeMarker(const QString &text)
{
    QSet<char16_t> used;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0xE000 && u <= 0xF8FF) || (u >= 0xFDD0 && u <= 0xFDEF))
            used.insert(u);
    }
    for (char16_t u = 0xE000; u <= 0xF8FF; ++u)
        if (!used.contains(u))
            return QChar(u);
    for (char16_t u = 0xFDD0; u <= 0xFDEF; ++u)
        if (!used.contains(u))
            return QChar(u);
    return QChar();
}

bool holdsMoreThanDigits(const QString &inner)
{
    for (qsizetype i = 0; i < inner.size();) {
        qsizetype length = 1;
        const char32_t c = codePointAt(inner, i, &length);
        if (!isNumber(c) && c != U',' && c != U'.')
            return true;
        i += length;
    }
    return false;
}

// Where a `$` opened at `open` closes, or -1: the first `$` on the line decides.
qsizetype closingDollar(const QString &text, qsizetype open)
{
    const qsizetype n = text.size();
    for (qsizetype k = open + 1; k < n;) {
        const QChar c = text.at(k);
        if (c == u'\\' && k + 1 < n) {
            qsizetype length = 1;
            (void)codePointAt(text, k + 1, &length);
            k += 1 + length;
            continue;
        }
        if (c == u'\n')
            return -1;
        if (c == u'$') {
            if (isWhitespace(codePointBefore(text, k)))
                return -1;
            if (k + 1 < n && isNumber(codePointAt(text, k + 1)))
                return -1;
            return k;
        }
        ++k;
    }
    return -1;
}

bool isAsciiPunctuation(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x21 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60) || (u >= 0x7B && u <= 0x7E);
}

/** Reads the protected text into runs; the maths tokens become maths runs again. */
class SpanReader
{
public:
    SpanReader(const AIReplyInline::ProtectedText &source) : m_s(source.text), m_source(source) {}

    QList<AIReplyRun> read()
    {
        readRange(0, m_s.size(), AIReplyRun{});
        return std::move(m_runs);
    }

private:
    void append(const QString &text, const AIReplyRun &style)
    {
        if (text.isEmpty())
            return;
        if (!m_runs.isEmpty() && m_runs.back().sameStyle(style)) {
            m_runs.back().text += text;
            return;
        }
        AIReplyRun run = style;
        run.text = text;
        m_runs.append(std::move(run));
    }

    // The maths sources back in place of their tokens, for text shown as written (code spans).
    QString restored(QString text) const
    {
        if (m_source.marker.isNull() || !text.contains(m_source.marker))
            return text;
        for (const auto &[token, math] : m_source.replacements)
            text.replace(token, math);
        return text;
    }

    // The first run of exactly `length` times `c` after `from` that may close a span, or -1.
    qsizetype closingRun(qsizetype from, qsizetype end, QChar c, qsizetype length) const
    {
        for (qsizetype j = from; j < end;) {
            const QChar here = m_s.at(j);
            if (here == u'\\' && j + 1 < end) {
                j += 2;
                continue;
            }
            if (here == u'`') {
                const qsizetype ticks = runLength(m_s, j, end, here);
                const qsizetype close = m_s.indexOf(QString(ticks, u'`'), j + ticks);
                j = close >= 0 && close + ticks <= end ? close + ticks : j + ticks;
                continue;
            }
            if (here != c) {
                ++j;
                continue;
            }
            const qsizetype run = runLength(m_s, j, end, c);
            const bool afterText = !isWhitespace(codePointBefore(m_s, j));
            const bool wordEnd = c != u'_' || j + run >= end || !wordCharacter(codePointAt(m_s, j + run));
            if (run == length && afterText && wordEnd)
                return j;
            j += run;
        }
        return -1;
    }

    static bool wordCharacter(char32_t c) { return AIReplyText::isLetter(c) || isNumber(c); }

    void readRange(qsizetype begin, qsizetype end, const AIReplyRun &style)
    {
        QString buffer;
        auto flush = [&] {
            append(buffer, style);
            buffer.clear();
        };
        // A delimiter whose search for a closer failed fails again from any later point: remember it.
        QSet<int> unclosed;
        for (qsizetype i = begin; i < end;) {
            const QChar c = m_s.at(i);
            if (!m_source.marker.isNull() && c == m_source.marker) {
                const qsizetype close = m_s.indexOf(m_source.marker, i + 1);
                const qsizetype index = m_s.mid(i + 1, close - i - 1).toLongLong();
                flush();
                AIReplyRun math;
                math.math = true;
                append(m_source.replacements.value(index).second, math);
                i = close + 1;
                continue;
            }
            if (c == u'\\' && i + 1 < end && isAsciiPunctuation(m_s.at(i + 1))) {
                buffer += m_s.at(i + 1);
                i += 2;
                continue;
            }
            if (c == u'`') {
                const qsizetype ticks = runLength(m_s, i, end, c);
                const qsizetype close = m_s.indexOf(QString(ticks, c), i + ticks);
                if (close < 0 || close + ticks > end) {
                    buffer += QString(ticks, c);
                    i += ticks;
                    continue;
                }
                QString code = restored(m_s.mid(i + ticks, close - i - ticks));
                if (code.size() >= 2 && code.startsWith(u' ') && code.endsWith(u' ') && !code.trimmed().isEmpty())
                    code = code.mid(1, code.size() - 2);
                flush();
                AIReplyRun codeStyle = style;
                codeStyle.code = true;
                append(code, codeStyle);
                i = close + ticks;
                continue;
            }
            if ((c == u'*' || c == u'_' || c == u'~') && m_depth < nestingLimit) {
                const qsizetype run = runLength(m_s, i, end, c);
                const bool opens = (c == u'~' ? run == 2 : run <= 3) && i + run < end
                                && !isWhitespace(codePointAt(m_s, i + run))
                                && (c != u'_' || !wordCharacter(codePointBefore(m_s, i)));
                const int key = int(c.unicode()) * 8 + int(run);
                const qsizetype close = opens && !unclosed.contains(key) ? closingRun(i + run, end, c, run) : -1;
                if (close < 0) {
                    if (opens)
                        unclosed.insert(key);
                    buffer += QString(run, c);
                    i += run;
                    continue;
                }
                flush();
                AIReplyRun inner = style;
                if (c == u'~')
                    inner.strikethrough = true;
                if (c != u'~' && run != 2)
                    inner.emphasis = true;
                if (c != u'~' && run >= 2)
                    inner.strong = true;
                ++m_depth;
                readRange(i + run, close, inner);
                --m_depth;
                i = close + run;
                continue;
            }
            if (c == u'[' && m_depth < nestingLimit) {
                if (const auto link = readLink(i, end)) {
                    flush();
                    AIReplyRun inner = style;
                    inner.link = AIReplyInline::isOpenableLink(link->target) ? link->target : QString();
                    ++m_depth;
                    readRange(i + 1, link->labelEnd, inner);
                    --m_depth;
                    i = link->end;
                    continue;
                }
            }
            if (c == u'<') {
                static const QRegularExpression autolink(QStringLiteral("\\G<([A-Za-z][A-Za-z0-9+.-]{1,31}:[^\\s<>]*)>"));
                const auto match = autolink.match(m_s, i, QRegularExpression::NormalMatch,
                                                  QRegularExpression::AnchorAtOffsetMatchOption);
                if (match.hasMatch() && match.capturedEnd(0) <= end) {
                    flush();
                    AIReplyRun inner = style;
                    const QString target = match.captured(1);
                    inner.link = AIReplyInline::isOpenableLink(target) ? target : QString();
                    append(target, inner);
                    i = match.capturedEnd(0);
                    continue;
                }
            }
            buffer += c;
            ++i;
        }
        flush();
    }

    struct Link
    {
        qsizetype labelEnd;
        qsizetype end;
        QString target;
    };

    // `[label](target)` starting at `open`; the label may nest brackets, the target parentheses.
    std::optional<Link> readLink(qsizetype open, qsizetype end)
    {
        if (m_noClosingBracketAfter >= 0 && open >= m_noClosingBracketAfter)
            return std::nullopt;
        int depth = 0;
        qsizetype labelEnd = -1;
        for (qsizetype j = open; j < end; ++j) {
            const QChar c = m_s.at(j);
            if (c == u'\\') {
                ++j;
            } else if (c == u'[') {
                ++depth;
            } else if (c == u']' && --depth == 0) {
                labelEnd = j;
                break;
            }
        }
        if (labelEnd < 0) {
            if (depth > 0 && m_noClosingBracketAfter < 0)
                m_noClosingBracketAfter = open;
            return std::nullopt;
        }
        if (labelEnd + 1 >= end || m_s.at(labelEnd + 1) != u'(')
            return std::nullopt;
        int parens = 0;
        for (qsizetype j = labelEnd + 1; j < end; ++j) {
            const QChar c = m_s.at(j);
            if (c == u'\n')
                return std::nullopt;
            if (c == u'(') {
                ++parens;
            } else if (c == u')' && --parens == 0) {
                QString target = m_s.mid(labelEnd + 2, j - labelEnd - 2).trimmed();
                // A title after the target ("…" or '…') is not part of it.
                const qsizetype space = target.indexOf(u' ');
                if (space >= 0)
                    target.truncate(space);
                if (target.startsWith(u'<') && target.endsWith(u'>'))
                    target = target.mid(1, target.size() - 2);
                return Link{labelEnd, j + 1, restored(target)};
            }
        }
        return std::nullopt;
    }

    const QString &m_s;
    const AIReplyInline::ProtectedText &m_source;
    QList<AIReplyRun> m_runs;
    qsizetype m_noClosingBracketAfter = -1;
    // Links and emphasis inside each other nest this deep at most: a reply of ten thousand "[" would
    // otherwise recurse as deep; deeper marks read as the text they are.
    static constexpr int nestingLimit = 16;
    int m_depth = 0;
};

} // namespace

namespace AIReplyInline {

ProtectedText protectInlineMath(const QString &text)
{
    ProtectedText result;
    result.marker = freeMarker(text);
    if (result.marker.isNull() || (!text.contains(u'$') && !text.contains(QLatin1StringView("\\(")))) {
        result.text = text;
        return result;
    }
    const qsizetype n = text.size();
    result.text.reserve(n);
    auto makeToken = [&](const QString &math) {
        const QString token = result.marker + QString::number(result.replacements.size()) + result.marker;
        result.replacements.append({token, math});
        return token;
    };
    // Where the last search for "\)" ended: a later "\(" before it finds the same close.
    qsizetype knownParenClose = -2;
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c == u'`') {
            const qsizetype ticks = runLength(text, i, n, c);
            const qsizetype close = text.indexOf(QString(ticks, c), i + ticks);
            const qsizetype to = close >= 0 ? close + ticks : i + ticks;
            result.text += QStringView(text).mid(i, to - i);
            i = to;
            continue;
        }
        if (c == u'\\' && i + 1 < n && text.at(i + 1) == u'(') {
            if (knownParenClose != -1 && knownParenClose < i + 2)
                knownParenClose = text.indexOf(QLatin1StringView("\\)"), i + 2);
            const qsizetype close = knownParenClose;
            if (close >= 0) {
                const QString inner = AIReplyText::trimmed(text.mid(i + 2, close - i - 2));
                if (!inner.isEmpty()) {
                    result.text += makeToken(inner);
                    i = close + 2;
                    knownParenClose = -2;
                    continue;
                }
            }
            result.text += c;
            ++i;
            continue;
        }
        if (c == u'$' && codePointBefore(text, i) != U'\\' && i + 1 < n && text.at(i + 1) != u'$'
            && !isWhitespace(codePointAt(text, i + 1))) {
            const qsizetype close = closingDollar(text, i);
            if (close >= 0) {
                const QString inner = text.mid(i + 1, close - i - 1);
                if (holdsMoreThanDigits(inner)) {
                    result.text += makeToken(inner);
                    i = close + 1;
                    continue;
                }
            }
        }
        result.text += c;
        ++i;
    }
    return result;
}

QList<AIReplyRun> runs(const QString &text)
{
    const ProtectedText source = protectInlineMath(text);
    return SpanReader(source).read();
}

bool isOpenableLink(const QString &target)
{
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

} // namespace AIReplyInline
