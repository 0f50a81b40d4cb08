#include <QtWidgets/QFileDialog>

#include "Components/TindrelFileDialog.h"
#include "Components/TindrelSymbols.h"
#include "Intelligence/Core/AIExternalBackend.h"
#include "Intelligence/Models/AIModelDownloadClient.h"
#include "Intelligence/Models/LocalAIModelHolder.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Intelligence/Priority/AIPriorityMode.h"
#include "Intelligence/Priority/AISmartPriorityState.h"
#include "Intelligence/Settings/IntelligenceSettingsServices.h"

#include "../../Tasks/TaskDetailFixture.h"
#include "FakeAIBackends.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "EventLoopWait.h"
#include "TestMain.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QTranslator>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

struct NoRuntime : LocalAIModelHolder
{
    QCoro::Task<> unload() override { co_return; }
};

LocalAIModelManifest catalogueModel(const QString &version, qint64 size, const QString &digest = QString(64, u'a'))
{
    LocalAIModelManifest m;
    m.id = u"tindrel-mini"_s;
    m.displayName = u"Tindrel Mini (MiniCPM5 v%1)"_s.arg(version.section(u'.', 0, 0));
    m.version = version;
    m.parameterCount = u"4B"_s;
    m.quantization = u"6-bit"_s;
    m.files = {{u"model.safetensors"_s, QUrl(u"https://models.example/model.safetensors"_s), size, digest, std::nullopt}};
    return m;
}

// Repeater rows have no object parent, so the search walks the item tree.
QQuickItem *search(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = search(child, name))
            return found;
    return nullptr;
}

QQuickItem *find(QQuickItem *root, const QString &name)
{
    QQuickItem *found = search(root, name);
    if (!found)
        qFatal("no item named %s", qPrintable(name));
    return found;
}

// Every symbol the page can draw, shown or not, by a name the app ships: an unknown name would
// quietly draw the question mark instead.
QStringList unknownSymbols(QQuickItem *item)
{
    QStringList unknown;
    if (item->inherits("SymbolImage") && !TindrelSymbols::contains(item->property("name").toString()))
        unknown.append(item->property("name").toString());
    // A button's icon is a gadget of the controls' private types: read through its meta-object.
    if (const QVariant icon = item->property("icon"); icon.isValid() && icon.metaType().metaObject()) {
        const QMetaObject *type = icon.metaType().metaObject();
        const QUrl source = type->property(type->indexOfProperty("source")).readOnGadget(icon.constData()).toUrl();
        if (source == TindrelSymbols::url(QString()))
            unknown.append(item->objectName() + u" icon"_s);
    }
    for (QQuickItem *child : item->childItems())
        unknown += unknownSymbols(child);
    return unknown;
}

} // namespace

/** The AI settings page, the profile editor and the priority control, drawn and looked at. */
class tst_intelligencesettingsviews : public QObject
{
    Q_OBJECT

    QDir m_renders;
    std::unique_ptr<QTranslator> m_translator;

