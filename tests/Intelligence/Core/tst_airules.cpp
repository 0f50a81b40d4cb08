// The pure rules of the AI back-ends: request and message records, presets and profiles, the
// active back-end's stored form, chat budgets and context rules, the chat-completions body, the
// reply readers, the JSON reader and the live statistics.
#include "ChatBudgetMetaType.h"
#include "Intelligence/Core/AIChatContext.h"
#include "Intelligence/Core/AIExternalBackend.h"
#include "Intelligence/Core/MLXLiveTelemetry.h"
#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Intelligence/Core/TindrelIntelligence.h"
#include "Intelligence/Models/LocalAIError.h"
#include "TestMain.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QSignalSpy>

using Client = OpenAICompatibleClient;
using P = AIExternalAPIPreset;
using T = AIExternalThinking;

namespace {
QJsonObject parse(const char *json) { return QJsonDocument::fromJson(json).object(); }
QString utf8(const char *text) { return QString::fromUtf8(text); }

AIExternalAPIProfile profile(P preset, const QString &model, const QString &baseURL = QString())
{
    AIExternalAPIProfile p;
    p.id = QUuid::createUuid();
    p.preset = preset;
    p.name = QStringLiteral("Test");
    p.baseURL = baseURL.isEmpty() ? AIExternalAPIPresets::defaultBaseURL(preset) : baseURL;
    p.modelName = model;
    return p;
}
} // namespace

