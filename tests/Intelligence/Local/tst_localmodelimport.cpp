// A model folder of the student's own, from a fresh home to a chat reply, wired as the app wires
// it: the settings page's import action hands the chosen folder to the model manager, the real
// runtime inspects it and checks the copy, the manager lists it as a row of its own, and the
// facade's chat turn is answered by the local runtime; then it is unloaded and deleted.
#include "AwaitTask.h"
#include "EventLoopWait.h"
#include "FakeAIBackends.h"
#include "TestMain.h"
#include "TinyModel.h"
#include "TokenizerFixtures.h"

#include "Intelligence/Core/ManagedLocalAIModels.h"
#include "Intelligence/Local/MLXLocalAIRuntime.h"
#include "Intelligence/Models/LocalAIModelCatalog.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Intelligence/Priority/AIPriorityMode.h"
#include "Intelligence/Settings/IntelligenceSettingsModel.h"
#include "Intelligence/Settings/IntelligenceSettingsServices.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <filesystem>

using namespace lmtest;
using namespace Qt::StringLiterals;

namespace {

const char *folderTemplate = "{%- for message in messages %}\n"
                           "{{- '<|im_start|>' + message.role + '\\n' + message.content + '<|im_end|>\\n' }}\n"
                           "{%- endfor %}\n"
                           "{%- if add_generation_prompt %}{{- '<|im_start|>assistant\\n' }}{% endif %}\n"
                           "{%- if enable_thinking is false %}{{- '<think>\\n\\n</think>\\n\\n' }}{% endif %}\n";

std::string jsonText(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

/**
 * The tiny model's config with every other field a published MiniCPM config.json carries
 * (loader hooks, initialisation, dtype, library version, cache use, the μP switch), which the
 * runtime reads past.
 */
std::string publishedConfig(const TinyModel &tiny, const std::string &dtype)
{
    std::string config = tiny.configJson();
    const std::string extra = "  \"_name_or_path\": \"openbmb/MiniCPM4-Tiny\",\n"
                              "  \"auto_map\": {\"AutoConfig\": \"configuration_minicpm.MiniCPMConfig\", "
                              "\"AutoModel\": \"modeling_minicpm.MiniCPMModel\", "
                              "\"AutoModelForCausalLM\": \"modeling_minicpm.MiniCPMForCausalLM\"},\n"
                              "  \"initializer_range\": 0.1,\n  \"torch_dtype\": \"" + dtype + "\",\n"
                              "  \"transformers_version\": \"4.46.3\",\n  \"use_cache\": true,\n  \"use_mup\": true,\n";
    config.insert(config.find('{') + 2, extra);
    return config;
}

/** A folder as a published MiniCPM repository holds it, in the float or the MLX-quantised form. */
void writePublishedFolder(const QString &folder, bool quantised)
{
    TinyModelOptions options;
    options.maxPositions = 8192;
    options.originalPositions = 4096;
    options.eos.clear();
    options.floatType = quantised ? std::string() : "BF16";
    options.sharded = !quantised;
    const TinyModel tiny(5, options);
    const std::string path = folder.toStdString();
    tiny.write(path);
    writeText(path + "/config.json", publishedConfig(tiny, quantised ? "float16" : "bfloat16"));
    writeText(path + "/tokenizer.json", byteLevelTokenizer(false));
    writeText(path + "/generation_config.json",
              R"({"bos_token_id": 1, "do_sample": true, "temperature": 0.7, "top_p": 0.8, "transformers_version": "4.46.3"})");
    writeText(path + "/README.md", "# MiniCPM4 Tiny\n");
    writeText(path + "/configuration_minicpm.py", "# the loader hook the runtime does not run\n");
    // The float repository carries its template in tokenizer_config.json, the MLX one beside it.
    if (quantised) {
        writeText(path + "/chat_template.jinja", folderTemplate);
        writeText(path + "/tokenizer_config.json", R"({"bos_token": null, "eos_token": null, "model_max_length": 8192})");
    } else {
        writeText(path + "/tokenizer_config.json",
                  "{\"bos_token\": null, \"eos_token\": null, \"chat_template\": " + jsonText(folderTemplate) + "}");
    }
}

/** The parts of the app a local model goes through, over a fresh home in a temporary folder. */
struct App
{
    App() { settings.setServices(&services); }

    QString root() const { return folder.filePath(u"AI"_s); }
    QVariantMap row(const QString &id) const
    {
        for (const QVariant &row : settings.models())
            if (row.toMap().value(u"id"_s).toString() == id)
                return row.toMap();
        return {};
    }
    /** Waits for the import the page started, as the page sees it end. */
    bool importEnded(const QString &id) const
    {
        return !models.isInspectingFolder() && !models.isRunning(id) && !models.isRefreshing();
    }

    QTemporaryDir folder;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Date(800000000.0));
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(folder.filePath(u"Tindrel.ini"_s));
    MemorySecretStore secrets;
    AIAPIKeychain keychain{&secrets};
    MLXLiveTelemetry telemetry;
    FakeOnDeviceLanguageModel onDeviceModel;
    AppleFoundationModelEngine engine{&onDeviceModel, &telemetry, clock.get()};
    OpenAICompatibleClient client{clock.get(), &telemetry};
    MLXLocalAIRuntime runtime{clock.get(), &telemetry, MLXLocalAIRuntime::Options{120, 2, 11}};
    std::shared_ptr<LocalAIStorage> storage = std::make_shared<LocalAIStorage>(root(), AIModelTransport{}, clock);
    LocalAIModelManager models{storage, clock, &runtime, LocalAIModelManager::standardOptions(defaults)};
    ManagedLocalAIModels managed{&models};
    std::unique_ptr<AIBackendStore> store = std::make_unique<AIBackendStore>(defaults.get(), &keychain, &engine);
    std::unique_ptr<TindrelIntelligence> intelligence =
        std::make_unique<TindrelIntelligence>(store.get(), &client, &engine, &managed, &runtime, clock.get());
    AIPriorityModeSetting mode{defaults};
    IntelligenceSettingsServices services{{&models, store.get(), &keychain, &client, &engine, defaults, &mode}};
    IntelligenceSettingsModel settings;
};

} // namespace

