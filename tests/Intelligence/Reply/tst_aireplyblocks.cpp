#include "Intelligence/Reply/AIReplyBlock.h"
#include "Intelligence/Reply/AIReplyStreamParser.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include "TestMain.h"

namespace {

// One line per block: a short kind tag, then the payload with line feeds shown as "⏎".
QString describe(const AIReplyBlock &block)
{
    auto shown = [](QString text) { return text.replace(u'\n', QStringLiteral("⏎")); };
    switch (block.kind) {
    case AIReplyBlock::Kind::prose: return QStringLiteral("P:") + shown(block.text);
    case AIReplyBlock::Kind::heading: return QStringLiteral("H%1:").arg(block.level) + shown(block.text);
    case AIReplyBlock::Kind::bulletList: return QStringLiteral("UL:") + block.items.join(u';');
    case AIReplyBlock::Kind::numberedList: {
        QStringList items;
        for (const AINumberedItem &item : block.numbered)
            items.append(item.index + u'=' + item.text);
        return QStringLiteral("OL:") + items.join(u';');
    }
    case AIReplyBlock::Kind::blockquote: return QStringLiteral("Q:") + shown(block.text);
    case AIReplyBlock::Kind::mathBlock: return QStringLiteral("M:") + shown(block.text);
    case AIReplyBlock::Kind::code: return QStringLiteral("C[%1]:").arg(block.language) + shown(block.text);
    case AIReplyBlock::Kind::divider: return QStringLiteral("HR");
    case AIReplyBlock::Kind::table: {
        QStringList alignments;
        for (AITableAlignment a : block.table.alignments)
            alignments.append(a == AITableAlignment::leading ? QStringLiteral("L")
                              : a == AITableAlignment::center ? QStringLiteral("C")
                                                              : QStringLiteral("T"));
        QStringList rows;
        for (const QStringList &row : block.table.rows)
            rows.append(shown(row.join(u'|')));
        return QStringLiteral("T:%1 [%2] %3").arg(shown(block.table.headers.join(u'|')), alignments.join(u','),
                                                  rows.join(QStringLiteral(" ; ")));
    }
    }
    return {};
}

QStringList describe(const QList<AIReplyBlock> &blocks)
{
    QStringList lines;
    for (const AIReplyBlock &block : blocks)
        lines.append(describe(block));
    return lines;
}

} // namespace