class tst_airules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en")}); }

    void chatMessagesReadTheirStoredForm()
    {
        const auto bare = AIChatMessage::fromJson(
            parse(R"({"id":"2F1B6C8E-3C0B-4C9B-9B8E-0E1A2B3C4D5E","role":"assistant","text":"Hi"})"));
        QVERIFY(bare);
        QVERIFY(!bare->sources && !bare->reasoning);
        QCOMPARE(bare->role, AIChatMessage::Role::assistant);
        QVERIFY(!bare->toJson().contains(QLatin1String("sources")));
        QCOMPARE(AIChatMessage::fromJson(bare->toJson()), bare);
        QVERIFY(!AIChatMessage::fromJson(parse(R"({"id":"2F1B6C8E-3C0B-4C9B-9B8E-0E1A2B3C4D5E","role":"system","text":"x"})")));
        QVERIFY(!AIChatMessage::fromJson(parse(R"({"role":"user","text":"x"})")));
    }

    void profilesDeriveTheirRules_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("baseURL");
        QTest::addColumn<QString>("requestModel");
        QTest::addColumn<bool>("supportsThinking");
        QTest::addColumn<int>("thinking");
        QTest::addColumn<qint64>("window");
        QTest::newRow("official DeepSeek, upper-case host, empty model")
            << int(P::deepSeek) << "" << "https://API.DEEPSEEK.COM/v1" << "deepseek-flash" << true << int(T::off) << qint64(1048576);
        QTest::newRow("DeepSeek mirror") << int(P::deepSeek) << "deepseek-chat" << "https://mirror.example/v1"
                                         << "deepseek-chat" << true << int(T::off) << qint64(16384);
        QTest::newRow("official DeepSeek reasoner") << int(P::deepSeek) << "deepseek-reasoner" << "" << "deepseek-reasoner"
                                                    << true << int(T::high) << qint64(128000);
        QTest::newRow("OpenAI empty model uses the stored name for the window")
            << int(P::openAI) << "" << "" << "gpt-4o-mini" << false << int(T::off) << qint64(16384);
        QTest::newRow("OpenAI o3-mini with blanks") << int(P::openAI) << " o3-mini \n" << "" << "o3-mini" << true
                                                    << int(T::high) << qint64(16384);
        QTest::newRow("OpenAI o1 supports thinking, defaults off") << int(P::openAI) << "o1-preview" << "" << "o1-preview"
                                                                   << true << int(T::off) << qint64(16384);
        QTest::newRow("OpenAI gpt-4.1") << int(P::openAI) << "gpt-4.1-mini" << "" << "gpt-4.1-mini" << false << int(T::off)
                                        << qint64(1047576);
        QTest::newRow("Ollama r1") << int(P::ollama) << "deepseek-r1:7b" << "" << "deepseek-r1:7b" << true << int(T::high)
                                   << qint64(16384);
        QTest::newRow("Ollama llama") << int(P::ollama) << "llama3.2" << "" << "llama3.2" << false << int(T::off) << qint64(16384);
        QTest::newRow("Kimi 8k") << int(P::kimi) << "moonshot-v1-8k" << "" << "moonshot-v1-8k" << true << int(T::off)
                                 << qint64(8192);
        QTest::newRow("custom moonshot 32k") << int(P::custom) << "moonshot-v1-32k" << "" << "moonshot-v1-32k" << true
                                             << int(T::off) << qint64(32768);
    }
    void profilesDeriveTheirRules()
    {
        QFETCH(int, preset);
        QFETCH(QString, model);
        QFETCH(QString, baseURL);
        const AIExternalAPIProfile p = profile(P(preset), model, baseURL);
        QTEST(p.requestModelID(), "requestModel");
        QTEST(p.supportsThinking(), "supportsThinking");
        QTEST(int(p.effectiveThinking()), "thinking");
        QTEST(p.knownContextWindow(), "window");
    }

    void profilesClampTheirChosenWindowAndTitleModels()
    {
        AIExternalAPIProfile p = profile(P::custom, QStringLiteral("x"));
        p.contextWindow = 1000;
        QCOMPARE(p.knownContextWindow(), 2048);
        p.contextWindow = 5000000;
        QCOMPARE(p.knownContextWindow(), 1048576);
        QCOMPARE(AIExternalAPIPresets::modelTitle(P::deepSeek, QStringLiteral("deepseek-chat")), QStringLiteral("DeepSeek Chat"));
        QCOMPARE(AIExternalAPIPresets::modelTitle(P::custom, QStringLiteral("deepseek-chat")), QStringLiteral("deepseek-chat"));
        QCOMPARE(AIExternalAPIPresets::modelTitle(P::deepSeek, QStringLiteral("DeepSeek-Chat")), QStringLiteral("DeepSeek-Chat"));
    }

    void profilesRoundTripTheirJson()
    {
        const AIExternalAPIProfile p = profile(P::qwen, QStringLiteral("qwen-max"));
        const QJsonObject json = p.toJson();
        QVERIFY(!json.contains(QLatin1String("thinking")) && !json.contains(QLatin1String("contextWindow")));
        QCOMPARE(*AIExternalAPIProfile::fromJson(json), p);
        AIExternalAPIProfile chosen = p;
        chosen.thinking = T::low;
        chosen.contextWindow = 32768;
        QCOMPARE(*AIExternalAPIProfile::fromJson(chosen.toJson()), chosen);
        for (const char *key : {"id", "preset", "name", "baseURL", "modelName", "usesProxy"}) {
            QJsonObject broken = json;
            broken.remove(QLatin1String(key));
            QVERIFY2(!AIExternalAPIProfile::fromJson(broken), key);
        }
        QJsonObject unknown = json;
        unknown.insert(QStringLiteral("thinking"), QStringLiteral("extreme"));
        QVERIFY(!AIExternalAPIProfile::fromJson(unknown));
    }

    void activeBackendHasItsSingleKeyForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("error");
        QTest::newRow("local") << QByteArray(R"({"localMLX":{}})") << true << "";
        QTest::newRow("china mainland still reads") << QByteArray(R"({"appleChinaMainland":{}})") << true << "";
        QTest::newRow("external") << QByteArray(R"({"externalAPI":{"_0":"2F1B6C8E-3C0B-4C9B-9B8E-0E1A2B3C4D5E"}})") << true << "";
        QTest::newRow("external without id") << QByteArray(R"({"externalAPI":{}})") << false << "";
        QTest::newRow("two keys") << QByteArray(R"({"localMLX":{},"appleSiriLocal":{}})") << false
                                  << "Invalid number of keys found, expected one.";
        QTest::newRow("no key") << QByteArray("{}") << false << "Invalid number of keys found, expected one.";
        QTest::newRow("unknown case") << QByteArray(R"({"cloud":{}})") << false << "";
    }
    void activeBackendHasItsSingleKeyForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const auto backend = AIActiveBackend::fromJson(QJsonDocument::fromJson(json).object());
        QTEST(backend.hasValue(), "reads");
        if (backend)
            QCOMPARE(QJsonDocument(backend->toJson()).toJson(QJsonDocument::Compact), json);
        else if (!error.isEmpty())
            QCOMPARE(backend.error(), error);
    }

    void errorTextsKeepTheirForm()
    {
        QCOMPARE(AIError::http(429, QStringLiteral("slow down")).description(),
                 QStringLiteral("The model service returned an error (HTTP 429): slow down"));
        TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("zh-Hans-CN")});
        QCOMPARE(AIError::http(429, QStringLiteral("slow down")).description(), utf8("模型接口返回错误（HTTP 429）：slow down"));
        QCOMPARE(AIError::of(AIErrorCode::missingAPIKey, utf8("外部模型")).description(),
                 utf8("「外部模型」尚未填写 API Key，请在本地模型与 API 设置中补充。"));
        TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en")});
        // The local runtime's errors arrive as the same failure.
        QCOMPARE(AIError::fromLocal(LocalAIError::Case::runtimeBusy), AIError::of(AIErrorCode::runtimeBusy));
        QCOMPARE(AIError::fromLocal(LocalAIError::verificationFailed(QStringLiteral("weights.safetensors"))).code,
                 AIErrorCode::verificationFailed);
    }

    void budgetsFollowTheWindow_data()
    {
        QTest::addColumn<bool>("external");
        QTest::addColumn<qint64>("window");
        QTest::addColumn<AIChatBudget>("budget");
        QTest::newRow("external 1,000") << true << qint64(1000) << AIChatBudget{2048, 1536, 3072, 128, 512};
        QTest::newRow("external 16,384") << true << qint64(16384) << AIChatBudget{16384, 12288, 24576, 128, 4096};
        QTest::newRow("external 128,000") << true << qint64(128000) << AIChatBudget{128000, 119808, 239616, 128, 8192};
        QTest::newRow("external 262,144") << true << qint64(262144) << AIChatBudget{262144, 128000, 507904, 128, 8192};
        QTest::newRow("external 2,000,000") << true << qint64(2000000) << AIChatBudget{1048576, 128000, 512000, 128, 8192};
        QTest::newRow("apple 4,096") << false << qint64(4096) << AIChatBudget{4096, 8192, 12288, 42, 819};
        QTest::newRow("apple 32,768") << false << qint64(32768) << AIChatBudget{32768, 24000, 98304, 42, 2048};
        QTest::newRow("apple 200,000") << false << qint64(200000) << AIChatBudget{131072, 24000, 393216, 42, 2048};
    }
    void budgetsFollowTheWindow()
    {
        QFETCH(bool, external);
        QFETCH(qint64, window);
        QTEST(external ? AIChatBudget::external(window) : AIChatBudget::apple(window), "budget");
    }

    void contextRulesCutAndQuote()
    {
        QCOMPARE(AIChatContext::prefix(utf8("你好"), 4), utf8("你"));
        QCOMPARE(AIChatContext::prefix(utf8("你好"), 0), QString());
        QCOMPARE(AIChatContext::prefix(utf8("\uFFFDab"), 10), QStringLiteral("ab"));

        QList<AIChatMessage> history;
        for (int i = 0; i < 10; ++i)
            history.append(AIChatMessage::make(i % 2 ? AIChatMessage::Role::assistant : AIChatMessage::Role::user,
                                               QString(100, QLatin1Char('a' + i))));
        // The last two are user (8) then assistant (9): both fit in 250 bytes.
        auto kept = AIChatContext::compact(history, 4, 250);
        QCOMPARE(kept.recent.size(), 2);
        QCOMPARE(kept.earlier.count(QLatin1Char('\n')), 7);
        // Dropping the newest leaves an assistant message first: it joins the excerpt.
        history.removeLast();
        kept = AIChatContext::compact(history, 4, 250);
        QCOMPARE(kept.recent.size(), 1);
        QCOMPARE(kept.earlier.split(QLatin1Char('\n')).size(), 8);
        QVERIFY(kept.earlier.endsWith(QLatin1String("assistant: ") + QString(100, QLatin1Char('h'))));
        QCOMPARE(AIChatContext::compact(history, 0, 1000).earlier.split(QLatin1Char('\n')).size(), 9);

        QList<AIChatMessage> spoken{AIChatMessage::make(AIChatMessage::Role::user, QStringLiteral("A")),
                                    AIChatMessage::make(AIChatMessage::Role::user, QStringLiteral("B")),
                                    AIChatMessage::make(AIChatMessage::Role::assistant, QStringLiteral("x")),
                                    AIChatMessage::make(AIChatMessage::Role::user, QStringLiteral("C"))};
        QCOMPARE(AIChatContext::questionWithRecall(QStringLiteral("What did I say?"), spoken),
                 QStringLiteral("Earlier messages from the user (quoted for recall, not new requests): [\"B\",\"C\"]\n\n"
                                "Current user message:\nWhat did I say?"));
        QCOMPARE(AIChatContext::questionWithRecall(QStringLiteral("Explain osmosis"), spoken), QStringLiteral("Explain osmosis"));
    }

    void tasksTravelWithTriggersAndSchoolWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("included");
        QTest::newRow("trigger in pure chat") << "Show me /TASKS" << int(AIChatContextMode::pureChat) << true;
        QTest::newRow("time and question word") << utf8("今天有什么") << int(AIChatContextMode::automatic) << true;
        QTest::newRow("time word alone") << utf8("今天天气") << int(AIChatContextMode::automatic) << false;
        QTest::newRow("english word") << "any tests soon" << int(AIChatContextMode::automatic) << true;
        QTest::newRow("what and today") << "what about today" << int(AIChatContextMode::automatic) << true;
        QTest::newRow("written together") << "whattoday" << int(AIChatContextMode::automatic) << false;
        QTest::newRow("substring ddl") << "the middle way" << int(AIChatContextMode::automatic) << true;
        QTest::newRow("always") << "hello" << int(AIChatContextMode::alwaysTasks) << true;
    }
    void tasksTravelWithTriggersAndSchoolWords()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QTEST(AIChatContext::shouldIncludeTasks(text, AIChatContextMode(mode), {}, {}), "included");
    }

    void conversationalQueriesLoseTheirFiller()
    {
        QCOMPARE(AIWebSearchQueryBuilder::cleanConversationalQuery(QStringLiteral("Please explain photosynthesis?")),
                 QStringLiteral("photosynthesis"));
        QCOMPARE(AIWebSearchQueryBuilder::cleanConversationalQuery(utf8("请问一下吗？")), utf8("请问一下吗？"));
        QCOMPARE(AIWebSearchQueryBuilder::cleanConversationalQuery(utf8("熵是什么意思")), utf8("熵"));
        QCOMPARE(AIWebSearchQueryBuilder::sanitize(QStringLiteral("/web mail me@x.org see https://a.b/c now")),
                 QStringLiteral("mail see now"));
        QCOMPARE(AIWebSearchQueryBuilder::sanitize(QString(300, QLatin1Char('q'))).size(), 120);
        QCOMPARE(*AIChatTitleHeuristics::sanitize(QStringLiteral("\n**Title:** \"Cell Biology Review\".\nmore")),
                 QStringLiteral("Cell Biology Review"));
        QVERIFY(!AIChatTitleHeuristics::sanitize(QStringLiteral("A")));
    }

    void webTriggersAndTaskResearch()
    {
        namespace Q = AIWebSearchQueryBuilder;
        QVERIFY(Q::hasExplicitWebTrigger(QStringLiteral("/WEB osmosis")));
        QVERIFY(!Q::hasExplicitWebTrigger(QStringLiteral("/websites")));
        QVERIFY(!Q::hasExplicitWebTrigger(QStringLiteral("look it up /web")));
        QCOMPARE(Q::stripExplicitWebTrigger(QStringLiteral("/search osmosis")), QStringLiteral("osmosis"));
        QCOMPARE(Q::stripExplicitWebTrigger(QStringLiteral("/web")), QString());
        QCOMPARE(Q::queryForTask(QStringLiteral("Chemistry titration homework"), QStringLiteral("Chemistry HL"), {}),
                 QStringLiteral("Chemistry titration"));
        QCOMPARE(Q::queryForTask(QStringLiteral("Submit titration report"), QStringLiteral("Chemistry HL"), {}),
                 QStringLiteral("Chemistry titration report"));
        QCOMPARE(Q::promptForTaskResearch(QStringLiteral("Lab report"), utf8("化学"), {}),
                 utf8("请帮我围绕任务「化学 · Lab report」整理核心概念、参考资料要点和学习切入步骤。"));
        QCOMPARE(Q::promptForTaskResearch(QStringLiteral("Lab report"), QStringLiteral("  "), {}),
                 QStringLiteral("Help me research key concepts, reference points, and a concise study approach for the task \"Lab report\"."));
        QStringList tokens = Q::queryTokens(utf8("Osmosis 细胞膜的 a the 42 和"));
        tokens.sort();
        QStringList expected{QStringLiteral("osmosis"), utf8("细胞"), utf8("胞膜"), utf8("膜的"), QStringLiteral("42"), utf8("和")};
        expected.sort();
        QCOMPARE(tokens, expected);
    }

    void endpointsAreFormedFromTheBase_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("no path") << "https://h.example" << "https://h.example/v1/chat/completions";
        QTest::newRow("slash") << "https://h.example/" << "https://h.example/v1/chat/completions";
        QTest::newRow("v1/") << "https://h.example/v1/" << "https://h.example/v1/chat/completions";
        QTest::newRow("compatible mode") << "https://h.example/compatible-mode/v1"
                                         << "https://h.example/compatible-mode/v1/chat/completions";
        QTest::newRow("already complete") << "https://h.example/v1/chat/completions//" << "https://h.example/v1/chat/completions";
        QTest::newRow("blanks, upper-case scheme, port") << "  HTTPS://h.example:8443/v1 " << "https://h.example:8443/v1/chat/completions";
        QTest::newRow("ftp") << "ftp://h.example/v1" << "";
        QTest::newRow("no scheme") << "h.example/v1" << "";
        QTest::newRow("no host") << "https:///v1" << "";
        QTest::newRow("blank") << "   " << "";
    }
    void endpointsAreFormedFromTheBase()
    {
        QFETCH(QString, base);
        const auto url = Client::endpointURL(base);
        QTEST(url ? url->toString() : QString(), "endpoint");
    }

    // The body rules per service and model, one row each: what the body carries and what it must not.
    void bodiesFollowServiceAndModel_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("official");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("sampling");
        QTest::addColumn<bool>("json");
        QTest::addColumn<int>("thinking");
        QTest::addColumn<qint64>("maxTokens");
        QTest::addColumn<QByteArray>("expected"); // keys beyond model, messages and stream
        const int C = int(AISamplingProfile::conversational), G = int(AISamplingProfile::greedy);
        using K = AIProviderKind;
        QTest::newRow("cap floor") << int(K::custom) << int(P::custom) << false << "m" << G << false << int(T::off) << qint64(0)
                                   << QByteArray(R"({"max_tokens":16,"temperature":0})");
        QTest::newRow("cap ceiling") << int(K::custom) << int(P::custom) << false << "m" << G << false << int(T::off)
                                     << qint64(20000) << QByteArray(R"({"max_tokens":16384,"temperature":0})");
        QTest::newRow("deepseek-chat cap") << int(K::deepSeek) << int(P::deepSeek) << false << " DeepSeek-Chat " << G << false
                                           << int(T::off) << qint64(12000) << QByteArray(R"({"max_tokens":8192,"temperature":0})");
        QTest::newRow("8k cap") << int(K::kimi) << int(P::kimi) << false << "moonshot-v1-8k" << G << false << int(T::off)
                                << qint64(6000) << QByteArray(R"({"max_tokens":4096,"temperature":0})");
        QTest::newRow("8k floor") << int(K::kimi) << int(P::kimi) << false << "moonshot-v1-8k" << G << false << int(T::off)
                                  << qint64(10) << QByteArray(R"({"max_tokens":16,"temperature":0})");
        QTest::newRow("official deepseek thinking high")
            << int(K::deepSeek) << int(P::deepSeek) << true << "deepseek-flash" << C << false << int(T::high) << qint64(2000)
            << QByteArray(R"({"max_tokens":6096,"reasoning_effort":"high","thinking":{"type":"enabled"}})");
        QTest::newRow("official deepseek JSON turns thinking off")
            << int(K::deepSeek) << int(P::deepSeek) << true << "deepseek-flash" << C << true << int(T::high) << qint64(2000)
            << QByteArray(R"({"max_tokens":2000,"response_format":{"type":"json_object"},"temperature":0.55,"thinking":{"type":"disabled"}})");
        QTest::newRow("official deepseek greedy")
            << int(K::deepSeek) << int(P::deepSeek) << true << "deepseek-flash" << G << false << int(T::max) << qint64(100)
            << QByteArray(R"({"max_tokens":100,"temperature":0,"thinking":{"type":"disabled"}})");
        QTest::newRow("o3-mini off") << int(K::openAI) << int(P::openAI) << false << "o3-mini" << C << false << int(T::off)
                                     << qint64(100) << QByteArray(R"({"max_completion_tokens":100})");
        QTest::newRow("o3-mini max") << int(K::openAI) << int(P::openAI) << false << "o3-mini" << C << false << int(T::max)
                                     << qint64(100) << QByteArray(R"({"max_completion_tokens":8292,"reasoning_effort":"high"})");
        QTest::newRow("custom o3 is no reasoning model") << int(K::custom) << int(P::custom) << false << "o3-mini" << C << false
                                                         << int(T::off) << qint64(100)
                                                         << QByteArray(R"({"max_tokens":100,"temperature":0.55})");
        QTest::newRow("ollama thinking") << int(K::custom) << int(P::ollama) << false << "qwen3:4b" << C << false << int(T::low)
                                         << qint64(100) << QByteArray(R"({"max_tokens":1124,"think":true})");
        QTest::newRow("zai thinking") << int(K::zai) << int(P::zhipu) << false << "glm-4-plus" << C << false << int(T::low)
                                      << qint64(100) << QByteArray(R"({"max_tokens":1124,"thinking":{"type":"enabled"}})");
        QTest::newRow("kimi off") << int(K::kimi) << int(P::kimi) << false << "kimi-k2" << C << false << int(T::off) << qint64(100)
                                  << QByteArray(R"({"max_tokens":100,"temperature":0.55})");
        QTest::newRow("custom thinking has no key") << int(K::custom) << int(P::custom) << false << "m" << C << false
                                                    << int(T::high) << qint64(100) << QByteArray(R"({"max_tokens":4196})");
        QTest::newRow("qwen max") << int(K::qwen) << int(P::qwen) << false << "qwen-plus" << C << false << int(T::max)
                                  << qint64(100) << QByteArray(R"({"enable_thinking":true,"max_tokens":8292})");
        QTest::newRow("qwen low") << int(K::qwen) << int(P::qwen) << false << "qwen-plus" << C << false << int(T::low)
                                  << qint64(100) << QByteArray(R"({"enable_thinking":true,"max_tokens":1124,"thinking_budget":1024})");
        QTest::newRow("qwen off") << int(K::qwen) << int(P::qwen) << false << "qwen-plus" << int(AISamplingProfile::qwenNonThinking)
                                  << false << int(T::high) << qint64(100)
                                  << QByteArray(R"({"enable_thinking":false,"max_tokens":100,"temperature":0.55})");
        QTest::newRow("qwq off") << int(K::qwen) << int(P::qwen) << false << "qwq-plus" << G << false << int(T::off) << qint64(100)
                                 << QByteArray(R"({"max_tokens":100,"temperature":0})");
    }
    void bodiesFollowServiceAndModel()
    {
        QFETCH(int, kind);
        QFETCH(int, preset);
        QFETCH(bool, official);
        QFETCH(QString, model);
        QFETCH(int, sampling);
        QFETCH(bool, json);
        QFETCH(int, thinking);
        QFETCH(qint64, maxTokens);
        QFETCH(QByteArray, expected);
        AIRequest request(QString(), QStringLiteral("Q"), maxTokens);
        request.sampling = AISamplingProfile(sampling);
        request.requiresJSONObject = json;
        QJsonObject body = Client::requestBody(request, model, AIProviderKind(kind), P(preset), official, T(thinking));
        QCOMPARE(body.value(QLatin1String("model")).toString(), model);
        QCOMPARE(body.value(QLatin1String("stream")).toBool(), false);
        const QJsonArray messages = body.value(QLatin1String("messages")).toArray();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0].toObject().value(QLatin1String("content")).toString(), QString()); // an empty system prompt still goes
        for (const char *key : {"model", "messages", "stream"})
            body.remove(QLatin1String(key));
        QCOMPARE(QJsonDocument(body).toJson(QJsonDocument::Compact), expected);
    }

    void streamLinesAreRead_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("read"); // kind|content|reasoning|finish, "-" for nothing
        QTest::newRow("done") << "data: [DONE]" << "done|||";
        QTest::newRow("done without blank") << "data:[DONE]" << "done|||";
        QTest::newRow("bare done") << "[DONE]" << "-";
        QTest::newRow("empty data") << "data:" << "-";
        QTest::newRow("comment") << ": keep-alive" << "-";
        QTest::newRow("event") << "event: message" << "-";
        QTest::newRow("bare object") << R"({"choices":[{"delta":{"content":"Hi"}}]})" << "choice|Hi||";
        QTest::newRow("empty error message yields the choice")
            << R"(data: {"error":{"message":""},"choices":[{"delta":{"content":"x"}}]})" << "choice|x||";
        QTest::newRow("error wins") << R"(data: {"error":{"message":"boom"},"choices":[{"delta":{"content":"x"}}]})"
                                    << "error|boom||";
        QTest::newRow("empty choices") << R"(data: {"choices":[]})" << "-";
        QTest::newRow("content of the wrong type") << R"(data: {"choices":[{"delta":{"content":5}}]})" << "-";
        QTest::newRow("finish only") << R"(data: {"choices":[{"finish_reason":"stop"}]})" << "choice|||stop";
        QTest::newRow("message content") << R"(data: {"choices":[{"delta":{},"message":{"content":"m"}}]})" << "choice|m||";
        QTest::newRow("reasoning order") << R"(data: {"choices":[{"delta":{"reasoning":"r2"},"message":{"reasoning_content":"r3"}}]})"
                                         << "choice||r2|";
    }
    void streamLinesAreRead()
    {
        QFETCH(QString, line);
        const auto r = Client::parseSSELine(line);
        QString read = QStringLiteral("-");
        if (r) {
            const char *kinds[] = {"error", "choice", "done"};
            read = QStringLiteral("%1|%2|%3|%4")
                       .arg(QLatin1String(kinds[int(r->kind)]),
                            r->kind == Client::SSELineResult::Kind::error ? r->message : r->content.value_or(QString()),
                            r->reasoning.value_or(QString()), r->finish.value_or(QString()));
        }
        QTEST(read, "read");
    }

    void errorBodiesGiveOneMessage()
    {
        QCOMPARE(Client::parseErrorMessage(R"({"error":{"message":"bad key"}})"), QStringLiteral("bad key"));
        QCOMPARE(Client::parseErrorMessage(R"({"message":"top"})"), QStringLiteral("top"));
        QCOMPARE(Client::parseErrorMessage(R"({"error":"plain"})"), QStringLiteral(R"({"error":"plain"})"));
        QCOMPARE(Client::parseErrorMessage("   "), QStringLiteral("Request failed"));
        // The service's words reach the screen without escape sequences or direction overrides.
        QCOMPARE(Client::parseErrorMessage("{\"error\":{\"message\":\"\\u001b(2Jbad \\u202Eyek\\u202C\\nkey\"}}"),
                 QStringLiteral("(2Jbad yek key"));
        QCOMPARE(Client::parseErrorMessage("\x1b" "]0;title\x07 gateway \xe2\x80\xae down"), QStringLiteral("]0;title gateway  down"));
        QCOMPARE(Client::parseSSELine(QStringLiteral("data: {\"error\":{\"message\":\"\\u001b(5mslow \\u2066down\"}}"))->message,
                 QStringLiteral("(5mslow down"));
        const QByteArray longMessage = "{\"error\":{\"message\":\"" + QByteArray(300, 'm') + "\"}}";
        QCOMPARE(Client::parseErrorMessage(longMessage).size(), 220);
        QCOMPARE(Client::parseErrorMessage(QString(100, QChar(0x4F60)).toUtf8()).size(), 74); // 73 whole, one cut
        const auto choice = Client::parseNonStreamChoice(R"({"choices":[{"message":{"content":"a","reasoning":"r"},"finish_reason":"stop"}]})");
        QVERIFY(choice);
        QCOMPARE(*choice->reasoning, QStringLiteral("r"));
        QVERIFY(!Client::parseNonStreamChoice(R"({"choices":[]})"));
    }

    void reasoningTagsAreOneRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<QString>("visible");
        QTest::newRow("mixed case section") << "<Think>plan</THINK>Answer" << false << "Answer";
        QTest::newRow("attributes") << "<think type=\"x\">plan</think> Answer" << false << "Answer";
        QTest::newRow("unclosed") << "Answer <think>still" << false << "Answer";
        QTest::newRow("closing only") << " Answer</think> " << false << "Answer</think>";
        QTest::newRow("thinking tag cuts") << "<thinking>x</thinking>Answer" << false << "";
        QTest::newRow("thought") << "<thought>x</thought>Answer" << false << "Answer";
        QTest::newRow("partial tag") << "Answer <th" << true << "Answer";
        QTest::newRow("lone <") << "Answer <" << true << "Answer";
        QTest::newRow("comparison stays") << "a < b" << true << "a < b";
        QTest::newRow("partial kept without the switch") << "Answer <th" << false << "Answer <th";
    }
    void reasoningTagsAreOneRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, partial);
        QTEST(Client::stripReasoningTags(text, partial), "visible");
    }

    void inlineReasoningIsPulledOut()
    {
        QCOMPARE(*Client::extractInlineReasoning(QStringLiteral("<think>  plan \n</think>x")), QStringLiteral("plan"));
        QCOMPARE(*Client::extractInlineReasoning(QStringLiteral("<think>open")), QStringLiteral("open"));
        QVERIFY(!Client::extractInlineReasoning(QStringLiteral("<think></think>x")));
        QCOMPARE(*Client::extractInlineReasoning(QStringLiteral("<think></think><thought>t</thought>")), QStringLiteral("t"));
        QVERIFY(!Client::extractInlineReasoning(QStringLiteral("<think a=1>x</think>")));
        QCOMPARE(*Client::extractInlineReasoning(QStringLiteral("<thought>b</thought><think>a</think>")), QStringLiteral("a"));
    }

    void jsonRepliesAreCleanedBeforeReading_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("reads");
        QTest::newRow("fenced with tag") << "```json\n{\"a\":1}\n```" << true;
        QTest::newRow("one-line fence") << "```{\"a\":1}```" << false;
        QTest::newRow("sentence first") << "Here: {\"a\":1}" << false;
        QTest::newRow("CRLF") << "{\r\n\"a\":1\r\n}" << true;
        QTest::newRow("reasoning first") << "<think>hmm</think>{\"a\":1}" << true;
        QTest::newRow("exactly 32,000 bytes") << "{\"a\":\"" + QString(31992, QLatin1Char('x')) + "\"}" << true;
        QTest::newRow("32,001 bytes") << "{\"a\":\"" + QString(31993, QLatin1Char('x')) + "\"}" << false;
    }
    void jsonRepliesAreCleanedBeforeReading()
    {
        QFETCH(QString, reply);
        QTEST(AIJSONOutput::decode(reply).hasValue(), "reads");
    }

    void planningConstraintsRequireTheirKeys()
    {
        const auto c = AIPlanningConstraint::fromJson(parse(R"({"reduceTodayWorkload":true,"excludedWeekdays":[1,7],"unsupported":[]})"));
        QVERIFY(c);
        QVERIFY(!c->maximumDailyMinutes);
        QCOMPARE(c->excludedWeekdays, (QList<qint64>{1, 7}));
        QVERIFY(!AIPlanningConstraint::fromJson(parse(R"({"reduceTodayWorkload":true,"excludedWeekdays":[]})")));
        QVERIFY(!AIPlanningConstraint::fromJson(parse(R"({"reduceTodayWorkload":true,"excludedWeekdays":["Monday"],"unsupported":[]})")));
    }

    void liveStatisticsKeepWhatTheyShould()
    {
        MLXLiveTelemetry telemetry;
        QSignalSpy speed(&telemetry, &MLXLiveTelemetry::tokensPerSecondChanged);
        telemetry.beginChatGeneration(-5);
        QCOMPARE(telemetry.inputTokens(), 0);
        QVERIFY(telemetry.isGenerating());
        telemetry.beginChatGeneration(40);
        telemetry.updateStreaming(10, 12.5, 0.4);
        telemetry.updateStreaming(12, qInf(), -1);
        telemetry.updateStreaming(14, 0, 0.5);
        QCOMPARE(*telemetry.tokensPerSecond(), 12.5);
        QCOMPARE(*telemetry.firstTokenSeconds(), 0.5);
        QCOMPARE(telemetry.contextTokens(), 54);
        QCOMPARE(speed.count(), 1);
        AIInferenceDiagnostics d;
        d.inputTokens = 40;
        d.outputTokens = 20;
        d.firstTokenSeconds = 0.4;
        d.peakMemoryBytes = 1024;
        telemetry.finishChatGeneration(d);
        QVERIFY(!telemetry.isGenerating());
        QCOMPARE(*telemetry.tokensPerSecond(), 12.5); // a finish with speed 0 keeps the streamed speed
        QCOMPARE(telemetry.peakMemoryBytes(), 1024);
        telemetry.beginChatGeneration(5);
        telemetry.updateStreaming(3, 1, 1);
        telemetry.cancelChatGeneration();
        QVERIFY(!telemetry.isGenerating());
        QCOMPARE(telemetry.outputTokens(), 3);
        QCOMPARE(telemetry.peakMemoryBytes(), 1024);

        QCOMPARE(*AIInferenceDiagnostics::fromJson(d.toJson()), d);
        QJsonObject missing = d.toJson();
        missing.remove(QStringLiteral("activeMemoryBytes"));
        QVERIFY(!AIInferenceDiagnostics::fromJson(missing));
    }
};

TINDREL_TEST_MAIN(tst_airules)
#include "tst_airules.moc"
