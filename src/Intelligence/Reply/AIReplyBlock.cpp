#include "Intelligence/Reply/AIReplyBlock.h"

#include "Intelligence/Reply/AIReplyText.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <utility>

using AIReplyText::fullyTrimmed;
using AIReplyText::trimmed;

namespace {

struct FenceOpening
{
    QChar character;
    qsizetype length = 0;
    QString info;
};

struct SingleLineFence
{
    QString language;
    QString code;
};

qsizetype leadingRun(const QString &line, QChar c, qsizetype from = 0)
{
    qsizetype n = from;
    while (n < line.size() && line.at(n) == c)
        ++n;
    return n - from;
}

bool isFenceCharacter(QChar c)
{
    return c == u'`' || c == u'~';
}

std::optional<SingleLineFence> parseSingleLineFence(const QString &line)
{
    if (line.isEmpty() || !isFenceCharacter(line.front()))
        return std::nullopt;
    const qsizetype run = leadingRun(line, line.front());
    if (run < 3)
        return std::nullopt;
    const QString fence(run, line.front());
    const QString rest = line.mid(run);
    if (!rest.endsWith(fence))
        return std::nullopt;
    const QString inner = trimmed(rest.left(rest.size() - run));
    if (inner.isEmpty())
        return std::nullopt;
    const qsizetype gap = [&] {
        for (qsizetype i = 0; i < inner.size(); ++i)
            if (inner.at(i) == u' ' || inner.at(i) == u'\t')
                return i;
        return qsizetype(-1);
    }();
    if (gap >= 0) {
        const QString language = inner.left(gap);
        const QString code = trimmed(inner.mid(gap + 1));
        const bool plainName = std::all_of(language.cbegin(), language.cend(), [](QChar c) {
            return AIReplyText::isLetter(c.unicode()) || AIReplyText::isNumber(c.unicode()) || c == u'_' || c == u'-';
        });
        if (plainName && !code.isEmpty())
            return SingleLineFence{language, code};
    }
    return SingleLineFence{QString(), inner};
}

std::optional<FenceOpening> parseOpeningFence(const QString &line)
{
    if (line.isEmpty() || !isFenceCharacter(line.front()))
        return std::nullopt;
    const QChar c = line.front();
    const qsizetype run = leadingRun(line, c);
    if (run < 3)
        return std::nullopt;
    const QString rest = line.mid(run);
    if (c == u'`' && rest.contains(QString(run, c)))
        return std::nullopt;
    return FenceOpening{c, run, trimmed(rest)};
}

QString normalizeTableCell(QString cell)
{
    static const QRegularExpression lineBreakTag(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    if (cell.contains(u'<'))
        cell.replace(lineBreakTag, QStringLiteral("\n"));
    return fullyTrimmed(cell);
}

QStringList splitTableRow(const QString &rawLine)
{
    QString line = trimmed(rawLine);
    if (line.startsWith(u'|'))
        line.remove(0, 1);
    if (line.endsWith(u'|')) {
        qsizetype backslashes = 0;
        for (qsizetype i = line.size() - 2; i >= 0 && line.at(i) == u'\\'; --i)
            ++backslashes;
        if (backslashes % 2 == 0)
            line.chop(1);
    }
    QStringList cells;
    QString cell;
    qsizetype codeRun = 0;
    for (qsizetype i = 0; i < line.size();) {
        const QChar c = line.at(i);
        if (c == u'`') {
            const qsizetype run = leadingRun(line, c, i);
            if (codeRun == 0)
                codeRun = run;
            else if (run == codeRun)
                codeRun = 0;
            cell.append(QStringView(line).mid(i, run));
            i += run;
            continue;
        }
        if (codeRun == 0 && c == u'\\' && i + 1 < line.size() && (line.at(i + 1) == u'|' || line.at(i + 1) == u'\\')) {
            cell.append(line.at(i + 1));
            i += 2;
            continue;
        }
        if (codeRun == 0 && c == u'|') {
            cells.append(trimmed(cell));
            cell.clear();
            ++i;
            continue;
        }
        cell.append(c);
        ++i;
    }
    cells.append(trimmed(cell));
    for (QString &each : cells)
        each = normalizeTableCell(each);
    return cells;
}

std::optional<QList<AITableAlignment>> parseTableSeparator(const QString &rawLine)
{
    const QString line = trimmed(rawLine);
    if (!line.contains(u'|') || !line.contains(u'-'))
        return std::nullopt;
    const QStringList cells = splitTableRow(line);
    if (cells.isEmpty())
        return std::nullopt;
    QList<AITableAlignment> alignments;
    alignments.reserve(cells.size());
    for (const QString &raw : cells) {
        const QString cell = trimmed(raw);
        if (cell.isEmpty())
            return std::nullopt;
        const bool starts = cell.startsWith(u':');
        const bool ends = cell.endsWith(u':');
        qsizetype begin = 0;
        qsizetype end = cell.size();
        while (begin < end && cell.at(begin) == u':')
            ++begin;
        while (end > begin && cell.at(end - 1) == u':')
            --end;
        if (begin == end)
            return std::nullopt;
        for (qsizetype i = begin; i < end; ++i)
            if (cell.at(i) != u'-')
                return std::nullopt;
        alignments.append(starts && ends ? AITableAlignment::center
                          : ends         ? AITableAlignment::trailing
                                         : AITableAlignment::leading);
    }
    return alignments;
}

bool isHorizontalRule(const QString &line)
{
    if (line.size() < 3)
        return false;
    QString compact = line;
    compact.remove(u' ');
    if (compact.size() < 3)
        return false;
    const QChar first = compact.front();
    if (first != u'-' && first != u'*' && first != u'_')
        return false;
    return std::all_of(compact.cbegin(), compact.cend(), [first](QChar c) { return c == first; });
}

std::optional<std::pair<int, QString>> parseHeading(const QString &line)
{
    const qsizetype run = leadingRun(line, u'#');
    if (run < 1 || run > 6 || run >= line.size() || line.at(run) != u' ')
        return std::nullopt;
    const QString text = trimmed(line.mid(run + 1));
    if (text.isEmpty())
        return std::nullopt;
    return std::make_pair(int(run), text);
}

std::optional<QString> parseBullet(const QString &line)
{
    for (const QLatin1StringView prefix : {QLatin1StringView("- "), QLatin1StringView("* "), QLatin1StringView("+ ")}) {
        if (line.startsWith(prefix)) {
            const QString text = trimmed(line.mid(2));
            return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        }
    }
    if (line.startsWith(QStringLiteral("\u2022 "))) {
        const QString text = trimmed(line.mid(2));
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    return std::nullopt;
}

std::optional<AINumberedItem> parseNumbered(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size()) {
        qsizetype length = 1;
        if (!AIReplyText::isNumber(AIReplyText::codePointAt(line, i, &length)))
            break;
        i += length;
    }
    if (i == 0 || i >= line.size())
        return std::nullopt;
    const QChar marker = line.at(i);
    if ((marker != u'.' && marker != u')') || i + 1 >= line.size() || line.at(i + 1) != u' ')
        return std::nullopt;
    const QString text = trimmed(line.mid(i + 2));
    if (text.isEmpty())
        return std::nullopt;
    return AINumberedItem{line.left(i) + u'.', text};
}

AIReplyBlock textBlock(AIReplyBlock::Kind kind, const QString &text)
{
    AIReplyBlock block;
    block.kind = kind;
    block.text = text;
    return block;
}

AIReplyBlock codeBlock(const QString &language, const QString &code)
{
    AIReplyBlock block = textBlock(AIReplyBlock::Kind::code, code);
    block.language = language;
    return block;
}

/** The walk over the lines with its pending blocks, fence and maths state. */
class ReplyParser
{
public:
    /** Checkpoints are recorded only for lines ending at or before `limit` in the joined lines. */
    explicit ReplyParser(qsizetype limit = -1) : m_limit(limit) {}

    QList<AIReplyBlock> run(const QStringList &lines)
    {
        qsizetype offset = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            m_lineStart = offset;
            const qsizetype taken = take(lines, i);
            for (; i < taken; ++i)
                offset += lines[i].size() + 1;
            offset += lines[i].size() + 1;
            // After a blank line outside code and maths nothing is pending: a later text that
            // begins with everything up to here parses on from here alike. So it is after a
            // long paragraph was closed at the end of a line.
            const bool closedLongProse = std::exchange(m_closedProseAtLineEnd, false);
            if (m_limit >= 0 && offset <= m_limit && !m_inCode && !m_inMath && (closedLongProse || trimmed(lines[i]).isEmpty()))
                m_checkpoint = {offset, m_blocks.size()};
        }
        if (m_inCode) {
            appendCode();
        } else if (m_inMath) {
            appendMath();
        } else {
            flushNonCode();
        }
        return std::move(m_blocks);
    }

    [[nodiscard]] AIReplyBlock::Checkpoint checkpoint() const { return m_checkpoint; }

private:
    // Returns the index of the last line consumed.
    qsizetype take(const QStringList &lines, qsizetype index)
    {
        const QString &raw = lines[index];
        if (m_inCode) {
            const QString line = trimmed(raw);
            if (line.size() >= m_fenceLength && leadingRun(line, m_fenceCharacter) == line.size()) {
                appendCode();
                m_inCode = false;
            } else {
                m_codeLines.append(raw);
            }
            return index;
        }
        if (m_inMath) {
            const qsizetype close = raw.indexOf(m_mathClose);
            if (close < 0) {
                m_mathLines.append(raw);
                return index;
            }
            const QString before = trimmed(raw.left(close));
            if (!before.isEmpty())
                m_mathLines.append(before);
            appendMath();
            m_inMath = false;
            const QString after = trimmed(raw.mid(close + m_mathClose.size()));
            if (!after.isEmpty())
                m_prose.append(after);
            return index;
        }
        const QString line = trimmed(raw);
        if (auto fence = parseSingleLineFence(line)) {
            flushNonCode();
            append(codeBlock(fence->language, fence->code));
            return index;
        }
        if (auto opening = parseOpeningFence(line)) {
            flushNonCode();
            m_inCode = true;
            m_fenceCharacter = opening->character;
            m_fenceLength = opening->length;
            m_language = opening->info;
            m_codeLines.clear();
            return index;
        }
        if (line.startsWith(QLatin1StringView("$$")) || line.startsWith(QLatin1StringView("\\["))) {
            flushNonCode();
            const QString close = line.startsWith(u'\\') ? QStringLiteral("\\]") : QStringLiteral("$$");
            const QString rest = line.mid(2);
            const qsizetype at = rest.indexOf(close);
            if (at >= 0) {
                const QString math = trimmed(rest.left(at));
                if (!math.isEmpty())
                    append(textBlock(AIReplyBlock::Kind::mathBlock, math));
                const QString after = trimmed(rest.mid(at + 2));
                if (!after.isEmpty())
                    m_prose.append(after);
            } else {
                m_inMath = true;
                m_mathClose = close;
                m_mathLines.clear();
                const QString first = trimmed(rest);
                if (!first.isEmpty())
                    m_mathLines.append(first);
            }
            return index;
        }
        if (line.contains(u'|') && index + 1 < lines.size()) {
            if (auto alignments = parseTableSeparator(lines[index + 1])) {
                const QStringList headers = splitTableRow(raw);
                if (!headers.isEmpty() && qAbs(alignments->size() - headers.size()) <= 1)
                    return takeTable(lines, index, headers, *alignments);
            }
        }
        if (isHorizontalRule(line)) {
            flushNonCode();
            append(textBlock(AIReplyBlock::Kind::divider, QString()));
            return index;
        }
        if (auto heading = parseHeading(line)) {
            flushNonCode();
            AIReplyBlock block = textBlock(AIReplyBlock::Kind::heading, heading->second);
            block.level = heading->first;
            append(std::move(block));
            return index;
        }
        if (line.startsWith(u'>')) {
            flushProse();
            flushBullets();
            flushNumbered();
            m_quote.append(trimmed(line.mid(1)));
            return index;
        }
        if (auto bullet = parseBullet(line)) {
            flushProse();
            flushQuote();
            flushNumbered();
            m_bullets.append(*bullet);
            return index;
        }
        if (auto numbered = parseNumbered(line)) {
            flushProse();
            flushQuote();
            flushBullets();
            m_numbered.append(*numbered);
            return index;
        }
        if (line.isEmpty()) {
            flushNonCode();
            return index;
        }
        flushQuote();
        flushBullets();
        flushNumbered();
        takeProse(raw);
        return index;
    }

    /**
     * Where a long prose line may be cut so that its rest reads as prose again: before a letter
     * that follows a space, or between two letters of a script written without spaces.
     */
    static bool isProseCut(const QString &line, qsizetype at)
    {
        const QChar before = line[at - 1], next = line[at];
        if (!next.isLetter())
            return false;
        if (before.isSpace())
            return true;
        const auto unspaced = [](QChar c) {
            return c.script() == QChar::Script_Han || c.script() == QChar::Script_Hiragana || c.script() == QChar::Script_Katakana;
        };
        return unspaced(next) && (unspaced(before) || before.unicode() == 0x3002 || before.unicode() == 0xFF0C);
    }

    // A paragraph is closed once it reaches the bound, at the end of a line or, for a line longer
    // than that, at a cut inside it: each block stays small enough to parse, compare and lay out
    // again while a reply streams, whatever the reply's length. A line with "|" is never cut, as
    // its rest could read as a table's head.
    void takeProse(const QString &raw)
    {
        // Looked for once: a long line is cut many times, and each look reads the whole line.
        const bool hasBar = raw.contains(u'|');
        qsizetype at = 0;
        while (!hasBar && m_proseSize + (raw.size() - at) > AIReplyBlock::proseBlockLimit) {
            qsizetype cut = at + std::max<qsizetype>(1, AIReplyBlock::proseBlockLimit - m_proseSize);
            while (cut < raw.size() && !isProseCut(raw, cut))
                ++cut;
            if (cut >= raw.size())
                break;
            m_prose.append(raw.mid(at, cut - at));
            flushProse();
            at = cut;
            if (m_limit >= 0 && m_lineStart + at <= m_limit)
                m_checkpoint = {m_lineStart + at, m_blocks.size()};
        }
        m_prose.append(at == 0 ? raw : raw.mid(at));
        m_proseSize += raw.size() - at + 1;
        // Nor is a paragraph closed after a line with "|": the next line, still to come while a
        // reply streams, may make it a table's head.
        if (m_proseSize >= AIReplyBlock::proseBlockLimit && !hasBar) {
            flushProse();
            m_closedProseAtLineEnd = true;
        }
    }

    // A table is drawn one text per cell: a row of thousands of "|" keeps this many columns, the
    // cells past the last one joined into it, and the rows after the limit read as prose.
    static constexpr qsizetype columnLimit = 24;
    static constexpr qsizetype rowLimit = 400;
    static QStringList boundedCells(QStringList cells)
    {
        if (cells.size() <= columnLimit)
            return cells;
        const QString rest = cells.mid(columnLimit - 1).join(QStringLiteral(" | "));
        cells.resize(columnLimit);
        cells.last() = rest;
        return cells;
    }

    qsizetype takeTable(const QStringList &lines, qsizetype index, const QStringList &allHeaders,
                        QList<AITableAlignment> alignments)
    {
        const QStringList headers = boundedCells(allHeaders);
        const qsizetype columns = headers.size();
        if (alignments.size() > columns)
            alignments.resize(columns);
        while (alignments.size() < columns)
            alignments.append(AITableAlignment::leading);
        flushNonCode();
        AIReplyTable table{headers, alignments, {}};
        qsizetype last = index + 1;
        for (qsizetype i = index + 2; i < lines.size(); ++i) {
            const QString line = trimmed(lines[i]);
            if (line.isEmpty() || !line.contains(u'|') || table.rows.size() >= rowLimit)
                break;
            QStringList row = boundedCells(splitTableRow(lines[i]));
            if (row.size() > columns)
                row.resize(columns);
            while (row.size() < columns)
                row.append(QString());
            table.rows.append(row);
            last = i;
        }
        AIReplyBlock block = textBlock(AIReplyBlock::Kind::table, QString());
        block.table = std::move(table);
        append(std::move(block));
        return last;
    }

    void append(AIReplyBlock block) { m_blocks.append(std::move(block)); }

    void appendCode()
    {
        append(codeBlock(m_language, m_codeLines.join(u'\n')));
        m_language.clear();
        m_codeLines.clear();
    }

    void appendMath()
    {
        const QString math = fullyTrimmed(m_mathLines.join(u'\n'));
        if (!math.isEmpty())
            append(textBlock(AIReplyBlock::Kind::mathBlock, math));
        m_mathLines.clear();
    }

    void flushProse()
    {
        const QString text = fullyTrimmed(m_prose.join(u'\n'));
        if (!text.isEmpty())
            append(textBlock(AIReplyBlock::Kind::prose, text));
        m_prose.clear();
        m_proseSize = 0;
    }
    void flushQuote()
    {
        const QString text = fullyTrimmed(m_quote.join(u'\n'));
        if (!text.isEmpty())
            append(textBlock(AIReplyBlock::Kind::blockquote, text));
        m_quote.clear();
    }
    void flushBullets()
    {
        if (!m_bullets.isEmpty())
            {
            AIReplyBlock block = textBlock(AIReplyBlock::Kind::bulletList, QString());
            block.items = std::exchange(m_bullets, {});
            append(std::move(block));
        }
    }
    void flushNumbered()
    {
        if (!m_numbered.isEmpty())
            {
            AIReplyBlock block = textBlock(AIReplyBlock::Kind::numberedList, QString());
            block.numbered = std::exchange(m_numbered, {});
            append(std::move(block));
        }
    }
    void flushNonCode()
    {
        flushProse();
        flushQuote();
        flushBullets();
        flushNumbered();
    }

    QList<AIReplyBlock> m_blocks;
    QStringList m_prose;
    QStringList m_quote;
    QStringList m_bullets;
    QList<AINumberedItem> m_numbered;
    bool m_inCode = false;
    QChar m_fenceCharacter = u'`';
    qsizetype m_fenceLength = 3;
    QString m_language;
    QStringList m_codeLines;
    bool m_inMath = false;
    QString m_mathClose;
    QStringList m_mathLines;
    qsizetype m_limit = -1;
    AIReplyBlock::Checkpoint m_checkpoint;
    qsizetype m_lineStart = 0;    // where the line being taken begins in the joined lines
    qsizetype m_proseSize = 0;    // characters of the paragraph being gathered
    bool m_closedProseAtLineEnd = false;
};

} // namespace

