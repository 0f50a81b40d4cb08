#include "Intelligence/Settings/ExternalAPIProfileEditor.h"

#include "FakeAIBackends.h"
#include "LoopbackChatServer.h"
#include "TestMain.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace Qt::Literals::StringLiterals;

/** The remote-profile editor: what a preset fills in, when Save is allowed, and what a save stores. */
class tst_profileeditor : public QObject
{
    Q_OBJECT

    static int presetIndex(AIExternalAPIPreset preset) { return int(AIExternalAPIPresets::allCases().indexOf(preset)); }

private slots:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s}); }
    void newProfileStartsFromDeepSeekAndRefillsOnPresetChange()
    {
        ExternalAPIProfileEditor editor;
        QCOMPARE(editor.name(), u"DeepSeek"_s);
        QCOMPARE(editor.baseURL(), AIExternalAPIPresets::defaultBaseURL(AIExternalAPIPreset::deepSeek));
        QCOMPARE(editor.modelName(), u"deepseek-flash"_s);
        QCOMPARE(editor.thinking(), u"off"_s);
        QVERIFY(!editor.contextWindow().isValid());
        QVERIFY(editor.usesProxy());
        QVERIFY(editor.activateOnSave());
        QVERIFY(!editor.canSave()); // a key is needed

        editor.setName(u"My own"_s);
        editor.setThinking(u"high"_s);
        editor.setContextWindow(32768);
        editor.choosePreset(presetIndex(AIExternalAPIPreset::ollama));
        QCOMPARE(editor.name(), u"Ollama (This Computer)"_s);
        QCOMPARE(editor.baseURL(), u"http://127.0.0.1:11434/v1"_s);
        QCOMPARE(editor.modelName(), u"qwen2.5:7b"_s);
        QCOMPARE(editor.thinking(), u"off"_s);
        QVERIFY(!editor.contextWindow().isValid());
        QVERIFY(editor.keyOptional());
        QVERIFY(editor.canSave()); // Ollama needs no key
    }

    // The provider list and the name it fills in are in the interface's language where a preset has both.
    void presetNamesFollowTheInterfaceLanguage()
    {
        const QStringList english = ExternalAPIProfileEditor::presetNames();
        QVERIFY(english.contains(u"OpenAI-Compatible API"_s));
        QVERIFY(english.contains(u"Ollama (This Computer)"_s));
        for (const QString &name : english)
            QVERIFY2(!name.contains(u"本机"_s) && !name.contains(u"兼容"_s) && !name.contains(u"通义"_s) && !name.contains(u"智谱"_s), qPrintable(name));
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"zh-CN"_s});
        const QStringList chinese = ExternalAPIProfileEditor::presetNames();
        ExternalAPIProfileEditor editor;
        editor.choosePreset(presetIndex(AIExternalAPIPreset::custom));
        const QString prefilled = editor.name();
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
        QVERIFY(chinese.contains(u"OpenAI 兼容 API"_s));
        QVERIFY(chinese.contains(u"Ollama (本机)"_s));
        QVERIFY(chinese.contains(u"通义千问 (Qwen)"_s));
        QCOMPARE(prefilled, u"OpenAI 兼容 API"_s);
        QCOMPARE(english.size(), chinese.size());
    }

    void storedProfileKeepsItsFieldsOnPresetChange()
    {
        AIExternalAPIProfile stored{QUuid::createUuid(), AIExternalAPIPreset::deepSeek, u"Work"_s, u"https://api.example/v1"_s,
                                    u"deepseek-reasoner"_s, false, std::nullopt, std::nullopt};
        ExternalAPIProfileEditor editor;
        editor.start(stored, u"sk-1"_s);
        QCOMPARE(editor.thinking(), u"high"_s); // inferred from the model
        editor.choosePreset(presetIndex(AIExternalAPIPreset::ollama));
        QCOMPARE(editor.name(), u"Work"_s);
        QCOMPARE(editor.baseURL(), u"https://api.example/v1"_s);
        QCOMPARE(editor.modelName(), u"deepseek-reasoner"_s);
        QCOMPARE(editor.draftProfile().thinking, AIExternalThinking::high);
        QCOMPARE(editor.draftProfile().id, stored.id);
    }

    void canSave_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("baseURL");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<bool>("blocked");
        const int custom = presetIndex(AIExternalAPIPreset::custom);
        const int ollama = presetIndex(AIExternalAPIPreset::ollama);
        QTest::newRow("complete") << custom << u"https://api.example/v1"_s << u"m"_s << u"k"_s << true << false;
        QTest::newRow("empty path") << custom << u"https://api.example"_s << u"m"_s << u"k"_s << true << false;
        QTest::newRow("no scheme") << custom << u"api.example/v1"_s << u"m"_s << u"k"_s << false << false;
        QTest::newRow("other scheme") << custom << u"ftp://api.example/v1"_s << u"m"_s << u"k"_s << false << false;
        QTest::newRow("blank address") << custom << u"   "_s << u"m"_s << u"k"_s << false << false;
        QTest::newRow("blank model") << custom << u"https://api.example/v1"_s << u"  "_s << u"k"_s << false << false;
        QTest::newRow("blank key") << custom << u"https://api.example/v1"_s << u"m"_s << u" "_s << false << false;
        QTest::newRow("ollama without key") << ollama << u"http://127.0.0.1:11434/v1"_s << u"m"_s << u""_s << true << false;
        QTest::newRow("loopback http with key") << custom << u"http://localhost:8080/v1"_s << u"m"_s << u"k"_s << true << false;
        QTest::newRow("remote http with key") << custom << u"http://api.example/v1"_s << u"m"_s << u"k"_s << false << true;
        QTest::newRow("remote http, ollama, no key") << ollama << u"http://192.168.1.5:11434/v1"_s << u"m"_s << u""_s << true << false;
        // A line break or another control character in a key would split the request's headers.
        QTest::newRow("key with a line break") << custom << u"https://api.example/v1"_s << u"m"_s << u"sk-a\r\nX-Injected: yes"_s << false << true;
        QTest::newRow("key with a control character") << custom << u"https://api.example/v1"_s << u"m"_s << u"sk-\u0007a"_s << false << true;
        QTest::newRow("key with a line separator") << custom << u"https://api.example/v1"_s << u"m"_s << u"sk-\u2028a"_s << false << true;
        QTest::newRow("key with surrounding line breaks") << custom << u"https://api.example/v1"_s << u"m"_s << u"\nsk-a\n"_s << true << false;
        // The address is judged first: an invalid one never shows the clear-text note.
        QTest::newRow("invalid address with key") << custom << u"http://"_s << u"m"_s << u"k"_s << false << false;
    }

    void canSave()
    {
        QFETCH(int, preset);
        ExternalAPIProfileEditor editor;
        editor.choosePreset(preset);
        QFETCH(QString, baseURL);
        QFETCH(QString, model);
        QFETCH(QString, key);
        editor.setBaseURL(baseURL);
        editor.setModelName(model);
        editor.setAPIKey(key);
        QTEST(editor.canSave(), "canSave");
        QFETCH(bool, blocked);
        QCOMPARE(!editor.blockedReason().isEmpty(), blocked);
    }

    void saveStoresTrimmedValuesAndSwitches()
    {
        AITestBackends ai;
        IntelligenceSettingsServices services({nullptr, ai.store.get(), &ai.keychain, &ai.client});
        ExternalAPIProfileEditor editor;
        editor.setServices(&services);
        editor.setName(u"   "_s);
        editor.setAPIKey(u"  sk-typed  "_s);
        QSignalSpy saved(&editor, &ExternalAPIProfileEditor::saved);
        editor.save();
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(ai.store->profiles().size(), 1);
        const AIExternalAPIProfile stored = ai.store->profiles().first();
        QCOMPARE(stored.name, u"DeepSeek"_s); // a blank name is the preset's
        QCOMPARE(ai.store->apiKey(stored.id), u"sk-typed"_s);
        QCOMPARE(ai.store->activeBackend(), AIActiveBackend::externalAPI(stored.id));

        // Editing it with the switch off keeps the active back-end where it was.
        ai.store->select(AIActiveBackend::localMLX());
        ExternalAPIProfileEditor again;
        again.setServices(&services);
        again.setExistingID(stored.id.toString(QUuid::WithoutBraces));
        QCOMPARE(again.apiKey(), u"sk-typed"_s);
        again.setActivateOnSave(false);
        again.setName(u"Renamed"_s);
        QSignalSpy savedAgain(&again, &ExternalAPIProfileEditor::saved);
        again.save();
        QTRY_COMPARE(savedAgain.count(), 1);
        QCOMPARE(ai.store->profiles().size(), 1);
        QCOMPARE(ai.store->profiles().first().name, u"Renamed"_s);
        QCOMPARE(ai.store->activeBackend(), AIActiveBackend::localMLX());
    }

    void aRefusedKeyKeepsTheSheetOpenAndSaysWhy()
    {
        AITestBackends ai;
        IntelligenceSettingsServices services({nullptr, ai.store.get(), &ai.keychain, &ai.client});
        ExternalAPIProfileEditor editor;
        editor.setServices(&services);
        editor.setAPIKey(u"sk-typed"_s);
        ai.memorySecrets.failWrites = true;
        QSignalSpy saved(&editor, &ExternalAPIProfileEditor::saved);
        editor.save();
        QTRY_VERIFY(!editor.blockedReason().isEmpty());
        QVERIFY(editor.blockedReason().startsWith(u"The key could not be stored, so nothing was saved: "_s));
        QCOMPARE(saved.count(), 0);
        QVERIFY(ai.store->profiles().isEmpty()); // no profile that would fail later for want of its key
        QVERIFY(editor.canSave()); // the student may try again
        // Once the keyring takes it, the same sheet saves.
        ai.memorySecrets.failWrites = false;
        editor.save();
        QTRY_COMPARE(saved.count(), 1);
        QVERIFY(editor.blockedReason().isEmpty());
        QCOMPARE(ai.store->profiles().size(), 1);
        QCOMPARE(ai.store->apiKey(ai.store->profiles().first().id), u"sk-typed"_s);
    }

    // The same over the real keyring client on a real session bus of its own, on which no Secret
    // Service answers (no service can be started there): the sheet stays open with the reason,
    // and the key is written nowhere else. The test runs itself again inside that bus.
    void withoutASecretServiceTheSheetStaysOpen()
    {
        const QString key = u"sk-bare-bus-7f3a91"_s;
        if (qEnvironmentVariableIsSet("TINDREL_BARE_BUS")) {
            QtKeychainSecretStore secrets;
            AITestBackends ai(&secrets);
            IntelligenceSettingsServices services({nullptr, ai.store.get(), &ai.keychain, &ai.client});
            ExternalAPIProfileEditor editor;
            editor.setServices(&services);
            editor.setAPIKey(key);
            QSignalSpy saved(&editor, &ExternalAPIProfileEditor::saved);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"could not store an API key"_s));
            editor.save();
            QTRY_VERIFY_WITH_TIMEOUT(!editor.blockedReason().isEmpty(), 30000);
            QVERIFY2(editor.blockedReason().startsWith(u"The key could not be stored, so nothing was saved: "_s),
                     qPrintable(editor.blockedReason()));
            QVERIFY2(editor.blockedReason().contains(u"keyring"_s), qPrintable(editor.blockedReason()));
            QCOMPARE(saved.count(), 0); // the sheet closes only on `saved`
            QVERIFY(ai.store->profiles().isEmpty());
            QVERIFY(editor.canSave());
            // No file of this home, its settings or its temporary folder holds the key.
            QStringList searched;
            for (const char *name : {"HOME", "TMPDIR"}) {
                QDirIterator every(qEnvironmentVariable(name), QDir::Files | QDir::Hidden | QDir::System,
                                   QDirIterator::Subdirectories);
                while (every.hasNext()) {
                    QFile file(every.next());
                    searched.append(file.fileName());
                    QVERIFY(file.open(QIODevice::ReadOnly));
                    QVERIFY2(!file.readAll().contains(key.toUtf8()), qPrintable(file.fileName()));
                }
            }
            QVERIFY2(searched.contains(ai.defaults->filePath()), qPrintable(searched.join(u'\n')));
            return;
        }
        // A bus with no service folder but an empty one of its own: the session's keyring, and the
        // one the system could start on request, stay out of reach.
        QTemporaryDir bare;
        QVERIFY(QDir(bare.path()).mkpath(u"services"_s) && QDir(bare.path()).mkpath(u"home"_s)
                && QDir(bare.path()).mkpath(u"tmp"_s));
        QFile config(bare.filePath(u"session.conf"_s));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(u"<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>session</type><listen>unix:dir=%1</listen><servicedir>%1/services</servicedir>"
                     "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n"_s
                         .arg(bare.path())
                         .toUtf8());
        config.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"TINDREL_BARE_BUS"_s, u"1"_s);
        env.insert(u"HOME"_s, bare.filePath(u"home"_s));
        env.insert(u"TMPDIR"_s, bare.filePath(u"tmp"_s));
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            env.remove(QString::fromLatin1(name));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(u"dbus-run-session"_s, {u"--config-file=%1"_s.arg(config.fileName()), u"--"_s,
                                            QCoreApplication::applicationFilePath(), u"tst_profileeditor"_s,
                                            u"withoutASecretServiceTheSheetStaysOpen"_s});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : tst_profileeditor::withoutASecretServiceTheSheetStaysOpen()"), output.constData());
    }

    void testReportsTheLoopbackServersAnswer()
    {
        AITestBackends ai;
        LoopbackChatServer server;
        server.enqueue(LoopbackChatServer::Reply::json(R"({"choices":[{"message":{"content":"OK"},"finish_reason":"stop"}]})"));
        IntelligenceSettingsServices services({nullptr, ai.store.get(), &ai.keychain, &ai.client});
        ExternalAPIProfileEditor editor;
        editor.setServices(&services);
        editor.choosePreset(presetIndex(AIExternalAPIPreset::ollama));
        editor.setBaseURL(server.baseURL());
        editor.test();
        QVERIFY(editor.testing());
        QTRY_VERIFY(!editor.testing());
        QVERIFY2(editor.testSucceeded(), qPrintable(editor.testStatus()));
        QVERIFY(editor.testStatus().endsWith(u" ms)"_s));
        QVERIFY(ai.store->profiles().isEmpty()); // testing stores nothing

        editor.setBaseURL(u"http://127.0.0.1:1/v1"_s);
        editor.test();
        QTRY_VERIFY(!editor.testing());
        QVERIFY(!editor.testSucceeded());
        QVERIFY(!editor.testStatus().isEmpty());
    }
};

TINDREL_TEST_MAIN(tst_profileeditor)
#include "tst_profileeditor.moc"
