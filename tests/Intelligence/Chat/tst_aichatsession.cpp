// The chat session over a real conversations file, with the facade and the web search scripted
// and the watchdog on the manual clock: what a reply sends, how it ends (exactly once), and what
// late work from an ended reply may no longer touch.
#include "ChatSessionFixture.h"
#include "EventLoopWait.h"
#include "TestMain.h"
#include "Utf8Literal.h"

#include "Intelligence/Core/AIWebSearchQueryBuilder.h"
#include "Intelligence/Research/AIWebSearchService.h"
#include "Theme/TindrelLocalization.h"

using Role = AIChatMessage::Role;
using Mode = AIWebSearchMode;

namespace {
AIWebSource source(const char *title, const char *url = "https://en.wikipedia.org/wiki/Cell")
{
    return {QString::fromUtf8(title), QString::fromUtf8(url), QStringLiteral("A long enough snippet about cells."),
            QStringLiteral("Wikipedia")};
}
} // namespace

class tst_aichatsession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en")}); }

    void refusalsChangeNothing()
    {
        ChatSessionFixture f;
        f.session.send(QStringLiteral("hello there"), {}, Mode::off);
        ChatSessionFixture::settle();
        QVERIFY(f.session.threads().isEmpty()); // not loaded yet
        QVERIFY(f.load());
        f.session.send(QStringLiteral(" \n\t "), {}, Mode::off);
        ChatSessionFixture::settle();
        const qint64 limit = f.backends.store->chatBudget().messageByteLimit;
        f.session.send(QString(limit + 1, QLatin1Char('a')), {}, Mode::off);
        ChatSessionFixture::settle();
        QVERIFY(f.session.threads().isEmpty());
        QVERIFY(!f.session.replying());

        f.session.send(QString(limit, QLatin1Char('a')), {}, Mode::off);
        ChatSessionFixture::settle();
        QCOMPARE(f.session.threads().size(), 1);
        QVERIFY(f.session.replying());
        f.session.select(std::nullopt);
        f.session.send(QStringLiteral("second question"), {}, Mode::off);
        ChatSessionFixture::settle();
        QCOMPARE(f.session.threads().size(), 1); // one reply at a time, across conversations
        QCOMPARE(f.answering.calls.size(), 1);
    }

    // A streamed reply: only longer updates show, the trimmed answer is appended once and saved,
    // and the first reply asks for a title.
    void replyStreamsEndsOnceAndIsTitled()
    {
        ChatSessionFixture f;
        QVERIFY(f.load());
        f.answering.titles = {QStringLiteral("Cell Biology")};
        f.session.send(QStringLiteral("  What is a cell?  "), QStringLiteral("Tasks: none"), Mode::off);
        ChatSessionFixture::settle();
        QCOMPARE(f.front().messages.size(), 1);
        QCOMPARE(f.front().messages[0].text, QStringLiteral("What is a cell?"));
        QCOMPARE(f.answering.calls.size(), 1);
        QCOMPARE(f.answering.calls[0].context, QStringLiteral("Tasks: none"));
        QVERIFY(f.answering.calls[0].webContext.isEmpty());
        QVERIFY(f.web.queries.isEmpty());

        f.answering.onPartial(QStringLiteral("A cell is"));
        f.answering.onPartial(QStringLiteral("A cell"));
        f.answering.onPartialReasoning(QStringLiteral("thinking"));
        ChatSessionFixture::settle();
        QCOMPARE(f.session.partial(), QStringLiteral("A cell is"));
        QCOMPARE(f.session.partialReasoning(), QStringLiteral("thinking"));

        f.answering.release(TindrelIntelligence::ChatAnswer{QStringLiteral("  A cell is the unit of life. "),
                                                            QStringLiteral(" because ")});
        ChatSessionFixture::settle();
        QVERIFY(!f.session.replying());
        QVERIFY(f.session.partial().isEmpty());
        const AIChatThread &thread = f.front();
        QCOMPARE(thread.messages.size(), 2);
        QCOMPARE(thread.messages[1].role, Role::assistant);
        QCOMPARE(thread.messages[1].text, QStringLiteral("A cell is the unit of life."));
        QCOMPARE(thread.messages[1].reasoning, std::optional(QStringLiteral("because")));
        QVERIFY(!thread.messages[1].sources); // no search: nil, not an empty list
        QCOMPARE(thread.customTitle, std::optional(QStringLiteral("Cell Biology")));
        QCOMPARE(f.answering.titleRequests.size(), 1);

        // A late update of the ended reply and a second release change nothing.
        f.answering.onPartial(QStringLiteral("A cell is the unit of life, and more"));
        f.answering.release(QStringLiteral("again"));
        ChatSessionFixture::settle();
        QVERIFY(f.session.partial().isEmpty());
        QCOMPARE(f.front().messages.size(), 2);
        QCOMPARE(f.onDisk(), f.session.threads());
    }

    void webSearchFollowsModeAndTrigger()
    {
        ChatSessionFixture f;
        QVERIFY(f.load());
        // The trigger forces a search in mode off; the conversation keeps the message as typed.
        f.web.outcome.sources = {source("Cell"), source("Cell membrane", "https://en.wikipedia.org/wiki/Membrane")};
        f.answering.scripted = TindrelIntelligence::ChatAnswer{QStringLiteral("Answer"), std::nullopt};
        f.session.send(QStringLiteral("/web plant cells"), {}, Mode::off);
        ChatSessionFixture::settle();
        QCOMPARE(f.web.queries, QStringList{QStringLiteral("plant cells")});
        QCOMPARE(f.answering.calls.last().question, QStringLiteral("plant cells"));
        QCOMPARE(f.front().messages[0].text, QStringLiteral("/web plant cells"));
        QCOMPARE(f.answering.calls.last().webContext, AIWebSearchService::formatContext(f.web.outcome.sources, 1800));
        QCOMPARE(f.front().messages[1].sources, std::optional(f.web.outcome.sources));

        // The trigger alone: the window sees the searching state once send returns, before the reply begins.
        QSignalSpy searchingNow(&f.session, &AIChatSession::searchingWebChanged);
        f.session.send(QStringLiteral("/web"), {}, Mode::off);
        QVERIFY(f.session.searchingWeb());
        QCOMPARE(searchingNow.count(), 1);
        ChatSessionFixture::settle();
        QVERIFY(!f.session.searchingWeb());
        QCOMPARE(searchingNow.count(), 2);
        f.web.queries.clear();

        // Always mode, nothing found: the notice says whether the sources could be reached.
        f.web.outcome.sources.clear();
        f.web.outcome.unreachable = true;
        f.session.send(QStringLiteral("photosynthesis steps"), {}, Mode::always);
        ChatSessionFixture::settle();
        QCOMPARE(f.session.webSearchNotice(), std::optional(AIChatSession::unreachableNotice()));
        QVERIFY(!f.front().messages.last().sources);
        f.web.outcome.unreachable = false;
        f.session.send(QStringLiteral("osmosis"), {}, Mode::always);
        ChatSessionFixture::settle();
        QCOMPARE(f.session.webSearchNotice(), std::optional(AIChatSession::noMatchNotice()));

        // Automatic: the model decides; no search shows no notice, an empty query searches nothing.
        f.answering.decision = {false, QStringLiteral("ignored")};
        QSignalSpy searching(&f.session, &AIChatSession::searchingWebChanged);
        f.session.send(QStringLiteral("tell me a joke"), {}, Mode::automatic);
        ChatSessionFixture::settle();
        QCOMPARE(searching.count(), 0);
        QCOMPARE(f.web.queries.size(), 2);
        QVERIFY(!f.session.webSearchNotice());
        f.answering.decision = {true, QString()};
        f.session.send(QStringLiteral("latest news on mitosis"), {}, Mode::automatic);
        ChatSessionFixture::settle();
        QCOMPARE(searching.count(), 2); // on, then off again
        QCOMPARE(f.web.queries.size(), 2);
        f.answering.decision = {true, QStringLiteral("mitosis 2026")};
        f.session.send(QStringLiteral("news on mitosis"), {}, Mode::automatic);
        ChatSessionFixture::settle();
        QCOMPARE(f.web.queries.last(), QStringLiteral("mitosis 2026"));
        QVERIFY(!f.session.webSearchNotice());
    }

    void watchdogKeepsTheStreamedTextAndSaysSo_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<double>("limit");
        QTest::newRow("local model") << false << AIChatSession::localReplyLimit;
        QTest::newRow("remote service") << true << AIChatSession::remoteReplyLimit;
    }
    void watchdogKeepsTheStreamedTextAndSaysSo()
    {
        QFETCH(bool, remote);
        QFETCH(double, limit);
        ChatSessionFixture f;
        if (remote)
            f.backends.useRemote(QStringLiteral("http://127.0.0.1:9/v1"));
        QVERIFY(f.load());
        f.session.send(QStringLiteral("a long question"), {}, Mode::off);
        ChatSessionFixture::settle();
        f.answering.onPartial(QStringLiteral("Half an answer"));
        ChatSessionFixture::settle();
        f.backends.clock.advance(limit - 1);
        ChatSessionFixture::settle();
        QVERIFY(f.session.replying());
        f.backends.clock.advance(1);
        ChatSessionFixture::settle();
        QVERIFY(!f.session.replying());
        QCOMPARE(f.session.error(), std::optional(AIChatSession::timeoutText()));
        QCOMPARE(f.front().messages.last().text, QStringLiteral("Half an answer"));
        // The facade saw the cancellation; its late answer is dropped.
        f.answering.release(QStringLiteral("too late"));
        ChatSessionFixture::settle();
        QCOMPARE(f.front().messages.size(), 2);
    }

    void aReplyThatEndsInTimeCancelsTheWatchdog()
    {
        ChatSessionFixture f;
        QVERIFY(f.load());
        f.session.send(QStringLiteral("quick one"), {}, Mode::off);
        ChatSessionFixture::settle();
        f.backends.clock.advance(74);
        f.answering.release(QStringLiteral("Done."));
        ChatSessionFixture::settle();
        f.backends.clock.advance(10);
        ChatSessionFixture::settle();
        QVERIFY(!f.session.error());
        QCOMPARE(f.front().messages.size(), 2);
    }

    void endingsWithoutAnAnswer()
    {
        ChatSessionFixture f;
        QVERIFY(f.load());
        // Stop before any text (or only white space): the user message stays, nothing else.
        f.session.send(QStringLiteral("first"), {}, Mode::off);
        ChatSessionFixture::settle();
        f.answering.onPartial(QStringLiteral("   "));
        ChatSessionFixture::settle();
        f.session.stop();
        QCOMPARE(f.front().messages.size(), 1);
        QVERIFY(!f.session.error());

        // The facade fails: its text is shown, nothing is appended.
        f.answering.scripted = Failure{AIError::of(AIErrorCode::contextTooLong)};
        f.session.send(QStringLiteral("second"), {}, Mode::off);
        ChatSessionFixture::settle();
        QCOMPARE(f.session.error(), std::optional(AIError::of(AIErrorCode::contextTooLong).description()));
        QCOMPARE(f.front().messages.size(), 2);
        // A remote service's own message keeps no control or direction characters.
        f.answering.scripted = Failure{AIError::http(500, QStringLiteral("boom\x1b[2J\a \u202Eevil\u2028next"))};
        f.session.send(QStringLiteral("second again"), {}, Mode::off);
        ChatSessionFixture::settle();
        QVERIFY(f.session.error());
        QVERIFY2(!f.session.error()->contains(QChar(0x1b)) && !f.session.error()->contains(QChar(0x07))
                     && !f.session.error()->contains(QChar(0x202E)) && !f.session.error()->contains(QChar(0x2028)),
                 qPrintable(*f.session.error()));
        QVERIFY(f.session.error()->contains(QStringLiteral("evil next")));

        // An empty answer.
        f.answering.scripted = TindrelIntelligence::ChatAnswer{QStringLiteral(" \n"), std::nullopt};
        f.session.send(QStringLiteral("third"), {}, Mode::off);
        ChatSessionFixture::settle();
        QCOMPARE(f.session.error(), std::optional(AIChatSession::noTextText()));

        // The back-end changes while the search runs: the reply ends without asking, silently.
        f.answering.scripted.reset();
        f.web.hold = true;
        const int asked = int(f.answering.calls.size());
        f.session.send(QStringLiteral("fourth"), {}, Mode::always);
        ChatSessionFixture::settle();
        QVERIFY(f.session.searchingWeb());
        f.backends.useRemote(QStringLiteral("http://127.0.0.1:9/v1"));
        f.web.release();
        ChatSessionFixture::settle();
        QVERIFY(!f.session.replying());
        QVERIFY(!f.session.error());
        QCOMPARE(f.answering.calls.size(), asked);
        QCOMPARE(f.front().messages.last().text, QStringLiteral("fourth"));
    }

    // The reply belongs to the conversation it was sent in, whichever is open when it ends.
    void switchingAndDeletingDuringAReply()
    {
        ChatSessionFixture f;
        QVERIFY(f.load());
        f.answering.scripted = TindrelIntelligence::ChatAnswer{QStringLiteral("Old answer"), std::nullopt};
        f.session.send(QStringLiteral("older conversation"), {}, Mode::off);
        ChatSessionFixture::settle();
        const QUuid older = f.front().id;
        f.answering.scripted.reset();
        f.session.select(std::nullopt);
        f.session.send(QStringLiteral("newer conversation"), {}, Mode::off);
        ChatSessionFixture::settle();
        const QUuid newer = f.front().id;
        f.session.select(older);
        f.answering.release(QStringLiteral("Newer answer"));
        ChatSessionFixture::settle();
        QCOMPARE(f.front().id, newer);
        QCOMPARE(f.front().messages.last().text, QStringLiteral("Newer answer"));

        f.session.select(newer);
        f.session.send(QStringLiteral("follow-up"), {}, Mode::off);
        ChatSessionFixture::settle();
        f.answering.onPartial(QStringLiteral("partial"));
        ChatSessionFixture::settle();
        f.session.deleteThread(newer);
        QVERIFY(!f.session.replying());
        QCOMPARE(f.session.threads().size(), 1);
        QCOMPARE(f.session.currentID(), std::optional(older));
        f.session.deleteThread(older);
        QVERIFY(!f.session.currentID());
        QVERIFY(f.onDisk().isEmpty());
    }

    void researchOpensItsOwnConversation()
    {
        ChatSessionFixture f;
        QVERIFY(f.load());
        f.session.send(QStringLiteral("an unrelated question"), {}, Mode::off);
        ChatSessionFixture::settle();
        f.answering.onPartial(QStringLiteral("So far"));
        ChatSessionFixture::settle();
        const QUuid old = f.front().id;
        f.web.hold = true;
        f.session.researchTask({QStringLiteral("Titration lab report"), QStringLiteral("Chemistry HL"),
                                QStringLiteral("assignment"), QStringLiteral("Due Friday")});
        ChatSessionFixture::settle();
        QCOMPARE(f.session.threads().size(), 2);
        QCOMPARE(f.session.threads()[1].id, old);
        QCOMPARE(f.session.threads()[1].messages.last().text, QStringLiteral("So far"));
        const AIChatThread &research = f.front();
        QCOMPARE(research.messages.size(), 1);
        QCOMPARE(research.messages[0].text,
                 AIWebSearchQueryBuilder::promptForTaskResearch(QStringLiteral("Titration lab report"),
                                                                QStringLiteral("Chemistry HL"), QString()));
        QVERIFY(f.session.searchingWeb());
        QCOMPARE(f.session.activeSearchQuery(), std::optional(QStringLiteral("Chemistry Titration lab report")));
        f.web.release();
        ChatSessionFixture::settle();
        QVERIFY(!f.session.searchingWeb());
        QCOMPARE(f.web.queries, QStringList{QStringLiteral("Chemistry Titration lab report")});
        QCOMPARE(f.answering.calls.last().context, QStringLiteral("Due Friday"));
    }

    void loadOpensTheLatestAndRetriesAfterAFailure()
    {
        ChatSessionFixture f;
        QDir().mkpath(f.root);
        QFile file(f.root + QStringLiteral("/conversations.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[{\"id\":\"not a conversation\"}]");
        file.close();
        QVERIFY(!f.load());
        QVERIFY(f.session.storageError());
        // An early delete or rename must never write the file over what could not be read.
        f.session.deleteThread(QUuid::createUuid());
        f.session.rename(QUuid::createUuid(), QStringLiteral("Name"));
        f.session.send(QStringLiteral("hello"), {}, Mode::off);
        ChatSessionFixture::settle();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[{\"id\":\"not a conversation\"}]"));
        file.close();

        AIChatThread a, b, c;
        a.updatedAt = Date(10);
        b.updatedAt = Date(30);
        c.updatedAt = Date(30);
        QVERIFY(aiWait(f.disk.save({a, b, c}, 1)));
        QVERIFY(f.load());
        QCOMPARE(f.session.threads().size(), 3);
        QCOMPARE(f.session.currentID(), std::optional(b.id)); // the first of the latest
    }

    // A damaged file: the chat says which file, and the student can set it aside and start over.
    void aDamagedFileCanBeSetAside()
    {
        ChatSessionFixture f;
        QDir().mkpath(f.root);
        const QString path = f.root + QStringLiteral("/conversations.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[{\"id\": \"unterminated");
        file.close();
        QVERIFY(!f.load());
        QVERIFY(f.session.storageError()->contains(QDir::toNativeSeparators(path)));
        QVERIFY(f.session.canSetAsideStorage());
        QVERIFY(!f.session.ready());

        QSignalSpy finished(&f.session, &AIChatSession::loadFinished);
        f.session.setAsideStorage();
        QVERIFY(EventLoopWait::until([&] { return finished.count() > 0; }, 5000));
        QVERIFY(f.session.ready());
        QVERIFY(!f.session.storageError());
        QVERIFY(f.session.threads().isEmpty());
        const QStringList kept = QDir(f.root).entryList({QStringLiteral("conversations-unreadable-*.json")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QVERIFY(f.session.setAsideNotice()->contains(kept.first()));
        QFile aside(f.root + u'/' + kept.first());
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), QByteArray("[{\"id\": \"unterminated"));
        // The chat works again, and the notice goes with the next message.
        f.answering.scripted = TindrelIntelligence::ChatAnswer{QStringLiteral("Answer"), std::nullopt};
        f.session.send(QStringLiteral("hello"), {}, Mode::off);
        ChatSessionFixture::settle();
        QCOMPARE(f.session.threads().size(), 1);
        QVERIFY(!f.session.setAsideNotice());
    }

    void renameAndTitleJobs()
    {
        ChatSessionFixture f;
        QVERIFY(f.load());
        f.answering.scripted = TindrelIntelligence::ChatAnswer{QStringLiteral("Reply"), std::nullopt};
        f.session.send(QStringLiteral("first"), {}, Mode::off); // no title comes back
        ChatSessionFixture::settle();
        QVERIFY(!f.front().customTitle);
        const QUuid id = f.front().id;
        f.session.rename(id, QStringLiteral("   "));
        QVERIFY(!f.front().customTitle);
        f.session.rename(id, QString(50, QLatin1Char('x')));
        QCOMPARE(f.front().customTitle, std::optional(QString(40, QLatin1Char('x'))));
        f.answering.titles = {QStringLiteral("Model title")};
        f.session.send(QStringLiteral("second"), {}, Mode::off);
        ChatSessionFixture::settle();
        QCOMPARE(f.answering.titleRequests.size(), 1); // a named conversation asks for none
        QCOMPARE(f.front().customTitle, std::optional(QString(40, QLatin1Char('x'))));
        QCOMPARE(f.onDisk().first().customTitle, f.front().customTitle);
    }
};

TINDREL_TEST_MAIN(tst_aichatsession)
#include "tst_aichatsession.moc"