class tst_localmodelimport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importsAndAnswersFromAFreshHome_data();
    void importsAndAnswersFromAFreshHome();
    void refusesWhatItCannotRun_data();
    void refusesWhatItCannotRun();
};

void tst_localmodelimport::importsAndAnswersFromAFreshHome_data()
{
    QTest::addColumn<bool>("quantised");
    QTest::addColumn<QString>("details");
    QTest::newRow("BF16 shards, template in tokenizer_config.json") << false << u"BF16, 6-bit at load"_s;
    QTest::newRow("MLX quantised, chat_template.jinja") << true << u"8-bit / 6-bit / 4-bit / BF16, 6-bit at load"_s;
}

void tst_localmodelimport::importsAndAnswersFromAFreshHome()
{
    QFETCH(bool, quantised);
    QFETCH(QString, details);
    App app;
    const QString source = app.folder.filePath(u"MiniCPM4-Tiny"_s);
    writePublishedFolder(source, quantised);
    awaitTask(app.models.refreshModels());
    QVERIFY(!app.settings.localReady());

    // The page's menu item on the catalogue's row, then the folder the chooser gave back.
    app.settings.beginImport(LocalAIModelCatalog::miniCPM5().id);
    app.settings.importChosen(QUrl::fromLocalFile(source));
    const QString id = u"local-minicpm4-tiny"_s;
    LOOP_TRY_VERIFY(app.models.isImportedModel(id) || !app.models.errorMessage().value_or(QString()).isEmpty());
    LOOP_TRY_VERIFY(app.importEnded(id));
    QVERIFY2(!app.models.errorMessage(), qPrintable(app.models.errorMessage().value_or(QString())));

    // A row of its own: named from its folder, with what it is and its size, in use.
    const QVariantMap row = app.row(id);
    QCOMPARE(row.value(u"title"_s).toString(), u"MiniCPM4-Tiny"_s);
    QVERIFY2(row.value(u"details"_s).toString().contains(details), qPrintable(row.value(u"details"_s).toString()));
    QVERIFY2(row.value(u"details"_s).toString().startsWith(u"79K · "_s), qPrintable(row.value(u"details"_s).toString()));
    QCOMPARE(row.value(u"line"_s).toString(), u"inUse"_s);
    QVERIFY(row.value(u"showsDelete"_s).toBool());
    QVERIFY(app.settings.localReady());

    // Only the files the runtime reads were copied, each pinned by the digest taken at import.
    const InstalledAIModel installed = app.models.installedModels().value(id);
    QStringList expected{u"config.json"_s};
    expected += quantised ? QStringList{u"model.safetensors"_s}
                          : QStringList{u"model.safetensors.index.json"_s, u"model-00001-of-00002.safetensors"_s,
                                        u"model-00002-of-00002.safetensors"_s};
    expected += u"tokenizer.json"_s;
    if (quantised)
        expected += u"chat_template.jinja"_s;
    expected += {u"tokenizer_config.json"_s, u"generation_config.json"_s};
    QStringList copied;
    for (const LocalAIModelFile &file : installed.manifest.files) {
        copied.append(file.path);
        QVERIFY(!LocalAIModelManifest::isUnsetDigest(file.sha256));
        QVERIFY(!file.downloadURL);
    }
    QCOMPARE(copied, expected);
    QCOMPARE(installed.directory, app.root() + u"/Models/"_s + id);
    QCOMPARE(installed.manifest.minimumMemoryGB, qint64(1));

    // A chat turn, answered by the local runtime on the imported model.
    auto answer = aiWait(app.intelligence->answerWithReasoning(u"What is osmosis?"_s, {}, {}, {}));
    QVERIFY2(answer, qPrintable(answer ? QString() : answer.error().description()));
    QVERIFY(!answer->text.trimmed().isEmpty());
    QCOMPARE(app.runtime.loadedModel(), std::optional(installed));
    QVERIFY(app.runtime.diagnostics());
    QCOMPARE(app.runtime.diagnostics()->modelID, id);

    // A later home finds it again: the list is rebuilt from the disk.
    {
        LocalAIModelManager again(app.storage, app.clock, nullptr, LocalAIModelManager::standardOptions(nullptr));
        awaitTask(again.refreshModels());
        QVERIFY(again.isImportedModel(id));
        QCOMPARE(again.installedModels().value(id), installed);
    }

    // Unloaded as the delete asks, then deleted like the catalogue's: the row and the folder go.
    app.settings.requestDelete(id);
    QVERIFY(app.settings.hasConfirmation());
    app.settings.confirm();
    LOOP_TRY_VERIFY(app.row(id).isEmpty() && !app.models.isRemoving());
    QCOMPARE(app.runtime.state().phase, AIRuntimeState::Phase::unloaded);
    QVERIFY(!QDir(app.root() + u"/Models/"_s + id).exists());
    QVERIFY(!app.settings.localReady());
    // The student's own folder is untouched.
    QVERIFY(QFile::exists(source + u"/config.json"_s));
}

