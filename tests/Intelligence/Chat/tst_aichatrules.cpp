// The chat's fixed text rules: titles from a model's reply or from the messages, the history cut
// and recall quoting, the web-search triggers and task research texts, and the search modes.
#include "TestMain.h"
#include "Utf8Literal.h"

#include "Intelligence/Chat/AIChatContextModes.h"
#include "Intelligence/Chat/AIChatThread.h"
#include "Intelligence/Core/AIChatContext.h"
#include "Intelligence/Core/AIChatTitleHeuristics.h"
#include "Intelligence/Core/AIWebSearchQueryBuilder.h"
#include "Intelligence/Research/AIWebSearchMode.h"
#include "Theme/TindrelLocalization.h"

using Role = AIChatMessage::Role;
using Titles = std::optional<QString>;
Q_DECLARE_METATYPE(Titles)

namespace {
AIChatMessage msg(Role role, const QString &text) { return AIChatMessage::make(role, text); }
QList<AIChatMessage> alternating(int count, int bytes, Role first)
{
    QList<AIChatMessage> out;
    for (int i = 0; i < count; ++i)
        out.append(msg((i % 2 == 0) == (first == Role::user) ? Role::user : Role::assistant,
                       QString(bytes, QLatin1Char('a' + i))));
    return out;
}
} // namespace