    struct Page
    {
        explicit Page(QString digest = QString(64, u'a')) : digest(std::move(digest)) {}
        QString digest;
        AITestBackends ai;
        std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Date(800000000.0));
        std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(ai.folder.filePath(u"page.ini"_s));
        NoRuntime runtime;
        std::shared_ptr<LocalAIStorage> storage = std::make_shared<LocalAIStorage>(
            ai.folder.filePath(u"AI"_s),
            AIModelDownloadClient::live([] { return ResolvedDownloadProxy{QNetworkProxy(QNetworkProxy::NoProxy), u"direct"_s}; }),
            clock);
        LocalAIModelManager models{storage, clock, &runtime,
                                   LocalAIModelManager::Options{{catalogueModel(u"6.0-6bit"_s, 3'400'000'000, digest)},
                                                                {catalogueModel(u"5.0-6bit"_s, 3'100'000'000, digest)},
                                                                defaults, {}, {}}};
        AIPriorityModeSetting mode{defaults};
        IntelligenceSettingsServices services{{&models, ai.store.get(), &ai.keychain, &ai.client, &ai.engine, defaults, &mode}};
    };

    void translate(const QString &locale)
    {
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator.get());
            m_translator.reset();
        }
        // As in the app, the catalogue and the texts picked in code follow one preferred language.
        TindrelLocalization::setUiLanguagesOverride(QStringList{locale == u"en" ? u"en-US"_s : locale});
        if (locale == u"en")
            return;
        m_translator = std::make_unique<QTranslator>();
        QVERIFY(m_translator->load(u":/i18n/tindrel_%1.qm"_s.arg(locale)));
        QCoreApplication::installTranslator(m_translator.get());
    }

    void save(QQuickWindow &view)
    {
        QVERIFY(view.grabWindow().save(
            m_renders.filePath(u"%1-%2.png"_s.arg(QString::fromLatin1(QTest::currentTestFunction()), QString::fromLatin1(QTest::currentDataTag())))));
    }

    /** `view` over the window background, with `services` handed to the engine as the app does. */
    static QmlSceneWindow scene(const QString &view, QSize size, bool dark, IntelligenceSettingsServices &services,
                                             QQuickItem **root, const QVariantMap &objects = {})
    {
        return QmlScene{u"import Tindrel.Components\nimport Tindrel.Intelligence.Settings"_s,
                        u"Rectangle { anchors.fill: parent; color: TindrelStyle.windowBackground }\n"_s + view,
                        size, dark, u"Item"_s, objects,
                        [&services](QQmlEngine &engine) { TindrelQml::provide(engine, &services); }}
            .show(root);
    }

    static void rows()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("dark");
        for (const char *locale : {"en", "zh_CN"})
            for (bool dark : {false, true})
                QTest::addRow("%s-%s", locale, dark ? "dark" : "light") << QString::fromLatin1(locale) << dark;
    }

private slots:
    void initTestCase()
    {
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        m_renders = QDir(QStringLiteral(TINDREL_RENDER_DIR));
        // The priority control's refused save is forced on purpose.
        QmlWarnings::install({u"could not save changes"_s});
    }
    void cleanupTestCase() { QmlWarnings::uninstall(); }
    void cleanup()
    {
        translate(u"en"_s);
        const QStringList seen = QmlWarnings::take();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }

