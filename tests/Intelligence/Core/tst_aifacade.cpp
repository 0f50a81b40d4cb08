// The AI facade as the app wires it: the back-end store, the router's three roads, the structured
// road with its repair request, the chat and task prompts (byte for byte), and the on-device engine
// over a scripted model. Remote calls go to a loopback service.
#include "ChatBudgetMetaType.h"
#include "FakeAIBackends.h"
#include "LoopbackChatServer.h"
#include "TestMain.h"
#include "Utf8Literal.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>

using Reply = LoopbackChatServer::Reply;
using Role = AIChatMessage::Role;

namespace {

/** Runs the task, moving the manual clock a router sleep (0.125 s) whenever it waits. */
template<class T>
T drive(AITestBackends &b, QCoro::Task<T> &&task, int *steps = nullptr)
{
    std::optional<T> out;
    QEventLoop loop;
    auto waiter = detail::awaitInto(std::move(task), &out, &loop);
    int n = 0;
    for (;;) {
        QCoreApplication::processEvents();
        if (out || n > 5000)
            break;
        b.clock.advance(0.125);
        ++n;
    }
    if (steps)
        *steps = n;
    // A task that never finishes is a failure of the test, not an empty result to read: the
    // callers compare the value in place, where QtTest cannot be told to stop.
    if (!out)
        qFatal("drive(): the task had not finished after %d steps of the manual clock", n);
    return std::move(*out);
}

/** One complete extraction draft, as a model is asked to write it. */
QByteArray draftJson(const char *title)
{
    return QByteArray(R"({"title":")") + title
        + R"(","subject":"Chemistry","type":"practical","requirements":"","deadlineText":"","estimatedMinutes":60,"confidence":0.9})";
}

QByteArray completionMessage(const QString &content)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("choices"),
                                      QJsonArray{QJsonObject{{QStringLiteral("message"), QJsonObject{{QStringLiteral("content"), content}}},
                                                             {QStringLiteral("finish_reason"), QStringLiteral("stop")}}}}})
        .toJson(QJsonDocument::Compact);
}

QList<AIChatMessage> conversation(int count, int bytes = 20)
{
    QList<AIChatMessage> out;
    for (int i = 0; i < count; ++i)
        out.append(AIChatMessage::make(i % 2 ? Role::assistant : Role::user, QString(bytes, QLatin1Char('a' + i % 26))));
    return out;
}

void compareGolden(const QString &name, const QString &text)
{
    const QString path = QStringLiteral(TINDREL_PROMPT_DIR "/") + name;
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray expected = file.readAll();
    const QByteArray actual = text.toUtf8();
    if (actual != expected) {
        QFile failed(path + QStringLiteral(".fail"));
        if (failed.open(QIODevice::WriteOnly))
            failed.write(actual);
    }
    QCOMPARE(actual, expected);
}
} // namespace

class tst_aifacade : public QObject
{
    Q_OBJECT

    std::unique_ptr<AITestBackends> b;
    TindrelIntelligence &ai() { return *b->intelligence; }
    AIBackendStore &store() { return *b->store; }

    void useLocalModel()
    {
        b->localModels.installed = FakeLocalAIModelSource::model();
        store().select(AIActiveBackend::localMLX());
    }

private slots:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en")}); }
    void init() { b = std::make_unique<AITestBackends>(); }

    // ---- back-end store

    void firstLaunchWritesNothing()
    {
        QCOMPARE(store().activeBackend(), AIActiveBackend::localMLX());
        QVERIFY(store().profiles().isEmpty());
        QVERIFY(!b->defaults->contains(QString::fromLatin1(AIBackendStore::profilesKey)));
        QVERIFY(!b->defaults->contains(QString::fromLatin1(AIBackendStore::activeBackendKey)));
    }

    void loadingSkipsOnlyAMalformedProfile()
    {
        AIExternalAPIProfile good;
        good.id = QUuid::createUuid();
        good.name = QStringLiteral("Good");
        good.baseURL = QStringLiteral("https://h.example/v1");
        QJsonObject bad = good.toJson();
        bad.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        bad.remove(QStringLiteral("usesProxy"));
        b->defaults->setBytes(QString::fromLatin1(AIBackendStore::profilesKey),
                              QJsonDocument(QJsonArray{good.toJson(), bad}).toJson(QJsonDocument::Compact));
        b->defaults->setBytes(QString::fromLatin1(AIBackendStore::activeBackendKey),
                              QJsonDocument(AIActiveBackend::externalAPI(good.id).toJson()).toJson(QJsonDocument::Compact));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not read a stored remote profile")));
        AIBackendStore reloaded(b->defaults.get(), &b->keychain, &b->engine);
        QCOMPARE(reloaded.profiles(), QList<AIExternalAPIProfile>{good});
        QCOMPARE(reloaded.activeBackend(), AIActiveBackend::externalAPI(good.id));
    }