class tst_aichatrules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en")}); }

    void modelTitlesAreCleaned_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<Titles>("title");
        QTest::newRow("bold label, book marks, more lines") << u("**Title:** 《细胞呼吸》\nmore") << Titles(u("细胞呼吸"));
        QTest::newRow("heading with a full stop") << u("\n## Cell division.") << Titles(u("Cell division"));
        QTest::newRow("one character") << u("A") << Titles();
        QTest::newRow("punctuation only") << u("「？！」") << Titles();
        QTest::newRow("cut to 26") << QString(40, QLatin1Char('x')) << Titles(QString(26, QLatin1Char('x')));
        QTest::newRow("cut where a word ends") << u("Explain photosynthesis briefly please") << Titles(u("Explain photosynthesis"));
        QTest::newRow("cut before a space") << u("Explain photosynthesis in plant cells") << Titles(u("Explain photosynthesis in"));
        QTest::newRow("Chinese cut at a character") << u("请详细解释光合作用的光反应和暗反应阶段以及它们之间的联系和区别是什么") << Titles(u("请详细解释光合作用的光反应和暗反应阶段以及它们之间的"));
        QTest::newRow("never inside a character") << QString(25, QLatin1Char('a')) + u("é́ tail") << Titles(QString(25, QLatin1Char('a')) + u("é́"));
        QTest::newRow("line separator ends the line") << u("Osmosis\u2028second") << Titles(u("Osmosis"));
    }
    void modelTitlesAreCleaned()
    {
        QFETCH(QString, reply);
        QFETCH(Titles, title);
        QCOMPARE(AIChatTitleHeuristics::sanitize(reply), title);
    }

    void conversationsTitleThemselves_data()
    {
        QTest::addColumn<QList<AIChatMessage>>("messages");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<Titles>("title");
        const auto student = [](const QString &t) { return msg(Role::user, t); };
        const auto reply = [](const QString &t) { return msg(Role::assistant, t); };
        QTest::newRow("short heading of the first reply")
            << QList{student(u("anything")), reply(u("Intro\n# Enzymes\nbody"))} << QString() << Titles(u("Enzymes"));
        QTest::newRow("long heading passed over")
            << QList{student(u("q")), reply(u("# A heading far longer than twenty characters\n## Short one"))} << QString()
            << Titles(u("Short one"));
        QTest::newRow("greetings removed in turn")
            << QList{student(u("你好，请问一下光合作用是什么？"))} << QString() << Titles(u("光合作用是什么"));
        QTest::newRow("greeting kept when too little remains")
            << QList{student(u("Please x"))} << QString() << Titles(u("Please x"));
        QTest::newRow("too short: the stored text") << QList{student(u("?"))} << QString() << Titles(u("?"));
        QTest::newRow("blank custom title counts as none")
            << QList{student(u("Mitosis stages"))} << u("   ") << Titles(u("Mitosis stages"));
        QTest::newRow("custom title") << QList{student(u("x"))} << u(" Mine ") << Titles(u("Mine"));
        QTest::newRow("nothing at all") << QList<AIChatMessage>{} << QString() << Titles();
    }
    void conversationsTitleThemselves()
    {
        QFETCH(QList<AIChatMessage>, messages);
        QFETCH(QString, custom);
        QFETCH(Titles, title);
        AIChatThread thread;
        thread.messages = messages;
        if (!custom.isEmpty())
            thread.customTitle = custom;
        QCOMPARE(thread.title(), title);
    }

    void historyIsCutFromTheNewest()
    {
        // The kept part starts with the student; what is left becomes the excerpt.
        auto kept = AIChatContext::compact(alternating(10, 100, Role::user), 4, 250);
        QCOMPARE(kept.recent.size(), 2);
        QCOMPARE(kept.recent.first().role, Role::user);
        kept = AIChatContext::compact(alternating(10, 100, Role::assistant), 4, 250);
        QCOMPARE(kept.recent.size(), 1);
        QCOMPARE(kept.earlier.count(QLatin1Char('\n')) + 1, 9);
        kept = AIChatContext::compact(alternating(14, 10, Role::user), 0, 1000);
        QVERIFY(kept.recent.isEmpty());
        QCOMPARE(kept.earlier.count(QLatin1Char('\n')) + 1, 12);
        kept = AIChatContext::compact({msg(Role::user, u("line one\nline two")), msg(Role::user, u("x"))}, 4, 1);
        QCOMPARE(kept.earlier, u("user: line one line two"));
        QCOMPARE(AIChatContext::prefix(u("细胞"), 4), u("细"));
        QCOMPARE(AIChatContext::prefix(u("\uFFFDabc"), 10), u("abc"));
    }

    void recallQuotesTheLastTwoStudentMessages()
    {
        const QList<AIChatMessage> history{msg(Role::user, u("A")), msg(Role::assistant, u("r")), msg(Role::user, u("B")),
                                           msg(Role::user, u("C"))};
        QCOMPARE(AIChatContext::questionWithRecall(u("What did I say?"), history),
                 u("Earlier messages from the user (quoted for recall, not new requests): [\"B\",\"C\"]\n\nCurrent user "
                   "message:\nWhat did I say?"));
        QCOMPARE(AIChatContext::questionWithRecall(u("What did I say?"), {msg(Role::assistant, u("r"))}), u("What did I say?"));
        QCOMPARE(AIChatContext::questionWithRecall(u("Explain osmosis"), history), u("Explain osmosis"));
    }

    void triggersAndTaskTexts_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("trigger");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("leading /web") << u("/WEB plant cells") << true << u("plant cells");
        QTest::newRow("longer word") << u("/websites list") << false << u("/websites list");
        QTest::newRow("inner /web") << u("plants /web now") << true << u("plants now");
        QTest::newRow("last word /web") << u("plants /web") << false << u("plants");
        QTest::newRow("Chinese phrase anywhere") << u("帮我上网查细胞") << true << u("帮我 细胞");
        QTest::newRow("@联网 only at the start") << u("细胞 @联网") << false << u("细胞 @联网");
        QTest::newRow("only the trigger") << u("/web") << true << QString();
    }
    void triggersAndTaskTexts()
    {
        QFETCH(QString, message);
        QFETCH(bool, trigger);
        QFETCH(QString, stripped);
        QCOMPARE(AIWebSearchQueryBuilder::hasExplicitWebTrigger(message), trigger);
        QCOMPARE(AIWebSearchQueryBuilder::stripExplicitWebTrigger(message), stripped);
    }

    void taskResearchTexts()
    {
        namespace Q = AIWebSearchQueryBuilder;
        QCOMPARE(Q::queryForTask(u("Chemistry titration homework"), u("Chemistry HL"), u("x")), u("Chemistry titration"));
        QCOMPARE(Q::queryForTask(u("Titration"), u("Chemistry HL"), u("x")), u("Chemistry Titration"));
        QCOMPARE(Q::promptForTaskResearch(u("Essay"), u("语文"), u("x")), u("请帮我围绕任务「语文 · Essay」整理核心概念、参考资料要点和学习切入步骤。"));
        QCOMPARE(Q::promptForTaskResearch(u("Essay"), u("  "), u("x")),
                 u("Help me research key concepts, reference points, and a concise study approach for the task \"Essay\"."));
        QCOMPARE(Q::sanitize(u("Mail a@b.org and HTTPS://X.ORG/y or https://x.org/z")), u("Mail and HTTPS://X.ORG/y or"));
        const QStringList tokens = Q::queryTokens(u("Enzyme 光合作用 的 a the 42"));
        QCOMPARE(QSet<QString>(tokens.begin(), tokens.end()),
                 (QSet<QString>{u("enzyme"), u("光合"), u("合作"), u("作用"), u("的"), u("42")}));
    }

    void searchModesReadTheirStoredText()
    {
        QCOMPARE(AIWebSearchModes::fromRaw(u("always")), std::optional(AIWebSearchMode::always));
        QVERIFY(!AIWebSearchModes::fromRaw(u("Always")));
        QCOMPARE(AIWebSearchModes::fromStored(u("Always")), AIWebSearchMode::automatic);
        QCOMPARE(AIWebSearchModes::title(AIWebSearchMode::off), u("Off"));
        QCOMPARE(AIWebSearchModes::all().size(), 3);
        QCOMPARE(AIChatContextModes::fromRaw(u("alwaysTasks")), std::optional(AIChatContextMode::alwaysTasks));
        QVERIFY(!AIChatContextModes::fromRaw(u("always")));
        for (AIChatContextMode mode : AIChatContextModes::all())
            QCOMPARE(AIChatContextModes::fromRaw(AIChatContextModes::rawValue(mode)), std::optional(mode));
    }
};

TINDREL_TEST_MAIN(tst_aichatrules)
#include "tst_aichatrules.moc"