QString AIReplyBlock::stripHiddenThinkingTags(const QString &input)
{
    QString text = input;
    for (const QLatin1StringView name : {QLatin1StringView("think"), QLatin1StringView("thought")}) {
        const QString opening = u'<' + QString(name);
        if (!text.contains(opening, Qt::CaseInsensitive))
            continue;
        const QRegularExpression pair(QStringLiteral("<%1\\b[^>]*>[\\s\\S]*?</%1>").arg(name),
                                      QRegularExpression::CaseInsensitiveOption);
        text.remove(pair);
        const qsizetype at = text.indexOf(opening, 0, Qt::CaseInsensitive);
        if (at >= 0 && !QStringView(text).mid(at).contains(QStringLiteral("</%1>").arg(name)))
            text.truncate(at);
    }
    return text;
}

QList<AIReplyBlock> AIReplyBlock::parse(const QString &text)
{
    QString stripped = stripHiddenThinkingTags(text);
    stripped.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return ReplyParser().run(stripped.split(u'\n'));
}

QList<AIReplyBlock> AIReplyBlock::parse(const QString &text, Checkpoint *checkpoint)
{
    // Offsets in the parsed lines match the given text up to the first carriage return (CR LF
    // becomes LF) and the first hidden-reasoning tag (stripping removes text from there on).
    qsizetype limit = text.indexOf(u'\r');
    for (const QLatin1StringView tag : {QLatin1StringView("<think"), QLatin1StringView("<thought")}) {
        const qsizetype at = text.indexOf(tag, 0, Qt::CaseInsensitive);
        if (at >= 0 && (limit < 0 || at < limit))
            limit = at;
    }
    if (limit < 0)
        limit = text.size();
    QString stripped = stripHiddenThinkingTags(text);
    stripped.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ReplyParser parser(limit);
    QList<AIReplyBlock> blocks = parser.run(stripped.split(u'\n'));
    if (checkpoint)
        *checkpoint = parser.checkpoint();
    return blocks;
}