    void loadingMapsAndDropsStaleSelections_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("china mainland") << QByteArray(R"({"appleChinaMainland":{}})") << QByteArray(R"({"appleSiriLocal":{}})");
        QTest::newRow("unknown profile") << QByteArray(R"({"externalAPI":{"_0":"2F1B6C8E-3C0B-4C9B-9B8E-0E1A2B3C4D5E"}})")
                                         << QByteArray(R"({"localMLX":{}})");
        QTest::newRow("unreadable") << QByteArray("not json") << QByteArray(R"({"localMLX":{}})");
    }
    void loadingMapsAndDropsStaleSelections()
    {
        QFETCH(QByteArray, stored);
        b->defaults->setBytes(QString::fromLatin1(AIBackendStore::activeBackendKey), stored);
        AIBackendStore reloaded(b->defaults.get(), &b->keychain, &b->engine);
        QCOMPARE(*b->defaults->bytes(QString::fromLatin1(AIBackendStore::activeBackendKey)).value, stored); // loading writes nothing
        reloaded.select(reloaded.activeBackend());
        QTEST(*b->defaults->bytes(QString::fromLatin1(AIBackendStore::activeBackendKey)).value, "written");
    }

    void editsProfilesAndTheirKeys()
    {
        QSignalSpy active(&store(), &AIBackendStore::activeBackendChanged);
        const AIExternalAPIProfile first = b->useRemote(QStringLiteral("https://a.example/v1"), QStringLiteral("sk-a"));
        const AIExternalAPIProfile second = b->useRemote(QStringLiteral("https://b.example/v1"), QStringLiteral("sk-b"));
        QCOMPARE(active.count(), 2);
        store().select(AIActiveBackend::externalAPI(second.id));
        QCOMPARE(active.count(), 2); // an equal value notifies nobody

        AIExternalAPIProfile edited = first;
        edited.name = QStringLiteral("Renamed");
        QVERIFY(aiWait(store().upsert(edited)));
        QCOMPARE(store().profiles().first().name, QStringLiteral("Renamed")); // kept its place
        QCOMPARE(*store().apiKey(first.id), QStringLiteral("sk-a"));          // no key given: the stored one stays
        QVERIFY(aiWait(store().upsert(edited, QStringLiteral("   "))));
        QVERIFY(!store().apiKey(first.id));
        QVERIFY(!b->memorySecrets.items.contains(first.account()));

        store().updateProfileModel(first.id, QStringLiteral(" qwen-max \n"));
        QCOMPARE(store().profiles().first().modelName, QStringLiteral("qwen-max"));
        QCOMPARE(store().activeBackend(), AIActiveBackend::externalAPI(first.id));
        store().select(AIActiveBackend::localMLX());
        store().updateProfileModel(first.id, QStringLiteral("   "));
        QCOMPARE(store().activeBackend(), AIActiveBackend::localMLX());
        store().updateProfileThinking(second.id, AIExternalThinking::max);
        QCOMPARE(store().activeBackend(), AIActiveBackend::externalAPI(second.id));

        QCoro::waitFor(store().remove(first.id));
        QCOMPARE(store().activeBackend(), AIActiveBackend::externalAPI(second.id));
        QCoro::waitFor(store().remove(second.id));
        QCOMPARE(store().activeBackend(), AIActiveBackend::localMLX());
        QVERIFY(b->memorySecrets.items.isEmpty());
        store().select(AIActiveBackend::externalAPI(second.id));
        QCOMPARE(*b->defaults->bytes(QString::fromLatin1(AIBackendStore::activeBackendKey)).value, QByteArray(R"({"localMLX":{}})"));
    }

    void aRefusedKeyKeepsTheOldOne()
    {
        const AIExternalAPIProfile p = b->useRemote(QStringLiteral("https://a.example/v1"), QStringLiteral("sk-old"));
        b->memorySecrets.failWrites = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not store an API key")));
        const auto saved = aiWait(store().upsert(p, QStringLiteral("sk-new")));
        QVERIFY(!saved);
        QCOMPARE(*store().apiKey(p.id), QStringLiteral("sk-old"));
        QCOMPARE(b->memorySecrets.items.value(p.account()), QStringLiteral("sk-old"));
    }

    void budgetsFollowTheActiveBackend_data()
    {
        QTest::addColumn<int>("backend");
        QTest::addColumn<AIChatBudget>("budget");
        QTest::newRow("local") << 0 << AIChatBudget{4096, 4000, 11000, 8, 448};
        QTest::newRow("on-device, window not reported") << 1 << AIChatBudget{4096, 8192, 12288, 42, 819};
        QTest::newRow("remote, default window") << 2 << AIChatBudget{16384, 12288, 24576, 128, 4096};
        QTest::newRow("remote, 1M window") << 3 << AIChatBudget{1048576, 128000, 512000, 128, 8192};
    }
    void budgetsFollowTheActiveBackend()
    {
        QFETCH(int, backend);
        if (backend == 1)
            store().select(AIActiveBackend::appleSiriLocal());
        if (backend >= 2) {
            const auto p = b->useRemote(QStringLiteral("https://h.example/v1"));
            if (backend == 3) {
                AIExternalAPIProfile wide = p;
                wide.contextWindow = 1048576;
                QVERIFY(aiWait(store().upsert(wide)));
            }
        }
        QTEST(store().chatBudget(), "budget");
    }

    void labelsTheActiveBackend()
    {
        QCOMPARE(store().activeTitleParts(std::nullopt), (AIBackendStore::TitleParts{"Tindrel Mini", "Not Installed", false}));
        InstalledAIModel m = FakeLocalAIModelSource::model();
        QCOMPARE(store().activeTitleParts(m), (AIBackendStore::TitleParts{"Tindrel Mini", "4-bit", true}));
        m.manifest.displayName = QStringLiteral("Mini (a (b)) x");
        QCOMPARE(store().activeTitleParts(m), (AIBackendStore::TitleParts{"Mini", "a (b)", true}));
        m.manifest.displayName = QStringLiteral("Odd) name (");
        QCOMPARE(store().activeTitleParts(m), (AIBackendStore::TitleParts{"Odd) name (", "1.2B", true}));
        store().select(AIActiveBackend::appleSiriLocal());
        QCOMPARE(store().activeTitleParts(std::nullopt).tag, QStringLiteral("No key required"));
        b->useRemote(QStringLiteral("https://api.deepseek.com/v1"), QStringLiteral("k"), AIExternalAPIPreset::deepSeek, QString());
        QCOMPARE(store().activeTitleParts(std::nullopt), (AIBackendStore::TitleParts{"Loopback", "DeepSeek V4.1 Flash", true}));
    }

    // ---- router

    void onDeviceSelectionAnswersWhateverTheFlags()
    {
        store().select(AIActiveBackend::appleSiriLocal());
        b->onDeviceModel.answer(QStringLiteral("Chem notes"));
        QCOMPARE(*drive(*b, ai().generateConversationTitle(QStringLiteral("Chemistry"), QStringLiteral("Sure"))),
                 QStringLiteral("Chem notes"));
        b->onDeviceModel.answer(QStringLiteral("x"));
        QCOMPARE(*drive(*b, ai().summarize(QStringLiteral("notice"))), QStringLiteral("x"));
        QCOMPARE(b->onDeviceModel.calls.size(), 2);
        QVERIFY(b->runtime.requests.isEmpty());
    }

    void remoteSelectionServesTitlesLocally()
    {
        LoopbackChatServer server;
        b->useRemote(server.baseURL());
        QVERIFY(!drive(*b, ai().generateConversationTitle(QStringLiteral("Q"), QStringLiteral("A"))));
        const auto priority = drive(*b, ai().assessPrioritySignal(QStringLiteral("Essay\nMust submit")));
        QCOMPARE(priority.error().code, AIErrorCode::modelNotInstalled);
        QCOMPARE(b->localModels.refreshes, 2);
        b->localModels.installed = FakeLocalAIModelSource::model();
        b->runtime.reply(QStringLiteral(" MANDATORY \n"));
        QCOMPARE(*drive(*b, ai().assessPrioritySignal(QStringLiteral("Essay\nMust submit"))), AIPrioritySignal::mandatory);
        QVERIFY(server.received().isEmpty());
        QCOMPARE(b->runtime.requests.first().expectedModelID, QStringLiteral("tindrel-mini"));
    }

    void remoteRequestsCarryTheProfile()
    {
        LoopbackChatServer server;
        server.enqueue(Reply::json(completionMessage(QStringLiteral("Short summary"))));
        b->useRemote(server.baseURL(), QStringLiteral("sk-1"), AIExternalAPIPreset::ollama, QStringLiteral("  "));
        QCOMPARE(*aiWait(ai().summarize(QStringLiteral("Bring goggles on Friday."))), QStringLiteral("Short summary"));
        const QJsonObject body = server.received().first().json();
        QCOMPARE(body.value(QLatin1String("model")).toString(), QStringLiteral("qwen2.5:7b"));
        QCOMPARE(body.value(QLatin1String("max_tokens")).toInt(), 256);
        QCOMPARE(server.received().first().headers.value("authorization"), QByteArray("Bearer sk-1"));
    }

    void localRoadRefreshesOnceAndWaitsForARunningRefresh()
    {
        // Not installed after the one refresh: fails at once.
        QCOMPARE(drive(*b, ai().summarize(QStringLiteral("n"))).error().code, AIErrorCode::modelNotInstalled);
        QCOMPARE(b->localModels.refreshes, 1);
        // A refresh already running: requests that do not wait fail, the chat answer waits for it.
        b->localModels.refreshing = true;
        b->localModels.installedByRefresh = FakeLocalAIModelSource::model();
        b->localModels.refreshEndsAfterLooks = 6;
        QCOMPARE(drive(*b, ai().summarize(QStringLiteral("n"))).error().code, AIErrorCode::modelNotInstalled);
        b->runtime.reply(QStringLiteral("Answer"));
        int steps = 0;
        const auto answer = drive(*b, ai().answerWithReasoning(QStringLiteral("Explain osmosis"), {}, {}, {}), &steps);
        QVERIFY(answer);
        QCOMPARE(answer->text, QStringLiteral("Answer"));
        QCOMPARE(steps, 6); // one sleep per look that found the refresh running
    }

    void localRoadGivesUpOnARefreshThatNeverEnds()
    {
        b->localModels.refreshing = true;
        int steps = 0;
        const auto answer = drive(*b, ai().answerWithReasoning(QStringLiteral("Explain osmosis"), {}, {}, {}), &steps);
        QCOMPARE(answer.error().code, AIErrorCode::modelNotInstalled);
        QCOMPARE(steps, 80);
    }

    void busyRuntimeIsWaitedOutOnlyByTheChatAnswer()
    {
        useLocalModel();
        b->runtime.busyCalls = 1000;
        QCOMPARE(drive(*b, ai().summarize(QStringLiteral("n"))).error().code, AIErrorCode::runtimeBusy);
        QCOMPARE(b->runtime.generateCalls, 1);
        b->runtime.generateCalls = 0;
        int steps = 0;
        QCOMPARE(drive(*b, ai().answerWithReasoning(QStringLiteral("Explain osmosis"), {}, {}, {}), &steps).error().code,
                 AIErrorCode::runtimeBusy);
        QCOMPARE(b->runtime.generateCalls, 61);
        QCOMPARE(steps, 60);
        // Busy for a while, then free: the answer comes through.
        b->runtime.busyCalls = 3;
        b->runtime.reply(QStringLiteral("Done"));
        QCOMPARE(drive(*b, ai().answerWithReasoning(QStringLiteral("Explain osmosis"), {}, {}, {}))->text, QStringLiteral("Done"));
    }

    void aCancelledWaitMakesNoFurtherCall()
    {
        useLocalModel();
        b->runtime.busyCalls = 1000;
        auto token = std::make_shared<AICancellation>();
        auto task = ai().answerWithReasoning(QStringLiteral("Explain osmosis"), {}, {}, {}, {}, {}, token);
        QCOMPARE(b->runtime.generateCalls, 1);
        token->cancel();
        const auto answer = aiWait(std::move(task));
        QCOMPARE(answer.error().code, AIErrorCode::cancelled);
        QCOMPARE(b->runtime.generateCalls, 1);
    }

    void noRuntimeMeansNoLocalRoad()
    {
        TindrelIntelligence bare(&store(), &b->client, &b->engine, &b->localModels, nullptr, &b->clock);
        QCOMPARE(drive(*b, bare.summarize(QStringLiteral("n"))).error().code, AIErrorCode::runtimeUnavailable);
    }

    // ---- structured road

    void aMalformedReplyGetsOneRepair()
    {
        useLocalModel();
        b->runtime.reply(QStringLiteral("Sure! {\"tasks\":[]}"));
        b->runtime.reply(QStringLiteral("```json\n{\"tasks\":[") + QString::fromUtf8(draftJson("Lab report")) + QStringLiteral("]}\n```"));
        const auto extraction = drive(*b, ai().extractTasks(QStringLiteral("Submit the lab report."), {QStringLiteral("Chemistry")},
                                                            QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()), QTimeZone::utc()));
        QVERIFY(extraction);
        QCOMPARE(extraction->value(QLatin1String("tasks")).toArray().size(), 1);
        QCOMPARE(b->runtime.requests.size(), 2);
        const AIRequest &repair = b->runtime.requests[1];
        QVERIFY(repair.systemPrompt.endsWith(TindrelIntelligence::repairSuffix()));
        QVERIFY(repair.requiresJSONObject && repair.history.isEmpty() && !repair.onPartial);
        QCOMPARE(repair.input, QStringLiteral("Submit the lab report."));
        QCOMPARE(repair.maximumOutputTokens, 512);

        b->runtime.requests.clear();
        b->runtime.reply(QStringLiteral("nope"));
        b->runtime.reply(QStringLiteral("still nope"));
        QCOMPARE(drive(*b, ai().planningConstraint(QStringLiteral("lighter today"))).error().code, AIErrorCode::invalidJSON);
        QCOMPARE(b->runtime.requests.size(), 2);
    }

    void otherFailuresGetNoRepair()
    {
        useLocalModel();
        QJsonArray tasks;
        for (int i = 0; i < 13; ++i)
            tasks.append(QJsonDocument::fromJson(draftJson("t")).object());
        b->runtime.reply(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("tasks"), tasks}}).toJson()));
        QCOMPARE(drive(*b, ai().extractTasks(QStringLiteral("n"), {}, QDateTime::currentDateTimeUtc(), QTimeZone::utc())).error().code,
                 AIErrorCode::invalidDraft);
        QCOMPARE(b->runtime.requests.size(), 1);

        auto token = std::make_shared<AICancellation>();
        b->runtime.reply(QStringLiteral("prose"));
        b->runtime.onGenerate = [token](const AIRequest &) { token->cancel(); };
        QCOMPARE(drive(*b, ai().planningConstraint(QStringLiteral("lighter today"), token)).error().code, AIErrorCode::cancelled);
        QCOMPARE(b->runtime.requests.size(), 2);
    }

    void planningRepliesAreBounded_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("10 of 200") << 10 << 200 << true;
        QTest::newRow("11 entries") << 11 << 1 << false;
        QTest::newRow("201 characters") << 1 << 201 << false;
    }
    void planningRepliesAreBounded()
    {
        QFETCH(int, entries);
        QFETCH(int, length);
        useLocalModel();
        QJsonArray unsupported;
        for (int i = 0; i < entries; ++i)
            unsupported.append(QString(length, QChar(0x4F60)));
        b->runtime.reply(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("reduceTodayWorkload"), false},
                                                                     {QStringLiteral("excludedWeekdays"), QJsonArray{1}},
                                                                     {QStringLiteral("unsupported"), unsupported}})
                                               .toJson()));
        const auto constraint = drive(*b, ai().planningConstraint(QStringLiteral("no Sundays")));
        QTEST(constraint.hasValue(), "accepted");
        if (constraint)
            QVERIFY(!constraint->maximumDailyMinutes);
    }

    void taskInputsAreBoundedBeforeAnyRequest()
    {
        useLocalModel();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QCOMPARE(drive(*b, ai().extractTasks(QStringLiteral(" \n "), {}, now, QTimeZone::utc())).error().code, AIErrorCode::invalidRequest);
        QCOMPARE(drive(*b, ai().extractTasks(QString(12001, QLatin1Char('x')), {}, now, QTimeZone::utc())).error().code,
                 AIErrorCode::invalidRequest);
        QStringList subjects;
        for (int i = 0; i < 101; ++i)
            subjects.append(QString::number(i));
        QCOMPARE(drive(*b, ai().extractTasks(QStringLiteral("n"), subjects, now, QTimeZone::utc())).error().code, AIErrorCode::invalidRequest);
        QCOMPARE(drive(*b, ai().summarize(QString())).error().code, AIErrorCode::invalidRequest);
        QCOMPARE(drive(*b, ai().planningConstraint(QString(2001, QLatin1Char('x')))).error().code, AIErrorCode::invalidRequest);
        QVERIFY(b->runtime.requests.isEmpty());
        b->runtime.reply(QStringLiteral("{\"tasks\":[]}"));
        QVERIFY(drive(*b, ai().extractTasks(QString(12000, QLatin1Char('x')), {}, now, QTimeZone::utc())));
        QVERIFY(b->runtime.requests.first().expectedModelID); // pinned to the chosen model
        store().select(AIActiveBackend::appleSiriLocal());
        b->onDeviceModel.answer(QStringLiteral("Nothing to do."));
        QVERIFY(drive(*b, ai().summarize(QStringLiteral("   ")))); // blanks are sent to the summary
        QCOMPARE(b->onDeviceModel.calls.first().input, QStringLiteral("   "));
    }

    void prioritySignalsNeedTheExactWord_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("signal"); // -1: none
        QTest::newRow("with a full stop") << "mandatory." << -1;
        QTest::newRow("capitals and blanks") << "  MANDATORY\n" << int(AIPrioritySignal::mandatory);
        QTest::newRow("optional") << "optional" << int(AIPrioritySignal::optional);
        QTest::newRow("sentence") << "It is normal" << -1;
    }
    void prioritySignalsNeedTheExactWord()
    {
        QFETCH(QString, reply);
        useLocalModel();
        b->runtime.reply(reply);
        const auto signal = drive(*b, ai().assessPrioritySignal(QStringLiteral("Essay\nDue Friday")));
        QVERIFY(signal);
        QTEST(signal->has_value() ? int(**signal) : -1, "signal");
        QCOMPARE(b->runtime.requests.first().maximumOutputTokens, 24);
    }

    // ---- chat prompts

    void decisionsSkipGreetingsAndFallBack()
    {
        useLocalModel();
        QCOMPARE(drive(*b, ai().decideWebSearch(QStringLiteral("  HeLLo \n"))), TindrelIntelligence::WebSearchDecision{});
        QCOMPARE(drive(*b, ai().decideWebSearch(QStringLiteral("why"))), TindrelIntelligence::WebSearchDecision{});
        QVERIFY(b->runtime.requests.isEmpty());
        b->runtime.reply(QStringLiteral("{\"shouldSearch\":true}"));
        QCOMPARE(drive(*b, ai().decideWebSearch(QStringLiteral("hello, what is the Krebs cycle?"))),
                 (TindrelIntelligence::WebSearchDecision{true, QStringLiteral("hello, the Krebs cycle")}));
        const AIRequest &sent = b->runtime.requests.first();
        QCOMPARE(sent.systemPrompt, TindrelIntelligence::decisionPrompt());
        QCOMPARE(sent.maximumOutputTokens, 96);
        QVERIFY(sent.requiresJSONObject);
        b->runtime.reply(QStringLiteral("I think so"));
        QCOMPARE(drive(*b, ai().decideWebSearch(QStringLiteral("Latest IB syllabus changes"))),
                 (TindrelIntelligence::WebSearchDecision{false, QStringLiteral("Latest IB syllabus changes")}));
        QCOMPARE(b->runtime.requests.size(), 2); // no repair request for the decision
        b->runtime.reply(QStringLiteral("{\"shouldSearch\":true,\"query\":\"IB 2027 syllabus\"}"));
        QCOMPARE(drive(*b, ai().decideWebSearch(QStringLiteral("Latest IB syllabus changes"))),
                 (TindrelIntelligence::WebSearchDecision{true, QStringLiteral("IB 2027 syllabus")}));
    }

    void chatAnswersBoundTheirContexts()
    {
        useLocalModel();
        // Local budget: 2,400 bytes of web context; a remote one allows 4,800.
        QCOMPARE(drive(*b, ai().answerWithReasoning(QStringLiteral("Q?"), {}, QString(4000, QLatin1Char('w')), {})).error().code,
                 AIErrorCode::contextTooLong);
        QCOMPARE(drive(*b, ai().answerWithReasoning(QString(4001, QLatin1Char('q')), {}, {}, {})).error().code,
                 AIErrorCode::contextTooLong);
        QCOMPARE(drive(*b, ai().answerWithReasoning(QStringLiteral("Q?"), QString(8001, QLatin1Char('c')), {}, {})).error().code,
                 AIErrorCode::contextTooLong);
        QVERIFY(b->runtime.requests.isEmpty());
        LoopbackChatServer server;
        server.enqueue(Reply::json(completionMessage(QStringLiteral("Remote answer"))));
        b->useRemote(server.baseURL());
        QCOMPARE(aiWait(ai().answerWithReasoning(QStringLiteral("Q?"), {}, QString(4000, QLatin1Char('w')), {}))->text,
                 QStringLiteral("Remote answer"));
    }

    void chatAnswersShrinkWhenTooLong()
    {
        useLocalModel();
        b->runtime.fail(AIErrorCode::contextTooLong);
        b->runtime.fail(AIErrorCode::contextTooLong);
        b->runtime.reply(QStringLiteral("Third time"));
        QStringList partial;
        const auto answer = drive(*b, ai().answerWithReasoning(QStringLiteral("What did I say earlier?"), QStringLiteral("None"), {},
                                                               conversation(30), [&](const QString &t) { partial.append(t); }));
        QCOMPARE(answer->text, QStringLiteral("Third time"));
        const auto &r = b->runtime.requests;
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].maximumOutputTokens, 448);
        QCOMPARE(r[0].history.size(), 8); // the local budget keeps 8 turns, starting with the student
        QVERIFY(r[0].systemPrompt.contains(QLatin1String("Earlier conversation excerpts (may be incomplete):")));
        QVERIFY(r[0].input.startsWith(QLatin1String("Earlier messages from the user")));
        QCOMPARE(r[1].maximumOutputTokens, 384);
        QCOMPARE(r[1].history.size(), 2);
        QVERIFY(!r[1].systemPrompt.contains(QLatin1String("Earlier conversation excerpts")));
        QCOMPARE(r[2].history.size(), 0);
        QCOMPARE(r[2].input, QStringLiteral("What did I say earlier?"));
        QCOMPARE(r[2].sampling, AISamplingProfile::conversational);
        QVERIFY(r[2].onPartial);
    }

    void aSwitchBetweenAttemptsCancelsTheAnswer()
    {
        useLocalModel();
        b->runtime.fail(AIErrorCode::contextTooLong);
        b->runtime.onGenerate = [this](const AIRequest &) { store().select(AIActiveBackend::appleSiriLocal()); };
        QCOMPARE(drive(*b, ai().answerWithReasoning(QStringLiteral("Explain osmosis"), {}, {}, {})).error().code, AIErrorCode::cancelled);
        QCOMPARE(b->runtime.requests.size(), 1);
        QVERIFY(b->onDeviceModel.calls.isEmpty());
    }

    void titlesAreAskedForAndCleaned()
    {
        useLocalModel();
        QVERIFY(!drive(*b, ai().generateConversationTitle(QString(), QStringLiteral("reply"))));
        QVERIFY(b->runtime.requests.isEmpty());
        b->runtime.reply(QStringLiteral("X"));
        QVERIFY(!drive(*b, ai().generateConversationTitle(QStringLiteral("   "), QStringLiteral("reply"))));
        QCOMPARE(b->runtime.requests.first().input, QStringLiteral("User:    \nAssistant: reply"));
        QCOMPARE(b->runtime.requests.first().maximumOutputTokens, 28);
        b->runtime.reply(QStringLiteral("**Title:** Osmosis basics."));
        QCOMPARE(*drive(*b, ai().generateConversationTitle(QString(400, QChar(0x4F60)), QStringLiteral("r"))),
                 QStringLiteral("Osmosis basics"));
        QCOMPARE(b->runtime.requests[1].input, QStringLiteral("User: ") + QString(100, QChar(0x4F60)) + QStringLiteral("\nAssistant: r"));
    }

    void promptsAreByteExact_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("bytes"); // -1: no fixed size
        const QDateTime reference = QDateTime(QDate(2026, 3, 2), QTime(9, 30), QTimeZone("Asia/Shanghai"));
        QTest::newRow("decision") << "decision.txt" << TindrelIntelligence::decisionPrompt() << 417;
        QTest::newRow("title") << "title.txt" << TindrelIntelligence::titlePrompt() << 236;
        QTest::newRow("priority") << "priority.txt" << TindrelIntelligence::priorityPrompt() << 221;
        QTest::newRow("summary") << "summary.txt" << TindrelIntelligence::summaryPrompt() << 232;
        QTest::newRow("planning") << "planning.txt" << TindrelIntelligence::planningPrompt() << 694;
        QTest::newRow("chat with tasks") << "chat_tasks.txt"
                                         << TindrelIntelligence::chatBasePrompt(true, QStringLiteral("1 task: Lab"), QString()) << -1;
        QTest::newRow("chat with web, no tasks")
            << "chat_web.txt" << TindrelIntelligence::chatBasePrompt(false, QString(), QStringLiteral("[1] Osmosis")) << -1;
        QTest::newRow("extraction") << "extraction.txt"
                                    << TindrelIntelligence::extractionPrompt({QStringLiteral("Chemistry HL"), u("语文")}, reference,
                                                                             QTimeZone("Asia/Shanghai"))
                                    << -1;
        QTest::newRow("extraction without subjects")
            << "extraction_no_subjects.txt"
            << TindrelIntelligence::extractionPrompt({}, QDateTime(QDate(2026, 1, 4), QTime(8, 0), QTimeZone::utc()), QTimeZone::utc())
            << -1;
    }
    void promptsAreByteExact()
    {
        QFETCH(QString, file);
        QFETCH(QString, prompt);
        QFETCH(int, bytes);
        if (bytes >= 0)
            QCOMPARE(prompt.toUtf8().size(), bytes);
        compareGolden(file, prompt);
    }

    void extractionPromptHasItsFixedParts()
    {
        const QString prompt = TindrelIntelligence::extractionPrompt({}, QDateTime(QDate(2026, 1, 4), QTime(8, 0), QTimeZone::utc()),
                                                                     QTimeZone::utc());
        const QString label = QStringLiteral("2026-01-04T08:00:00Z (Sunday)");
        const qsizetype at = prompt.indexOf(label);
        QVERIFY(at > 0);
        QCOMPARE(prompt.left(at).toUtf8().size(), 1187);
        const QString tail = prompt.mid(at + label.size() + QStringLiteral(", time zone UTC").size());
        QVERIFY(tail.endsWith(QLatin1String("Subjects available: . Copy the exact listed name only when it matches; use an empty subject when none matches.")));
        QCOMPARE(tail.left(tail.indexOf(QLatin1String("Subjects available: ")) + 20).toUtf8().size(), 215);
    }

    // ---- on-device engine

    void onDeviceEngineReportsWhyItIsUnavailable()
    {
        store().select(AIActiveBackend::appleSiriLocal());
        b->onDeviceModel.state = AppleFoundationAvailability::appleIntelligenceNotEnabled;
        const auto answer = drive(*b, ai().summarize(QStringLiteral("n")));
        QCOMPARE(answer.error(), AIError::of(AIErrorCode::appleUnavailable,
                                             QStringLiteral("The system's on-device model is turned off. Use the local model or a "
                                                            "remote service in Tindrel's AI settings.")));
        QVERIFY(b->onDeviceModel.calls.isEmpty());
        b->onDeviceModel.state = AppleFoundationAvailability::available;
        b->onDeviceModel.localeSupported = false;
        QCOMPARE(b->engine.availabilityDescription(AppleFoundationAvailability::available),
                 QStringLiteral("Ready on this device. No key required. \u00B7 4096 tok (current locale may have limited support)"));
        NoOnDeviceLanguageModel none;
        AppleFoundationModelEngine linux(&none, &b->telemetry, &b->clock);
        QCOMPARE(linux.availability(), AppleFoundationAvailability::unsupportedOS);
        QVERIFY(!linux.contextWindowTokens());
    }

    void onDeviceEngineSetsItsOptions_data()
    {
        QTest::addColumn<qint64>("asked");
        QTest::addColumn<int>("sampling");
        QTest::addColumn<qint64>("sent");
        QTest::newRow("raised to 64") << qint64(24) << int(AISamplingProfile::greedy) << qint64(64);
        QTest::newRow("cut to 2,048") << qint64(8192) << int(AISamplingProfile::conversational) << qint64(2048);
    }
    void onDeviceEngineSetsItsOptions()
    {
        QFETCH(qint64, asked);
        QFETCH(int, sampling);
        AIRequest request(QStringLiteral("S"), QStringLiteral("I"), asked);
        request.sampling = AISamplingProfile(sampling);
        b->onDeviceModel.answer(QStringLiteral(" ok "));
        const auto reply = aiWait(b->engine.generate(request));
        QCOMPARE(reply->text, QStringLiteral("ok"));
        QCOMPARE(reply->modelID, QStringLiteral("apple-foundation"));
        const OnDeviceGenerationOptions &o = b->onDeviceModel.calls.first().options;
        QTEST(o.maximumResponseTokens, "sent");
        QCOMPARE(o.greedy, AISamplingProfile(sampling) == AISamplingProfile::greedy);
        QCOMPARE(o.temperature, o.greedy ? std::optional<double>() : std::optional<double>(0.45));
    }

    void onDeviceEngineTrimsOldTurnsInPairs_data()
    {
        QTest::addColumn<bool>("startsWithAssistant");
        QTest::addColumn<int>("window"); // in entries the fake counts as 100 tokens each
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("pairs go together") << false << 4 * 100 + 100 << QStringList{"instructions", "user 2", "assistant 3"};
        QTest::newRow("a leading answer goes alone") << true << 5 * 100 + 100 << QStringList{"instructions", "user 1", "assistant 2", "user 3"};
    }
    void onDeviceEngineTrimsOldTurnsInPairs()
    {
        QFETCH(bool, startsWithAssistant);
        QFETCH(int, window);
        b->onDeviceModel.windowSize = window;
        b->onDeviceModel.counter = [](const QList<OnDeviceTranscriptEntry> &e) { return qint64(e.size()) * 100; };
        AIRequest request(QStringLiteral("instructions"), QStringLiteral("now"), 4); // reserve 4 + 96 = 100
        for (int i = 0; i < 4; ++i) {
            const bool assistant = (i % 2 == 1) != startsWithAssistant;
            request.history.append(AIChatMessage::make(assistant ? Role::assistant : Role::user,
                                                       (assistant ? QStringLiteral("assistant %1") : QStringLiteral("user %1")).arg(i)));
        }
        b->onDeviceModel.answer(QStringLiteral("ok"));
        QVERIFY(aiWait(b->engine.generate(request)));
        QStringList kept;
        for (const auto &e : b->onDeviceModel.calls.first().transcript)
            kept.append(e.text);
        QTEST(kept, "kept");
        b->onDeviceModel.windowSize = 150;
        QCOMPARE(aiWait(b->engine.generate(request)).error().code, AIErrorCode::contextTooLong);
    }

    void onDeviceEngineStreamsIntoTheStatistics()
    {
        FakeOnDeviceLanguageModel::Answer stream;
        for (int i = 1; i <= 12; ++i)
            stream.snapshots.append(QString(i, QLatin1Char('a')));
        b->onDeviceModel.answers.append(stream);
        QSignalSpy outputs(&b->telemetry, &MLXLiveTelemetry::outputTokensChanged);
        QStringList partial;
        AIRequest request(QStringLiteral("S"), QStringLiteral("Input"), 100);
        request.onPartial = [&](const QString &t) { partial.append(t); };
        const auto reply = aiWait(b->engine.generate(request));
        QCOMPARE(reply->text, QString(12, QLatin1Char('a')));
        QCOMPARE(partial.size(), 12);
        QCOMPARE(outputs.count(), 4); // after snapshots 2, 5 and 10, and at the end
        QCOMPARE(b->telemetry.outputTokens(), 12);
        QVERIFY(!b->telemetry.isGenerating());

        b->onDeviceModel.answers.append(FakeOnDeviceLanguageModel::Answer{{QStringLiteral(" "), QStringLiteral("  ")}, std::nullopt});
        QCOMPARE(aiWait(b->engine.generate(request)).error().code, AIErrorCode::emptyReply);
        QVERIFY(!b->telemetry.isGenerating());
        b->onDeviceModel.answer(QStringLiteral("  "));
        request.onPartial = {};
        QCOMPARE(aiWait(b->engine.generate(request)).error().code, AIErrorCode::emptyReply);
    }

    void onDeviceEngineStopsWhenCancelled()
    {
        auto token = std::make_shared<AICancellation>();
        AIRequest request(QStringLiteral("S"), QStringLiteral("Input"), 100);
        request.cancellation = token;
        QStringList partial;
        request.onPartial = [&](const QString &t) {
            partial.append(t);
            token->cancel();
        };
        b->onDeviceModel.answers.append(FakeOnDeviceLanguageModel::Answer{{QStringLiteral("a"), QStringLiteral("ab")}, std::nullopt});
        QCOMPARE(aiWait(b->engine.generate(request)).error().code, AIErrorCode::cancelled);
        QCOMPARE(partial, QStringList{QStringLiteral("a")});
        QVERIFY(!b->telemetry.isGenerating());
    }

    void onDeviceEngineMapsRefusals()
    {
        b->onDeviceModel.fail(OnDeviceModelError::Kind::refusal);
        QCOMPARE(aiWait(b->engine.generate(AIRequest(QStringLiteral("S"), QStringLiteral("I"), 10))).error().description(),
                 QStringLiteral("The on-device model declined this prompt due to safety guardrails."));
        b->onDeviceModel.fail(OnDeviceModelError::Kind::exceededContextWindowSize);
        QCOMPARE(aiWait(b->engine.generate(AIRequest(QStringLiteral("S"), QStringLiteral("I"), 10))).error().code,
                 AIErrorCode::contextTooLong);
    }
};

TINDREL_TEST_MAIN(tst_aifacade)
#include "tst_aifacade.moc"
