#include "Intelligence/Reply/AIReplyInline.h"

#include <QtTest/QTest>

#include "TestMain.h"

namespace {

// Plain runs as their text, styled runs as [flags:text]: s strong, e emphasis, ~ struck,
// c code, m maths, l=<target> link.
QString describe(const QList<AIReplyRun> &runs)
{
    QString out;
    for (const AIReplyRun &run : runs) {
        QString flags;
        if (run.strong)
            flags += u's';
        if (run.emphasis)
            flags += u'e';
        if (run.strikethrough)
            flags += u'~';
        if (run.code)
            flags += u'c';
        if (run.math)
            flags += u'm';
        if (!run.link.isEmpty())
            flags += QStringLiteral("l=") + run.link;
        out += flags.isEmpty() ? run.text : u'[' + flags + u':' + run.text + u']';
    }
    return out;
}

QString shownRuns(const QString &text)
{
    return describe(AIReplyInline::runs(text));
}

} // namespace

class tst_aireplyinline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void maths_protection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("prices stay") << "Price $5 and $10" << "Price $5 and $10";
        QTest::newRow("underscores in maths are not emphasis") << "$x_1$ and $y_2$" << "[m:x_1] and [m:y_2]";
        QTest::newRow("numbers only stay") << "$5$ or $1,000.50$" << "$5$ or $1,000.50$";
        QTest::newRow("number with a letter is maths") << "$5x$" << "[m:5x]";
        QTest::newRow("space after the opening sign") << "$ x$" << "$ x$";
        QTest::newRow("space before the closing sign") << "$x $" << "$x $";
        QTest::newRow("number after the closing sign") << "$x$5" << "$x$5";
        QTest::newRow("first closing sign decides") << "$x $y$" << "$x [m:y]";
        QTest::newRow("paren delimiters trimmed") << "\\( a*b \\)" << "[m:a*b]";
        QTest::newRow("empty paren delimiters") << "\\( \\)" << "( )";
        QTest::newRow("code span keeps its dollars") << "`$x$` and $y$" << "[c:$x$] and [m:y]";
        QTest::newRow("double dollars inline") << "a $$x$$ b" << "a $[m:x]$ b";
        QTest::newRow("never across a line break") << "$a\nb$" << "$a\nb$";
        QTest::newRow("escaped dollar is not an opening") << "\\$x$ y" << "$x$ y";
        QTest::newRow("escape inside maths is kept") << "$a\\$b$" << "[m:a\\$b]";
        QTest::newRow("maths inside emphasis has no other style") << "*see $a*b$ here*" << "[e:see ][m:a*b][e: here]";
        QTest::newRow("backslashes survive") << "$\\frac{a}{b}$" << "[m:\\frac{a}{b}]";
    }
    void maths_protection()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(shownRuns(text), shown);
    }

    // Reply text that looks like a placeholder, in either the old readable form or in the
    // private-use range, is shown as written and never stands in for maths.
    void placeholders_cannot_collide_with_reply_text()
    {
        const QString lookalike = QStringLiteral("ZZMATHTOKEN0ZZ \uE000" "0\uE000 $a$ $b$");
        const AIReplyInline::ProtectedText protectedText = AIReplyInline::protectInlineMath(lookalike);
        QCOMPARE(protectedText.replacements.size(), 2);
        QVERIFY(protectedText.marker != QChar(0xE000));
        QVERIFY(!lookalike.contains(protectedText.marker));
        QCOMPARE(protectedText.replacements[0].second, QStringLiteral("a"));
        QCOMPARE(protectedText.replacements[1].second, QStringLiteral("b"));
        QVERIFY(protectedText.text.contains(protectedText.replacements[1].first));
        QCOMPARE(shownRuns(lookalike), QStringLiteral("ZZMATHTOKEN0ZZ \uE000" "0\uE000 [m:a] [m:b]"));
        for (const AIReplyRun &run : AIReplyInline::runs(lookalike))
            QVERIFY(!run.text.contains(protectedText.marker));
    }

    // Links and emphasis nested ten thousand deep read without running the stack out; past the
    // bound the marks stay as text, and no text is lost.
    void deep_nesting_is_bounded()
    {
        const int depth = 10000;
        const QString text = QString(depth, u'[') + QStringLiteral("x") + QStringLiteral("](https://a.org)").repeated(depth);
        const QList<AIReplyRun> runs = AIReplyInline::runs(text);
        QString joined;
        for (const AIReplyRun &run : runs)
            joined += run.text;
        QVERIFY(joined.contains(u'x'));
        QVERIFY(runs.size() < 100);
        QVERIFY(!AIReplyInline::runs(QStringLiteral("_a ").repeated(2000) + QStringLiteral("b") + QStringLiteral(" a_").repeated(2000)).isEmpty());
    }

    void spans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("emphasis and strong") << "*a* **b** ***c*** _d_ __e__" << "[e:a] [s:b] [se:c] [e:d] [s:e]";
        QTest::newRow("nested emphasis") << "*a **b** c*" << "[e:a ][se:b][e: c]";
        QTest::newRow("snake case stays") << "snake_case_name" << "snake_case_name";
        QTest::newRow("multiplication stays") << "2 * 3 * 4" << "2 * 3 * 4";
        QTest::newRow("unclosed delimiters stay") << "**bold and *it" << "**bold and *it";
        QTest::newRow("strikethrough") << "~~gone~~ ~one~" << "[~:gone] ~one~";
        QTest::newRow("code span") << "use `a*b*c` here" << "use [c:a*b*c] here";
        QTest::newRow("code span with backticks") << "`` a`b ``" << "[c:a`b]";
        QTest::newRow("unclosed code span") << "`open" << "`open";
        QTest::newRow("escapes") << "\\*not\\* \\[x\\]" << "*not* [x]";
        QTest::newRow("link") << "[site](https://example.org/a?b=1)" << "[l=https://example.org/a?b=1:site]";
        QTest::newRow("link with styled label") << "[**go**](http://h.test)" << "[sl=http://h.test:go]";
        QTest::newRow("link with title") << "[x](https://h.test/p \"T\")" << "[l=https://h.test/p:x]";
        QTest::newRow("link target with parentheses") << "[w](https://h.test/a_(b))" << "[l=https://h.test/a_(b):w]";
        QTest::newRow("autolink") << "<https://h.test/x>" << "[l=https://h.test/x:https://h.test/x]";
        QTest::newRow("brackets without target stay") << "[a] (b)" << "[a] (b)";
        QTest::newRow("block syntax is not read") << "# not heading\n- not list" << "# not heading\n- not list";
        QTest::newRow("raw html is text") << "<img src=\"http://h.test/x.png\"> <b>b</b>" << "<img src=\"http://h.test/x.png\"> <b>b</b>";
        QTest::newRow("spaces and breaks kept") << "a  b\n\nc" << "a  b\n\nc";
    }
    void spans()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(shownRuns(text), shown);
    }

    // Only a web address with a host opens; the label of any other link shows as plain text.
    void links_open_only_for_web_addresses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("openable");
        QTest::newRow("https") << "https://example.org/x" << true;
        QTest::newRow("http upper-case scheme") << "HTTP://example.org" << true;
        QTest::newRow("no host") << "https:///path" << false;
        QTest::newRow("relative") << "/etc/passwd" << false;
        QTest::newRow("file") << "file:///home/me/.ssh/id_rsa" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "tindrel://open" << false;
        QTest::newRow("mailto") << "mailto:a@b.test" << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    }
    void links_open_only_for_web_addresses()
    {
        QFETCH(QString, target);
        QFETCH(bool, openable);
        QCOMPARE(AIReplyInline::isOpenableLink(target), openable);
        const QList<AIReplyRun> runs = AIReplyInline::runs(QStringLiteral("[label](%1)").arg(target));
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].text, QStringLiteral("label"));
        QCOMPARE(runs[0].link, openable ? target : QString());
    }
};

TINDREL_TEST_MAIN(tst_aireplyinline)
#include "tst_aireplyinline.moc"
