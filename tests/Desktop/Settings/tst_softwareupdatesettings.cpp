#include "QmlWarnings.h"
#include "QmlScene.h"
#include "TestMain.h"

#include "Desktop/Settings/MacSoftwareUpdateSettingsState.h"
#include "Desktop/Update/MacSoftwareUpdater.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtCore/QTranslator>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>
#include <QtTest/QSignalSpy>

Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

using namespace Qt::StringLiterals;


class tst_softwareupdatesettings : public QObject
{
    Q_OBJECT

    struct Tab
    {
        QTemporaryDir folder;
        std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(folder.filePath(u"defaults.ini"_s));
        std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Date(800'000'000));
        MacSoftwareUpdater updater{{UpdateEndpoints{}, u"2.3.0"_s, folder.path(), defaults, clock, {}}};
        MacSoftwareUpdateSettingsState state;
        Tab() { state.setUpdater(&updater); }
        // Route detections read the defaults file on worker threads; they end before the folder goes.
        ~Tab() { QThreadPool::globalInstance()->waitForDone(); }
    };

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(u"2.3.0"_s);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en-US"_s});
        // Nothing around the test may answer the local proxy probe.
        qputenv("https_proxy", "");
        qputenv("HTTPS_PROXY", "");
        qputenv("http_proxy", "");
        qputenv("HTTP_PROXY", "");
        qputenv("all_proxy", "");
        qputenv("ALL_PROXY", "");
    }

    void freshSettings()
    {
        Tab tab;
        QCOMPARE(tab.state.versionText(), u"2.3.0"_s);
        qApp->setProperty("tindrelBuildNumber", u"418"_s);
        QCOMPARE(tab.state.versionText(), u"2.3.0 (418)"_s);
        qApp->setProperty("tindrelBuildNumber", QVariant());
        QVERIFY(tab.state.parallelDownloads());
        QCOMPARE(tab.state.connections(), 64);
        QCOMPARE(tab.state.proxyModeIndex(), 0);
        QVERIFY(!tab.state.showsCustomProxy());
        QVERIFY(!tab.state.showsParallelWarning());
        QVERIFY(!tab.state.hasLastChecked());
        QVERIFY(!tab.state.canCheckForUpdates()); // this build carries no signing key
        QVERIFY(!tab.state.hasUpdateChannel());
        UpdateEndpoints channel;
        channel.feedUrl = QUrl(u"https://127.0.0.1/feed.xml"_s);
        channel.publicKey = QByteArray(32, '\x01');
        MacSoftwareUpdater withChannel({channel, u"2.3.0"_s, tab.folder.path(), tab.defaults, tab.clock, {}});
        QVERIFY(withChannel.hasUpdateChannel());
        // The automatic switches change what a channel would do: without one they cannot be flipped.
        QVERIFY(!tab.state.canChangeAutomaticChecks());
        QVERIFY(!tab.state.canChangeAutomaticDownloads());
        MacSoftwareUpdateSettingsState withChannelTab;
        withChannelTab.setUpdater(&withChannel);
        withChannel.setAutomaticChecks(true);
        QVERIFY(withChannelTab.canChangeAutomaticChecks());
        QVERIFY(withChannelTab.canChangeAutomaticDownloads());
        withChannel.setAutomaticChecks(false);
        QVERIFY(withChannelTab.canChangeAutomaticChecks());
        QVERIFY(!withChannelTab.canChangeAutomaticDownloads());
        QCOMPARE(tab.state.detectedRouteText(), u"Detecting…"_s);
        QSignalSpy detected(&tab.state, &MacSoftwareUpdateSettingsState::routeDetected);
        QVERIFY(detected.wait(5000));
    }

    void storedFormsAndRefusedAddresses_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("route");
        QTest::newRow("direct") << 1 << QString() << true << u"Direct"_s;
        QTest::newRow("custom host and port") << 2 << u"127.0.0.1:7890"_s << true << u"http://127.0.0.1:7890"_s;
        QTest::newRow("custom as typed, spaces kept") << 2 << u" socks5://proxy.lan "_s << true << u"socks5://proxy.lan:1080"_s;
        QTest::newRow("custom unreadable") << 2 << u"http://proxy.lan:0"_s << true << u"system"_s;
        QTest::newRow("custom with a user") << 2 << u"http://me@proxy.lan:8080"_s << false << u"system"_s;
        QTest::newRow("custom with a password") << 2 << u"http://me:secret@proxy.lan:8080"_s << false << u"system"_s;
    }
    void storedFormsAndRefusedAddresses()
    {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(QString, route);
        Tab tab;
        QSignalSpy detected(&tab.state, &MacSoftwareUpdateSettingsState::routeDetected);
        QVERIFY(detected.wait(5000));
        tab.state.setProxyModeIndex(mode);
        QCOMPARE(tab.defaults->text(u"tindrel.modelDownloads.proxyMode"_s).valueOr({}),
                 MacSoftwareUpdateSettingsState::proxyModes[mode]);
        if (!typed.isNull()) {
            QCOMPARE(tab.state.setCustomProxyURL(typed), stored);
            QCOMPARE(tab.defaults->text(u"tindrel.modelDownloads.customProxyURL"_s).valueOr({}), stored ? typed : QString());
            QCOMPARE(tab.state.customProxyError().isEmpty(), stored);
        }
        QTRY_COMPARE(tab.state.detectedRouteText(), route);
        QVERIFY(!tab.state.detectedRouteText().contains(u"secret"_s));
        // Leaving the custom mode keeps the address for coming back.
        tab.state.setProxyModeIndex(0);
        QVERIFY(!tab.state.showsCustomProxy());
        tab.state.setProxyModeIndex(2);
        QVERIFY(tab.state.showsCustomProxy());
        QCOMPARE(tab.state.customProxyURL(), stored && !typed.isNull() ? typed : QString());
    }

    void connectionsAndSwitches()
    {
        Tab tab;
        tab.state.setConnections(0);
        QCOMPARE(tab.state.connections(), 1);
        tab.state.setConnections(65);
        QCOMPARE(tab.state.connections(), 64);
        tab.state.setConnections(12);
        tab.state.setParallelDownloads(false);
        QVERIFY(tab.state.showsParallelWarning());
        QCOMPARE(tab.state.connections(), 12); // kept while parallel downloads are off
        tab.state.setAutomaticDownloads(true); // disabled while automatic checks are off
        QVERIFY(!tab.state.automaticallyDownloads());
        tab.state.setAutomaticChecks(true);
        tab.state.setAutomaticDownloads(true);
        QVERIFY(tab.state.automaticallyDownloads());
        tab.state.setAutomaticChecks(false);
        QVERIFY(tab.state.automaticallyDownloads()); // keeps its value
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        for (const QString &language : {u"en"_s, u"zh"_s}) {
            QTest::newRow(qPrintable(language + u"-light"_s)) << false << language;
            QTest::newRow(qPrintable(language + u"-dark"_s)) << true << language;
        }
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        const bool chinese = language == u"zh"_s;
        TindrelLocalization::setUiLanguagesOverride(QStringList{chinese ? u"zh-CN"_s : u"en-US"_s});
        QLocale::setDefault(chinese ? QLocale(QLocale::Chinese, QLocale::China) : QLocale(QLocale::English, QLocale::UnitedStates));
        QTranslator translator;
        if (chinese) {
            QVERIFY(translator.load(QStringLiteral(TINDREL_ZH_CATALOGUE)));
            QCoreApplication::installTranslator(&translator);
        }
        Tab tab;
        tab.updater.setAutomaticChecks(true);
        tab.defaults->setNumber(u"tindrel.updates.lastCheckTime"_s, 800'000'000);
        tab.defaults->setText(u"tindrel.modelDownloads.proxyMode"_s, u"custom"_s);
        tab.defaults->setText(u"tindrel.modelDownloads.customProxyURL"_s, u"127.0.0.1:7890"_s);
        tab.defaults->setBoolean(u"tindrel.modelDownloads.parallel"_s, false);
        MacSoftwareUpdater updater({UpdateEndpoints{}, u"2.3.0"_s, tab.folder.path(), tab.defaults, tab.clock, {}});

        QmlWarnings::install();
        QmlWarnings::messages().clear();
        // In the settings window's own frame, whose palette the tab's controls take.
        const QmlScene scene{.imports = u"import QtQuick.Controls\nimport Tindrel.Desktop.Settings"_s,
                             .body = uR"(
        property alias page: page
        padding: 0
        MacSoftwareUpdateSettings { id: page; anchors.fill: parent; updater: tabUpdater })"_s,
                             .size = {620, 520},
                             .dark = dark,
                             .rootType = u"Pane"_s,
                             .objects = {{u"tabUpdater"_s, QVariant::fromValue<QObject *>(&updater)}}};
        QQuickItem *root = nullptr;
        QmlSceneWindow view = scene.show(&root);
        QVERIFY(view);
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        auto *state = root->property("page").value<QObject *>()->property("settingsState").value<MacSoftwareUpdateSettingsState *>();
        QVERIFY(state);
        QTRY_VERIFY(state->isRouteKnown());
        // Without an update channel the button is off and a line says why.
        auto *checkButton = root->findChild<QQuickItem *>(u"checkForUpdatesButton"_s);
        QVERIFY(checkButton && !checkButton->isEnabled());
        // Its symbol leads the text, and the button is dimmed while it cannot check.
        QCOMPARE(checkButton->property("symbol").toString(), u"arrow.triangle.2.circlepath"_s);
        QCOMPARE(checkButton->opacity(), 0.5);
        auto *noChannel = root->findChild<QQuickItem *>(u"noUpdateChannel"_s);
        QVERIFY(noChannel && noChannel->isVisible());
        QCOMPARE(noChannel->property("text").toString(),
                 chinese ? QCoreApplication::translate("MacSoftwareUpdateSettings", "This build has no update channel.")
                         : u"This build has no update channel."_s);
        // The two automatic switches are off for the same reason: a click on either changes nothing.
        const bool checksBefore = updater.automaticallyChecksForUpdates();
        const bool downloadsBefore = updater.automaticallyDownloadsUpdates();
        for (const char *name : {"automaticChecksSwitch", "automaticDownloadsSwitch"}) {
            auto *toggle = root->findChild<QQuickItem *>(QLatin1String(name));
            QVERIFY2(toggle && !toggle->isEnabled(), name);
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
        }
        QCOMPARE(updater.automaticallyChecksForUpdates(), checksBefore);
        QCOMPARE(updater.automaticallyDownloadsUpdates(), downloadsBefore);
        // The reason sits below the switches, the last of the things it explains.
        auto *downloadsSwitch = root->findChild<QQuickItem *>(u"automaticDownloadsSwitch"_s);
        QVERIFY(noChannel->mapToScene(QPointF(0, 0)).y() > downloadsSwitch->mapToScene(QPointF(0, downloadsSwitch->height())).y());
        QTest::qWait(50);
        const QImage image = view->grabWindow();
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                               .filePath(u"software-update-tab-%1-%2.png"_s.arg(language, dark ? u"dark"_s : u"light"_s))));
        QmlWarnings::uninstall();
        view.reset();
        QCoreApplication::removeTranslator(&translator);
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en-US"_s});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QStringList warnings = QmlWarnings::take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }
};

TINDREL_TEST_MAIN(tst_softwareupdatesettings)
#include "tst_softwareupdatesettings.moc"