void tst_localmodelimport::refusesWhatItCannotRun_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("another architecture") << "architecture" << "unsupported model architecture \"Qwen3ForCausalLM\"";
    QTest::newRow("a config field") << "rope" << "unsupported rope scaling \"yarn\"";
    QTest::newRow("a missing tokenizer") << "tokenizer" << "the folder has no tokenizer.json";
    QTest::newRow("a shard the index names") << "shard" << "model-00002-of-00002.safetensors";
}

// Refused before a byte is copied, naming the first thing the runtime does not support; no row is left.
void tst_localmodelimport::refusesWhatItCannotRun()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    App app;
    const QString source = app.folder.filePath(u"Other-Model"_s);
    writePublishedFolder(source, false);
    const std::string path = source.toStdString();
    QFile config(source + u"/config.json"_s);
    QVERIFY(config.open(QIODevice::ReadOnly));
    QByteArray text = config.readAll();
    config.close();
    if (fault == u"architecture")
        text.replace("MiniCPMForCausalLM", "Qwen3ForCausalLM");
    else if (fault == u"rope")
        text.replace("\"rope_type\": \"longrope\"", "\"rope_type\": \"yarn\"");
    else if (fault == u"tokenizer")
        std::filesystem::remove(path + "/tokenizer.json");
    else if (fault == u"shard")
        std::filesystem::remove(path + "/model-00002-of-00002.safetensors");
    writeText(path + "/config.json", text.toStdString());
    awaitTask(app.models.refreshModels());
    app.settings.beginImport(LocalAIModelCatalog::miniCPM5().id);
    app.settings.importChosen(QUrl::fromLocalFile(source));
    LOOP_TRY_VERIFY(app.models.errorMessage().has_value());
    QVERIFY2(app.models.errorMessage()->contains(message), qPrintable(*app.models.errorMessage()));
    QCOMPARE(app.settings.errorMessage(), *app.models.errorMessage());
    QCOMPARE(app.models.models().size(), LocalAIModelCatalog::models().size());
    QCOMPARE(app.storage->installedIDs().valueOr({}), QStringList());
}

TINDREL_TEST_MAIN(tst_localmodelimport)
#include "tst_localmodelimport.moc"