class tst_aireplyblocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("blocks");
        auto row = [](const char *name, const char *text, QStringList blocks) {
            QTest::newRow(name) << QString::fromUtf8(text) << blocks;
        };
        row("empty", "", {});
        row("blank lines only", "  \n\t\n\n", {});
        // Hidden reasoning.
        row("think pair", "<think>plan</think>Answer", {"P:Answer"});
        row("think upper case", "<THINK>x</THINK>y", {"P:y"});
        row("think with attributes across lines", "<think id=\"1\">a\nb</think>\nDone", {"P:Done"});
        row("unclosed think hides the rest", "Answer<think>partial", {"P:Answer"});
        row("thought pair", "Answer<thought>partial</thought> end", {"P:Answer end"});
        row("thinking is not think", "<thinking>x</thinking>y", {});
        row("stray closing tag stays", "a</think>b", {"P:a</think>b"});
        row("two pairs each lazy", "<think>1</think>A<think>2</think>B", {"P:AB"});
        // Line endings and prose.
        row("CR LF as LF", "one\r\ntwo\r\n\r\nthree", {"P:one⏎two", "P:three"});
        row("prose keeps inner indentation", "a\n   b", {"P:a⏎   b"});
        // Fences.
        row("fenced python", "```python\nprint(1)\n```", {"C[python]:print(1)"});
        row("unterminated fence", "```python\nprint(1)", {"C[python]:print(1)"});
        row("indented fence lines", "  ```\n  x\n   ```\nafter", {"C[]:  x", "P:after"});
        row("four backticks not closed by three", "````\na\n```\nb\n````", {"C[]:a⏎```⏎b"});
        row("tilde fence not closed by backticks", "~~~\na\n```\n~~~", {"C[]:a⏎```"});
        row("markdown inside fence stays code", "```\n# x\n- y\n```", {"C[]:# x⏎- y"});
        row("code keeps blank lines", "```\na\n\n  b\n```", {"C[]:a⏎⏎  b"});
        row("single-line fence", "```x```", {"C[]:x"});
        row("single-line fence with language", "```js const a = 1```", {"C[js]:const a = 1"});
        row("single-line fence plus not a language", "```c++ x```", {"C[]:c++ x"});
        row("fence flushes prose", "intro\n```\nx\n```", {"P:intro", "C[]:x"});
        // Display maths.
        row("dollar block", "$$\nx^2\n$$", {"M:x^2"});
        row("bracket block on one line", "\\[ a+b \\]", {"M:a+b"});
        row("one-line block then prose", "$$x$$ then", {"M:x", "P:then"});
        row("empty one-line block", "$$ $$", {});
        row("unclosed block", "$$\na\nb", {"M:a⏎b"});
        row("bracket block closes mid-line", "\\[\n\\frac{1}{2}\n\\] so", {"M:\\frac{1}{2}", "P:so"});
        row("markdown inside maths stays", "$$\n# x\n$$", {"M:# x"});
        // Tables.
        row("table with alignments", "| a | b |\n|:--|--:|\n| 1 | 2 |", {"T:a|b [L,T] 1|2"});
        row("center alignment", "a|b\n:-:|-", {"T:a|b [C,L] "});
        row("separator shorter pads leading", "| a | b | c |\n|---|:-:|\n| 1 | 2 | 3 |", {"T:a|b|c [L,C,L] 1|2|3"});
        row("separator much longer is not a table", "| a | b | c |\n|-|-|-|-|-|", {"P:| a | b | c |⏎|-|-|-|-|-|"});
        row("rows padded and cut", "|a|b|c|\n|-|-|-|\n|1|\n|1|2|3|4|", {"T:a|b|c [L,L,L] 1|| ; 1|2|3"});
        row("table ends at a line without a bar", "|a|b|\n|-|-|\n|1|2|\nafter", {"T:a|b [L,L] 1|2", "P:after"});
        row("table ends at blank line", "|a|b|\n|-|-|\n\n|1|2|", {"T:a|b [L,L] ", "P:|1|2|"});
        row("escaped bar and code span", "|x|y|\n|-|-|\n| a \\| b | `x|y` |", {"T:x|y [L,L] a | b|`x|y`"});
        row("br tags become line breaks", "|x|y|\n|-|-|\n|a<br>b|a<BR />b|", {"T:x|y [L,L] a⏎b|a⏎b"});
        row("escaped trailing bar stays", "|x|y|\n|-|-|\n|a|b\\||", {"T:x|y [L,L] a|b|"});
        row("header without separator is prose", "| a | b |\n| 1 | 2 |", {"P:| a | b |⏎| 1 | 2 |"});
        row("table flushes prose", "Results:\n|a|b|\n|-|-|", {"P:Results:", "T:a|b [L,L] "});
        // Rules and headings.
        row("rules", "---\n***\n_ _ _\n- - -", {"HR", "HR", "HR", "HR"});
        row("rule under prose is not a heading", "Title\n---", {"P:Title", "HR"});
        row("headings", "# One\n### Three\n###### Six", {"H1:One", "H3:Three", "H6:Six"});
        row("hash without space is prose", "#Title", {"P:#Title"});
        row("seven hashes is prose", "####### x", {"P:####### x"});
        row("closing hashes kept", "## Title ##", {"H2:Title ##"});
        // Lists.
        row("bullets of every marker", "- a\n* b\n+ c\n• d", {"UL:a;b;c;d"});
        row("dash without space is prose", "-item", {"P:-item"});
        row("nested bullet is flat", "- a\n  - nested", {"UL:a;nested"});
        row("prose then bullets", "Intro\n- item", {"P:Intro", "UL:item"});
        row("bullets then prose", "- item\nnext", {"UL:item", "P:next"});
        row("numbered with paren", "1) first\n2. second", {"OL:1.=first;2.=second"});
        row("numbers stand as written", "10. x\n3. y", {"OL:10.=x;3.=y"});
        row("decimal is prose", "1.5 million", {"P:1.5 million"});
        row("bare number marker is prose", "1.", {"P:1."});
        row("bullets then numbers are two lists", "- a\n1. b", {"UL:a", "OL:1.=b"});
        row("unicode numerals", "① one", {"P:① one"});
        // Numbers by their numeric type: CJK numerals and circled digits mark list items too.
        row("CJK numerals", "一) 第一项\n二) 第二项", {"OL:一.=第一项;二.=第二项"});
        row("circled digit", "①. one", {"OL:①.=one"});
        // Quotes.
        row("quote with empty lines", ">\n> a\n>\n> b", {"Q:a⏎⏎b"});
        row("nested quote marker", ">> x", {"Q:> x"});
        row("quote then prose", "> a\nb", {"Q:a", "P:b"});
        row("every block kind in order", "# H\ntext\n- b\n1. n\n> q\n|a|\n|-|\n$$m$$\n```\nc\n```\n---",
            {"H1:H", "P:text", "UL:b", "OL:1.=n", "Q:q", "T:a [L] ", "M:m", "C[]:c", "HR"});
    }
    void parses()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, blocks);
        QCOMPARE(describe(AIReplyBlock::parse(text)), blocks);
    }

    // A streaming reply is parsed again at every chunk: each prefix must parse, and the final
    // parse must equal the one-shot parse (no state survives between calls).
    void prefixes_parse_like_a_fresh_text()
    {
        const QString reply = QStringLiteral("# Plan\n<think>hidden</think>Step one:\n```json\n{\"a\":1}\n```\n"
                                             "|x|y|\n|:-:|-:|\n|1|2|\n$$\nE=mc^2\n$$\n> done");
        for (qsizetype n = 0; n <= reply.size(); ++n)
            (void)AIReplyBlock::parse(reply.left(n));
        QCOMPARE(describe(AIReplyBlock::parse(reply)),
                 (QStringList{"H1:Plan", "P:Step one:", "C[json]:{\"a\":1}", "T:x|y [C,T] 1|2", "M:E=mc^2", "Q:done"}));
        // Mid-fence and mid-tag prefixes show what has arrived.
        QCOMPARE(describe(AIReplyBlock::parse(reply.left(reply.indexOf(u'}') + 1))),
                 (QStringList{"H1:Plan", "P:Step one:", "C[json]:{\"a\":1}"}));
        QCOMPARE(describe(AIReplyBlock::parse(QStringLiteral("# Plan\n<think>hid"))), QStringList{"H1:Plan"});
    }

    // The view reads a growing reply from its last blank line on: every prefix must still give
    // exactly the blocks of a fresh parse, across fences and maths holding blank lines, tables
    // ended by one, hidden reasoning and CR LF line ends.
    void streamed_parse_equals_a_fresh_parse_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("resumes");
        QTest::newRow("blocks with blank lines inside")
            << QStringLiteral("Intro\n\n```py\na\n\nb\n```\n\n$$\nx\n\ny\n$$\n\n|a|b|\n|-|-|\n|1|2|\n\n- i\n\n> q\n>\n> r\n\nEnd")
            << true;
        QTest::newRow("reasoning across blank lines")
            << QStringLiteral("Start\n\n<think>plan\n\nmore</think>\n\nAnswer\n\n<think>again\n\nstill") << true;
        // Line ends of CR LF are read whole every time: offsets after a CR differ from the text's.
        QTest::newRow("crlf") << QStringLiteral("a\r\n\r\nb\r\n\r\n```\r\nc\r\n\r\n```\r\n\r\nd") << false;
        QTest::newRow("blank lines of blanks") << QStringLiteral("a\n \t\nb\n\u3000\n# h\n\n1. x\n\n2. y") << true;
    }
    void streamed_parse_equals_a_fresh_parse()
    {
        QFETCH(QString, reply);
        QFETCH(bool, resumes);
        AIReplyStreamParser stream;
        qsizetype reused = 0;
        for (qsizetype n = 0; n <= reply.size(); ++n) {
            const QString prefix = reply.left(n);
            QCOMPARE(describe(stream.parse(prefix)), describe(AIReplyBlock::parse(prefix)));
            reused = std::max(reused, stream.reusedLength());
        }
        QCOMPARE(reused > 0, resumes);
        // A text that does not continue the last one is read whole.
        QCOMPARE(describe(stream.parse(QStringLiteral("Other"))), QStringList{"P:Other"});
        QCOMPARE(stream.reusedLength(), 0);
    }

    // A paragraph longer than a block holds continues in the next block, so a streamed chunk
    // reads about one block again whatever the reply's length; no text is lost on the way, and a
    // streamed parse still equals a fresh one at every length.
    void long_paragraphs_are_read_in_bounded_blocks_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("bounded");
        QTest::newRow("one line without end") << QStringLiteral("and more words ").repeated(1200) << true;
        QTest::newRow("many short lines") << QStringLiteral("a line of prose\n").repeated(900) << true;
        QTest::newRow("one line of Chinese") << QString::fromUtf8("这是一个很长的句子。").repeated(1300) << true;
        // Its rest could read as a table's head, so a line with bars is never cut.
        QTest::newRow("one line with bars") << QStringLiteral("a | b ").repeated(1500) << false;
    }
    void long_paragraphs_are_read_in_bounded_blocks()
    {
        QFETCH(QString, reply);
        QFETCH(bool, bounded);
        const QList<AIReplyBlock> whole = AIReplyBlock::parse(reply);
        QString joined;
        for (const AIReplyBlock &block : whole) {
            QCOMPARE(block.kind, AIReplyBlock::Kind::prose);
            if (bounded)
                QVERIFY2(block.text.size() <= AIReplyBlock::proseBlockLimit + 16, QByteArray::number(block.text.size()).constData());
            joined += block.text;
        }
        QCOMPARE(whole.size() > 1, bounded);
        const auto letters = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
        QCOMPARE(letters(joined), letters(reply));

        AIReplyStreamParser stream;
        for (qsizetype n = 0; n <= reply.size(); n += 37) {
            const QString prefix = reply.left(n);
            QCOMPARE(describe(stream.parse(prefix)), describe(AIReplyBlock::parse(prefix)));
            if (bounded)
                QVERIFY2(prefix.size() - stream.reusedLength() <= 2 * AIReplyBlock::proseBlockLimit,
                         QByteArray::number(prefix.size() - stream.reusedLength()).constData());
        }
    }

    void table_markdown_reads_back_as_the_same_table()
    {
        const QString source = QStringLiteral("| a\\|b | c |\n|:-:|--:|\n| x<br>y | `p|q` |\n| 1 |");
        const QList<AIReplyBlock> blocks = AIReplyBlock::parse(source);
        QCOMPARE(blocks.size(), 1);
        const AIReplyTable &table = blocks[0].table;
        const QString markdown = table.markdown();
        QCOMPARE(markdown, QStringLiteral("| a\\|b | c |\n| :---: | ---: |\n| x<br>y | `p\\|q` |\n| 1 |  |"));
        QVERIFY(!markdown.endsWith(u'\n'));
        // The copy pasted into a reply gives the same cells back, apart from the code span's bar,
        // which the copy escapes like any other.
        const QList<AIReplyBlock> again = AIReplyBlock::parse(markdown);
        QCOMPARE(again.size(), 1);
        QCOMPARE(again[0].table.headers, table.headers);
        QCOMPARE(again[0].table.alignments, table.alignments);
        QCOMPARE(again[0].table.rows[0][0], QStringLiteral("x\ny"));
        QCOMPARE(again[0].table.rows[1], table.rows[1]);
    }

    void table_markdown_writes_every_alignment_and_crlf()
    {
        const AIReplyTable table{{QStringLiteral("L"), QStringLiteral("C"), QStringLiteral("T")},
                                 {AITableAlignment::leading, AITableAlignment::center, AITableAlignment::trailing},
                                 {{QStringLiteral("a\r\nb"), QStringLiteral("c\nd"), QStringLiteral("|")}}};
        QCOMPARE(table.markdown(), QStringLiteral("| L | C | T |\n| :--- | :---: | ---: |\n| a<br>b | c<br>d | \\| |"));
    }

    void column_widths_data()
    {
        QTest::addColumn<QString>("widest");
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("width");
        QTest::newRow("short latin at the floor") << QStringLiteral("Alice") << 5 << 88.0;
        QTest::newRow("chinese counts double") << QStringLiteral("第一章第二节") << 12 << 114.4;
        QTest::newRow("long latin at the cap") << QString(40, u'x') << 40 << 240.0;
        QTest::newRow("widest line of a cell") << QStringLiteral("ab\nabcdef") << 6 << 88.0;
        QTest::newRow("kana and full-width") << QStringLiteral("カナＡＢ、abc") << 13 << 121.6;
        QTest::newRow("astral scalar counts once") << QStringLiteral("😀😀") << 2 << 88.0;
        QTest::newRow("empty") << QString() << 0 << 88.0;
    }
    void column_widths()
    {
        QFETCH(QString, widest);
        QFETCH(int, units);
        QFETCH(double, width);
        QCOMPARE(AIReplyTable::visualUnits(widest), units);
        // The widest text of a column decides, whether it is in the header or a row, and a row
        // without the cell counts nothing.
        const AIReplyTable table{{QStringLiteral("h"), QStringLiteral("k")},
                                 {AITableAlignment::leading, AITableAlignment::leading},
                                 {{QStringLiteral("x"), widest}, {QStringLiteral("y")}}};
        const QList<double> widths = table.columnWidths();
        QCOMPARE(widths.size(), 2);
        QCOMPARE(widths[0], 88.0);
        QVERIFY2(qAbs(widths[1] - width) < 1e-9, qPrintable(QString::number(widths[1])));
    }

    // A table of thousands of cells is bounded: 24 columns (the rest joined into the last one) and
    // 400 rows, the rows after them read as prose.
    void tables_are_bounded()
    {
        QStringList header, separator, row;
        for (int i = 0; i < 3000; ++i) {
            header << QString::number(i);
            separator << QStringLiteral("-");
            row << QStringLiteral("c");
        }
        QString reply = u'|' + header.join(u'|') + QStringLiteral("|\n|") + separator.join(u'|') + QStringLiteral("|\n");
        for (int i = 0; i < 450; ++i)
            reply += u'|' + row.join(u'|') + QStringLiteral("|\n");
        const QList<AIReplyBlock> blocks = AIReplyBlock::parse(reply);
        QVERIFY(!blocks.isEmpty());
        QCOMPARE(blocks.first().kind, AIReplyBlock::Kind::table);
        const AIReplyTable &table = blocks.first().table;
        QCOMPARE(table.headers.size(), 24);
        QVERIFY(table.headers.last().startsWith(QStringLiteral("23 | 24 | ")));
        QCOMPARE(table.rows.size(), 400);
        QCOMPARE(table.rows.first().size(), 24);
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks.last().kind, AIReplyBlock::Kind::prose);
    }

    void pretty_json_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pretty");
        // The source as written, only indented: keys in their order, numbers and strings untouched.
        QTest::newRow("keys as written") << QStringLiteral(R"({"b":1,"a":2})") << QStringLiteral("{\n    \"b\": 1,\n    \"a\": 2\n}");
        QTest::newRow("array") << QStringLiteral("[1,{\"z\":[],\"y\":null}]")
                               << QStringLiteral("[\n    1,\n    {\n        \"z\": [],\n        \"y\": null\n    }\n]");
        QTest::newRow("integer past 2^53") << QStringLiteral(R"({"id": 9007199254740993, "x": 1.50})")
                                           << QStringLiteral("{\n    \"id\": 9007199254740993,\n    \"x\": 1.50\n}");
        QTest::newRow("marks inside strings") << QStringLiteral("[\"a, b: {c}\", \"q\\\"[\", \"\\u00e9\"]")
                                              << QStringLiteral("[\n    \"a, b: {c}\",\n    \"q\\\"[\",\n    \"\\u00e9\"\n]");
        QTest::newRow("bare string fails") << QStringLiteral("\"x\"") << QString();
        QTest::newRow("number fails") << QStringLiteral("12") << QString();
        QTest::newRow("invalid fails") << QStringLiteral("{\"a\":") << QString();
        QTest::newRow("empty fails") << QString() << QString();
    }
    void pretty_json()
    {
        QFETCH(QString, text);
        QFETCH(QString, pretty);
        const std::optional<QString> result = AIReplyBlock::prettyJSON(text);
        QCOMPARE(result.has_value(), !pretty.isEmpty());
        if (result)
            QCOMPARE(*result, pretty);
    }
};

TINDREL_TEST_MAIN(tst_aireplyblocks)
#include "tst_aireplyblocks.moc"
