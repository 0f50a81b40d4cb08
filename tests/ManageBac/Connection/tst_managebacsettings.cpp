#include "EventLoopWait.h"
#include "ConnectionFixture.h"
#include "QmlScene.h"
#include "../Sync/PageCookie.h"
#include "TestMain.h"

#include "ManageBac/Connection/ManageBacConnectionTypes.h"
#include "ManageBac/Connection/ManageBacSettingsState.h"

#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>
#include <QtWebEngineCore/QWebEnginePage>

using namespace Qt::StringLiterals;

namespace {

QStringList rows(const ManageBacSettingsState &panel)
{
    QStringList out;
    for (const QVariant &row : panel.lastSyncRows())
        out << row.toMap().value(u"label"_s).toString() + u'=' + row.toMap().value(u"value"_s).toString();
    return out;
}

} // namespace

/** The school-connection settings panel on screen, over the stored connection and the defaults. */
class tst_managebacsettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectionFixture> m_fixture;

    QmlSceneWindow show(bool dark = false)
    {
        QmlScene scene;
        scene.imports = u"import Tindrel.ManageBac.Connection"_s;
        scene.body = u"ManageBacSettingsView { objectName: \"panel\"; anchors.fill: parent; closable: true }"_s;
        scene.size = QSize(720, 640);
        scene.dark = dark;
        scene.prepare = [this](QQmlEngine &engine) { TindrelQml::provide(engine, m_fixture->services.get()); };
        return scene.show();
    }
    static QQuickItem *item(QQuickWindow &view, const QString &name)
    {
        return view.contentItem()->findChild<QQuickItem *>(name);
    }
    static ManageBacSettingsState *panelOf(QQuickWindow &view)
    {
        return item(view, u"panel"_s)->property("settings").value<ManageBacSettingsState *>();
    }
    static void click(QQuickWindow &view, QQuickItem *target)
    {
        QVERIFY(target && target->isVisible());
        QTest::mouseClick(&view, Qt::LeftButton, {}, target->mapToScene(target->boundingRect().center()).toPoint());
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<ConnectionFixture>();
        m_fixture->storage.clear();
        m_fixture->defaults->remove(u"tindrel.full-sync.messages"_s);
        m_fixture->defaults->remove(u"tindrel.full-sync.timetable"_s);
    }
    void cleanup() { m_fixture.reset(); }

    void notConnectedOffersOnlyConnect()
    {
        auto view = show();
        QVERIFY(view);
        ManageBacSettingsState *panel = panelOf(*view);
        QCOMPARE(item(*view, u"connectionStatus"_s)->property("value").toString(), u"Not Connected"_s);
        QCOMPARE(item(*view, u"connectionStatus"_s)->property("label").toString(), u"Connection"_s);
        QVERIFY(item(*view, u"connectButton"_s)->isVisible());
        for (const QString &hidden : {u"syncModePicker"_s, u"syncButton"_s, u"disconnectButton"_s, u"lastSyncSection"_s})
            QVERIFY2(!item(*view, hidden)->isVisible(), qPrintable(hidden));
        // "Connect Account" opens the sheet on the sign-in page; its Cancel closes it again.
        click(*view, item(*view, u"connectButton"_s));
        QCOMPARE(panel->flowKind(), u"connect"_s);
        QQuickItem *cancel = nullptr;
        LOOP_TRY_VERIFY((cancel = view.rootObject()->window()->contentItem()->findChild<QQuickItem *>(u"cancelButton"_s)));
        LOOP_TRY_VERIFY(cancel->isVisible());
        click(*view, cancel);
        LOOP_TRY_COMPARE(panel->flowKind(), QString());
        QVERIFY(!panel->isConnected());
    }

    void connectedShowsTheLastSyncAndTheFullSyncPages()
    {
        ManageBacConnectionSnapshot connection = m_fixture->storeConnection();
        connection.lastFullSyncDate.reset();
        connection.lastSyncMode.reset();
        connection.taskCount = 1234;
        connection.skippedItems = QStringList{u"Messages"_s, u"past"_s};
        m_fixture->storage.save(connection);
        auto view = show();
        QVERIFY(view);
        ManageBacSettingsState *panel = panelOf(*view);
        QCOMPARE(item(*view, u"connectionStatus"_s)->property("label").toString(), u"127.0.0.1"_s);
        QCOMPARE(item(*view, u"connectionStatus"_s)->property("value").toString(), u"Connected"_s);
        const QStringList shown = rows(*panel);
        QCOMPARE(shown.size(), 5); // no "Last Full Sync"
        QCOMPARE(shown.value(1), u"Sync Mode=Full Sync"_s);
        QCOMPARE(shown.value(3), u"Tasks Read=1234"_s);
        QCOMPARE(shown.value(4), u"Skipped Items=Messages, past"_s);
        QVERIFY(!item(*view, u"messagesSwitch"_s)->isVisible());
        QCOMPARE(item(*view, u"syncButton"_s)->property("text").toString(), u"Quick Sync"_s);

        panel->setSyncModeRaw(u"full"_s);
        LOOP_TRY_VERIFY(item(*view, u"messagesSwitch"_s)->isVisible());
        QVERIFY(item(*view, u"timetableSwitch"_s)->property("checked").toBool());
        QCOMPARE(item(*view, u"syncButton"_s)->property("text").toString(), u"Full Sync"_s);
        // The rows laid out anew before the click lands on the switch.
        QSignalSpy drawn(view.get(), &QQuickWindow::frameSwapped);
        QVERIFY(drawn.wait(5000));
        click(*view, item(*view, u"messagesSwitch"_s));
        LOOP_TRY_COMPARE(m_fixture->defaults->boolean(u"tindrel.full-sync.messages"_s).value, std::optional(false));
        QVERIFY(!m_fixture->defaults->boolean(u"tindrel.full-sync.timetable"_s).value);

        // A background sync saves: the panel follows the stored record.
        connection.taskCount = 7;
        connection.lastFullSyncDate = m_fixture->clock->now();
        m_fixture->storage.save(connection);
        LOOP_TRY_COMPARE(rows(*panel).size(), 6);
        QVERIFY(rows(*panel).contains(u"Tasks Read=7"_s));
    }

    void disconnectForgetsTheConnectionOnlyWhenConfirmed()
    {
        m_fixture->storeConnection();
        auto view = show();
        QVERIFY(view);
        ManageBacSettingsState *panel = panelOf(*view);
        click(*view, item(*view, u"disconnectButton"_s));
        QVERIFY(panel->isShowingDisconnectConfirmation());
        panel->dismissDisconnect();
        QVERIFY(m_fixture->storage.load());
        panel->requestDisconnect();
        panel->disconnect();
        QVERIFY(!m_fixture->storage.load());
        QVERIFY(!panel->isConnected());
        LOOP_TRY_COMPARE(item(*view, u"connectionStatus"_s)->property("value").toString(), u"Not Connected"_s);
        QVERIFY(!m_fixture->defaults->boolean(u"tindrel.full-sync.messages"_s).value);
    }

    void importRecoverySignsOutOfTheSite()
    {
        // Clearing (or undoing) an import forgets the connection, and the connection services the app
        // builds sign the web profile out of the site with it: the next "Connect Account" finds no
        // previous student signed in.
        m_fixture->site.answer(u"/student/cookie"_s, FixtureSite::Answer{200, "text/html",
                                                                         "<html><body><script>document.cookie = 'session=student-1; "
                                                                         "max-age=3600; path=/';</script></body></html>", {}, false});
        m_fixture->site.page(u"/student/plain"_s, u"bare.html"_s);
        QWebEnginePage page(m_fixture->profile.profile());
        const auto cookieAfterLoading = [&](const QString &path) { return pageCookieAfterLoading(page, m_fixture->site.url(path)); };
        QCOMPARE(cookieAfterLoading(u"/student/cookie"_s), u"session=student-1"_s);
        m_fixture->storeConnection();
        const auto cleared = m_fixture->recovery.clear(*m_fixture->container->mainContext());
        QVERIFY(cleared.hasValue());
        QVERIFY(!m_fixture->storage.load());
        QVERIFY(EventLoopWait::until([&] { return cookieAfterLoading(u"/student/plain"_s).isEmpty(); }, 30000));
    }

    void panelOnScreen_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        QTest::newRow("light-en") << false << u"en"_s;
        QTest::newRow("dark-en") << true << u"en"_s;
        QTest::newRow("light-zh") << false << u"zh_CN"_s;
        QTest::newRow("dark-zh") << true << u"zh_CN"_s;
    }
    void panelOnScreen()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        QTranslator translator;
        if (language != u"en") {
            QVERIFY(translator.load(u":/i18n/tindrel_%1.qm"_s.arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        const auto untranslate = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        ManageBacConnectionSnapshot connection = m_fixture->storeConnection();
        connection.skippedItems = QStringList{u"past"_s};
        connection.taskCount = 42;
        m_fixture->storage.save(connection);
        auto view = show(dark);
        QVERIFY(view);
        panelOf(*view)->setSyncModeRaw(u"full"_s);
        LOOP_TRY_VERIFY(item(*view, u"timetableSwitch"_s)->isVisible());
        QCOMPARE(item(*view, u"connectionStatus"_s)->property("value").toString(),
                 language == u"en" ? u"Connected"_s : u"已连接"_s);
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        const QImage image = view->grabWindow();
        QVERIFY(image.save(u"%1/ManageBacSettings-%2-%3.png"_s.arg(QStringLiteral(TINDREL_RENDER_DIR),
                                                                   dark ? u"dark"_s : u"light"_s, language)));
    }
};

namespace {
void prepareSettingsWebEngine()
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    // What keeps the hidden pages running at full speed is the app's own switch, not the test's.
    ManageBacWebProfile::prepareEngineProcess();
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
} // namespace

TINDREL_TEST_MAIN_PREPARED(tst_managebacsettings, prepareSettingsWebEngine)

#include "tst_managebacsettings.moc"