// The source text itself, only indented: every number, string and key is kept as written and in
// its place, where an encoder's round trip would change an integer past 2^53 or reorder the keys.
std::optional<QString> AIReplyBlock::prettyJSON(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !(document.isObject() || document.isArray()))
        return std::nullopt;
    QString pretty;
    pretty.reserve(text.size() * 2);
    int level = 0;
    const auto newLine = [&] {
        pretty += u'\n';
        pretty += QString(level * 4, u' ');
    };
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inString) {
            pretty += c;
            if (c == u'\\' && i + 1 < text.size())
                pretty += text.at(++i);
            else if (c == u'"')
                inString = false;
            continue;
        }
        switch (c.unicode()) {
        case u'"':
            inString = true;
            pretty += c;
            break;
        case u'{':
        case u'[': {
            pretty += c;
            // An empty object or array stays on its line.
            qsizetype next = i + 1;
            while (next < text.size() && text.at(next).isSpace())
                ++next;
            if (next < text.size() && (text.at(next) == u'}' || text.at(next) == u']')) {
                pretty += text.at(next);
                i = next;
                break;
            }
            ++level;
            newLine();
            break;
        }
        case u'}':
        case u']':
            --level;
            newLine();
            pretty += c;
            break;
        case u',':
            pretty += c;
            newLine();
            break;
        case u':':
            pretty += QStringLiteral(": ");
            break;
        default:
            if (!c.isSpace())
                pretty += c;
        }
    }
    return pretty;
}