    void settingsPage_data() { rows(); }
    void settingsPage()
    {
        QFETCH(QString, locale);
        QFETCH(bool, dark);
        translate(locale);
        Page page;
        const AIExternalAPIProfile profile = page.ai.useRemote(u"https://api.deepseek.example/v1"_s, u"sk-1"_s,
                                                               AIExternalAPIPreset::deepSeek, u"deepseek-flash"_s);
        QQuickItem *root = nullptr;
        auto view = scene(u"IntelligenceSettingsView { objectName: \"page\"; anchors.fill: parent; showsPriorityMode: true }"_s,
                          QSize(660, 1500), dark, page.services, &root);
        QVERIFY(view);
        QVERIFY(find(root, u"prioritySection"_s)->isVisible());
        QVERIFY(!find(root, u"noProfilesText"_s)->isVisible()); // a profile is stored
        QVERIFY(find(root, u"profile-"_s + profile.name)->isVisible());
        // Nothing installed: the catalogue model offers its download and the two versions.
        QQuickItem *install = find(root, u"installButton"_s);
        QVERIFY(install && install->isVisible());
        QCOMPARE(install->property("text").toString(), locale == u"en" ? u"Download"_s : u"下载"_s);
        QVERIFY(find(root, u"version-5.0-6bit"_s));
        const QStringList unknown = unknownSymbols(root);
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u", "_s)));
        LOOP_TRY_VERIFY(find(root, u"routeRow"_s)->isVisible()); // the route decision arrived off the main thread
        LOOP_TRY_VERIFY(!page.models.isCheckingUpdates()); // the page's last step is over before its services go
        // The privacy row names where the requests go: the active remote service, or this computer.
        QCOMPARE(find(root, u"processingPlace"_s)->property("text").toString(),
                 (locale == u"en" ? u"Sent to %1"_s : u"发送至 %1"_s).arg(u"Loopback (api.deepseek.example)"_s));
        save(*view);
        page.ai.store->select(AIActiveBackend::localMLX());
        QCOMPARE(find(root, u"processingPlace"_s)->property("text").toString(), locale == u"en" ? u"On This Computer"_s : u"仅在此电脑上"_s);
    }

    // A fresh home on a build without the catalogue's digests, the local engine chosen (the
    // default) and no system model: nothing claims to be active or offers what cannot work.
    void freshHomeWithoutDigests_data() { rows(); }
    void freshHomeWithoutDigests()
    {
        QFETCH(QString, locale);
        QFETCH(bool, dark);
        translate(locale);
        Page page(QString(64, u'0'));
        page.ai.onDeviceModel.state = AppleFoundationAvailability::deviceNotEligible;
        page.ai.store->refreshAppleAvailability();
        QQuickItem *root = nullptr;
        auto view = scene(u"IntelligenceSettingsView { objectName: \"page\"; anchors.fill: parent }"_s,
                          QSize(660, 900), dark, page.services, &root);
        QVERIFY(view);
        auto *model = find(root, u"page"_s)->property("page").value<QObject *>();
        LOOP_TRY_VERIFY(!page.models.isRefreshing() && !page.models.isCheckingUpdates());
        // The local engine is the stored choice, but with nothing installed it is not active.
        QCOMPARE(page.ai.store->activeBackend().kind, AIActiveBackend::Kind::localMLX);
        QVERIFY(!find(root, u"localActiveMark"_s)->isVisible());
        QVERIFY(find(root, u"localStatus"_s)->isVisible());
        QVERIFY(!find(root, u"useLocal"_s)->isVisible());
        // The system model the system does not have cannot be chosen, not even by its handler.
        QQuickItem *useApple = find(root, u"useApple"_s);
        QVERIFY(!useApple->isVisible());
        QCOMPARE(find(root, u"onDeviceStatus"_s)->property("text").toString(),
                 locale == u"en" ? u"The on-device model is not available on this device. Availability depends on hardware, "
                                   "system version and region."_s
                                 : u"此设备上没有可用的端侧模型。可用性取决于硬件、系统版本和地区。"_s);
        QMetaObject::invokeMethod(useApple, "clicked");
        QCOMPARE(page.ai.store->activeBackend().kind, AIActiveBackend::Kind::localMLX);
        QVERIFY(!model->property("appleActive").toBool());
        // No download is offered without digests; the row says so and keeps the menu's import.
        QQuickItem *install = find(root, u"installButton"_s);
        QVERIFY(!install->isEnabled() && install->opacity() == 0);
        QVERIFY(find(root, u"unavailableNote"_s)->isVisible());
        QVERIFY(find(root, u"unavailableNote"_s)->property("text").toString().contains(locale == u"en" ? u"cannot download"_s : u"无法下载"_s));
        QVERIFY(find(root, u"moreOptions"_s)->isEnabled());
        QMetaObject::invokeMethod(install, "clicked");
        QVERIFY(!page.models.isRunning(u"tindrel-mini"_s));
        // Cancel keeps its slot while hidden, so the actions stand where they will stand.
        QQuickItem *cancel = find(root, u"cancelButton"_s);
        QVERIFY(cancel->isVisible() && !cancel->isEnabled() && cancel->opacity() == 0);
        // Import Folder… opens the app's own chooser for a folder, in the home folder, over this window.
        auto *picker = find(root, u"page"_s)->findChild<TindrelFileDialog *>(u"folderPicker"_s);
        QVERIFY(picker);
        QCOMPARE(picker->fileMode(), TindrelFileDialog::OpenFolder);
        QCOMPARE(picker->currentFolder(), QUrl::fromLocalFile(QDir::homePath()));
        QCOMPARE(picker->parentWindow(), static_cast<QWindow *>(view.get()));
        save(*view);
    }

    // A folder the student imported as a model of its own: its own row below the catalogue's, named
    // after the folder, with its size and storage, in use and deletable; the catalogue's row still offers its import.
    void importedModelRow_data() { rows(); }
    void importedModelRow()
    {
        QFETCH(QString, locale);
        QFETCH(bool, dark);
        translate(locale);
        Page page;
        const QString folder = page.ai.folder.filePath(u"AI/Models/local-minicpm4-tiny"_s);
        QVERIFY(QDir().mkpath(folder));
        const QByteArray weights(4096, 'w');
        QFile file(folder + u"/model.safetensors"_s);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(weights) == weights.size());
        file.close();
        LocalAIModelFolder found{u"MiniCPM4-Tiny"_s, u"MiniCPM"_s, 79'168, u"BF16"_s, true, 1'000'000, {u"model.safetensors"_s}};
        LocalAIModelManifest manifest = LocalAIModelManager::manifestForFolder(folder, found, u"local-minicpm4-tiny"_s);
        manifest.displayName = u"MiniCPM4-Tiny"_s;
        manifest.files.first().sha256 = QString::fromLatin1(QCryptographicHash::hash(weights, QCryptographicHash::Sha256).toHex());
        QFile stored(folder + u"/manifest.json"_s);
        QVERIFY(stored.open(QIODevice::WriteOnly) && stored.write(manifest.encoded()) > 0);
        stored.close();
        QQuickItem *root = nullptr;
        auto view = scene(u"IntelligenceSettingsView { objectName: \"page\"; anchors.fill: parent }"_s,
                          QSize(660, 900), dark, page.services, &root);
        QVERIFY(view);
        LOOP_TRY_VERIFY(page.models.isImportedModel(u"local-minicpm4-tiny"_s) && !page.models.isRefreshing());
        LOOP_TRY_VERIFY(search(root, u"model-local-minicpm4-tiny"_s));
        QQuickItem *row = find(root, u"model-local-minicpm4-tiny"_s);
        QVERIFY(row->isVisible());
        QVERIFY(search(row, u"deleteButton"_s)->isVisible());
        QVERIFY(!search(row, u"installButton"_s)->isVisible() || search(row, u"installButton"_s)->opacity() == 0);
        const QVariantMap shown = find(root, u"page"_s)->property("page").value<QObject *>()->property("models").toList().last().toMap();
        QCOMPARE(shown.value(u"title"_s).toString(), u"MiniCPM4-Tiny"_s);
        QCOMPARE(shown.value(u"details"_s).toString(), u"79K · BF16, 6-bit at load · %1"_s.arg(QLocale().formattedDataSize(4096, 1, QLocale::DataSizeSIFormat)));
        QCOMPARE(shown.value(u"line"_s).toString(), u"inUse"_s);
        save(*view);
    }

    // A row's connection test: the row shows a spinner while the server keeps it waiting, then
    // the failure line.
    void profileRowTest_data() { rows(); }
    void profileRowTest()
    {
        QFETCH(QString, locale);
        QFETCH(bool, dark);
        translate(locale);
        Page page;
        QTcpServer silent; // accepts and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> held;
        connect(&silent, &QTcpServer::newConnection, this, [&] { held.append(silent.nextPendingConnection()); });
        const AIExternalAPIProfile profile = page.ai.useRemote(u"http://127.0.0.1:%1/v1"_s.arg(silent.serverPort()), u"sk-1"_s);
        QQuickItem *root = nullptr;
        auto view = scene(u"IntelligenceSettingsView { objectName: \"page\"; anchors.fill: parent }"_s,
                          QSize(660, 520), dark, page.services, &root);
        QVERIFY(view);
        // The page's rows are made again whenever the profiles change: each look finds them anew.
        const QString row = u"profile-"_s + profile.name;
        const auto inRow = [&](const QString &name) { return search(find(root, row), name); };
        QVERIFY(inRow(u"testProfile"_s)->isEnabled());
        QVERIFY(!inRow(u"testProgress"_s)->isVisible());
        QMetaObject::invokeMethod(inRow(u"testProfile"_s), "clicked");
        LOOP_TRY_VERIFY(!held.isEmpty());
        QVERIFY(!inRow(u"testProfile"_s)->isEnabled());
        QVERIFY(inRow(u"testProgress"_s)->isVisible());
        save(*view);
        // The network layer sends a request once more on a closed connection: nothing listens now.
        silent.close();
        qDeleteAll(held);
        held.clear();
        LOOP_TRY_VERIFY(inRow(u"testProfile"_s)->isEnabled());
        QVERIFY(!inRow(u"testProgress"_s)->isVisible());
        auto *model = find(root, u"page"_s)->property("page").value<QObject *>();
        const QVariantMap entry = model->property("profiles").toList().constFirst().toMap();
        QVERIFY2(entry.value(u"result"_s).toString().startsWith(u"\u2717 "_s), qPrintable(entry.value(u"result"_s).toString()));
        QVERIFY(!entry.value(u"resultOK"_s).toBool());
    }

    void profileEditor_data() { rows(); }
    void profileEditor()
    {
        QFETCH(QString, locale);
        QFETCH(bool, dark);
        translate(locale);
        Page page;
        QQuickItem *root = nullptr;
        auto view = scene(u"ExternalAPIProfileEditorSheet { objectName: \"editor\"; anchors.fill: parent }"_s,
                          QSize(560, 620), dark, page.services, &root);
        QVERIFY(view);
        QQuickItem *saveButton = find(root, u"saveButton"_s);
        QVERIFY(!saveButton->isEnabled()); // DeepSeek needs a key
        QObject *editor = find(root, u"editor"_s)->property("editor").value<QObject *>();
        editor->setProperty("baseURL", u"http://models.example/v1"_s);
        editor->setProperty("apiKey", u"sk-secret"_s);
        // A key would go out in the clear: Save and Test stay off, and the note says why.
        QVERIFY(!saveButton->isEnabled());
        QVERIFY(!find(root, u"testButton"_s)->isEnabled());
        LOOP_TRY_VERIFY(find(root, u"blockedNote"_s)->isVisible());
        save(*view);
        editor->setProperty("baseURL", u"https://models.example/v1"_s);
        QVERIFY(saveButton->isEnabled());
        QVERIFY(!find(root, u"blockedNote"_s)->isVisible());
    }

    // In the settings window (600 × 520, so a 560 × 480 sheet) no label is cut and the connection
    // test's result shows without scrolling.
    void profileEditorInTheSettingsWindow_data() { rows(); }
    void profileEditorInTheSettingsWindow()
    {
        QFETCH(QString, locale);
        QFETCH(bool, dark);
        translate(locale);
        Page page;
        QQuickItem *root = nullptr;
        auto view = scene(u"ExternalAPIProfileEditorSheet { objectName: \"editor\"; anchors.fill: parent }"_s,
                          QSize(560, 480), dark, page.services, &root);
        QVERIFY(view);
        QObject *editor = find(root, u"editor"_s)->property("editor").value<QObject *>();
        const int ollama = int(AIExternalAPIPresets::allCases().indexOf(AIExternalAPIPreset::ollama));
        editor->setProperty("presetIndex", ollama);
        QTcpServer closed; // a port nothing listens on once closed
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        editor->setProperty("baseURL", u"http://127.0.0.1:%1/v1"_s.arg(port));
        QCoreApplication::processEvents();
        int labels = 0;
        for (QQuickItem *item : root->findChildren<QQuickItem *>()) {
            if (!item->inherits("QQuickText") || !item->isVisible() || item->property("text").toString().isEmpty())
                continue;
            QVERIFY2(!item->property("truncated").toBool(), qPrintable(item->property("text").toString()));
            ++labels;
        }
        QVERIFY(labels > 8);
        QMetaObject::invokeMethod(find(root, u"testButton"_s), "clicked");
        LOOP_TRY_VERIFY(find(root, u"testStatus"_s)->isVisible());
        QQuickItem *status = find(root, u"testStatus"_s);
        const QRectF shown = status->mapRectToScene(QRectF(0, 0, status->width(), status->height()));
        QVERIFY2(QRectF(0, 0, 560, 480).contains(shown), qPrintable(u"%1,%2 %3×%4"_s.arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        QVERIFY(!status->property("text").toString().isEmpty());
        save(*view);
    }

    // Save on a service whose connection test just failed asks before making it the assistant's
    // model: keeping on editing stores nothing, and each answer stores it, switching or not.
    void aFailedTestAsksBeforeSwitching_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("switches");
        QTest::newRow("en-light, saved only") << u"en"_s << false << false;
        QTest::newRow("en-dark, saved and used") << u"en"_s << true << true;
        QTest::newRow("zh_CN-light, saved and used") << u"zh_CN"_s << false << true;
        QTest::newRow("zh_CN-dark, saved only") << u"zh_CN"_s << true << false;
    }
    void aFailedTestAsksBeforeSwitching()
    {
        QFETCH(QString, locale);
        QFETCH(bool, dark);
        QFETCH(bool, switches);
        translate(locale);
        Page page;
        const AIActiveBackend before = page.ai.store->activeBackend();
        QQuickItem *root = nullptr;
        auto view = scene(u"ExternalAPIProfileEditorSheet { objectName: \"editor\"; anchors.fill: parent }"_s,
                          QSize(560, 480), dark, page.services, &root);
        QVERIFY(view);
        QObject *editor = find(root, u"editor"_s)->property("editor").value<QObject *>();
        editor->setProperty("presetIndex", int(AIExternalAPIPresets::allCases().indexOf(AIExternalAPIPreset::ollama)));
        QTcpServer closed; // a port nothing listens on once closed
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        editor->setProperty("baseURL", u"http://127.0.0.1:%1/v1"_s.arg(port));
        QVERIFY(editor->property("activateOnSave").toBool());
        QMetaObject::invokeMethod(find(root, u"testButton"_s), "clicked");
        LOOP_TRY_VERIFY(find(root, u"testStatus"_s)->isVisible() && !editor->property("testing").toBool());
        QVERIFY(!editor->property("testSucceeded").toBool());

        QMetaObject::invokeMethod(find(root, u"saveButton"_s), "clicked");
        LOOP_TRY_VERIFY(find(root, u"activationQuestion"_s)->isVisible());
        QVERIFY(!find(root, u"saveButton"_s)->isVisible());
        const QString question = find(root, u"activationQuestion"_s)->property("message").toString();
        QVERIFY2(question.contains(u"Ollama"_s), qPrintable(question));
        save(*view);
        QVERIFY(page.ai.store->profiles().isEmpty());

        QMetaObject::invokeMethod(find(root, u"keepEditingButton"_s), "clicked");
        LOOP_TRY_VERIFY(find(root, u"saveButton"_s)->isVisible());
        QVERIFY(page.ai.store->profiles().isEmpty());

        QSignalSpy saved(editor, SIGNAL(saved()));
        QMetaObject::invokeMethod(find(root, u"saveButton"_s), "clicked");
        LOOP_TRY_VERIFY(find(root, u"activationQuestion"_s)->isVisible());
        QMetaObject::invokeMethod(find(root, switches ? u"saveAndUseButton"_s : u"saveOnlyButton"_s), "clicked");
        QVERIFY(!saved.isEmpty() || saved.wait());
        QCOMPARE(page.ai.store->profiles().size(), 1);
        const AIExternalAPIProfile stored = page.ai.store->profiles().first();
        QCOMPARE(page.ai.store->activeBackend(), switches ? AIActiveBackend::externalAPI(stored.id) : before);
    }

    void priorityControl_data() { rows(); }
    void priorityControl()
    {
        QFETCH(QString, locale);
        QFETCH(bool, dark);
        translate(locale);
        TaskDetailFixture task;
        AISmartPriorityState state(task.folder.filePath(u"AI/State"_s), &task.persistence);
        AIPriorityModeSetting mode(task.defaults);
        IntelligenceSettingsServices services({nullptr, nullptr, nullptr, nullptr, nullptr, task.defaults, &mode, &state});
        QQuickItem *root = nullptr;
        auto view = scene(u"IntelligencePriorityControl { objectName: \"control\"; x: 16; width: parent.width - 32; "
                          "taskID: \"%1\"; services: taskServices; showsAssessment: true }"_s.arg(task.taskID()),
                          QSize(520, 320), dark, services, &root, {{u"taskServices"_s, QVariant::fromValue(&task.services)}});
        QVERIFY(view);
        QVERIFY(find(root, u"assessmentGroup"_s)->isVisible());
        QVERIFY(find(root, u"assessmentDetails"_s)->isVisible());
        // The row's label is the text as written: "&" is no shortcut mark here.
        QQuickItem *toggleText = find(root, u"assessmentToggleText"_s);
        QVERIFY(toggleText->inherits("QQuickText"));
        QCOMPARE(toggleText->property("textFormat").toInt(), 0); // Text.PlainText
        if (locale == u"en")
            QCOMPARE(toggleText->property("text").toString(), u"▾ AI & Local Assessment"_s);
        // A pick the store refuses: the message shows, the picker stays on the old priority.
        task.refuseTaskWrites();
        QObject *model = find(root, u"control"_s)->property("model").value<QObject *>();
        QMetaObject::invokeMethod(model, "setManualPriority", Q_ARG(int, 2));
        LOOP_TRY_VERIFY(find(root, u"priorityMessage"_s)->isVisible());
        // An error's symbol is the red filled circle, a warning's the triangle.
        QCOMPARE(search(find(root, u"priorityMessage"_s), u"feedbackSymbol"_s)->property("name").toString(), u"exclamationmark.circle.fill"_s);
        QVERIFY(unknownSymbols(root).isEmpty());
        QCOMPARE(find(root, u"priorityPicker"_s)->property("currentIndex").toInt(), 1);
        save(*view);
    }
};

TINDREL_TEST_MAIN(tst_intelligencesettingsviews)
#include "tst_intelligencesettingsviews.moc"
