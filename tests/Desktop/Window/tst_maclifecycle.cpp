// Closing the last main window: ask, keep running in the tray, quit; the registry and the key test.
#include "Desktop/Window/MacCloseBehavior.h"
#include "Desktop/Window/MacMainWindowLifecycle.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"
#include "State/MainWindowTermination.h"
#include "Theme/TindrelLocalization.h"

#include "TestMain.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QWindow>

Q_DECLARE_METATYPE(MacCloseBehavior)

class tst_maclifecycle : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int run = 0;
    std::shared_ptr<TypedDefaults> defaults;
    NotificationCenter center;
    bool active = true;
    bool tray = true;
    QWindow *focus = nullptr;
    int terminated = 0;
    QList<bool> trayShown;
    QList<std::function<void()>> deferred;

    std::unique_ptr<MacMainWindowLifecycle> lifecycle()
    {
        MacMainWindowLifecycle::Platform platform;
        platform.isApplicationActive = [this] { return active; };
        platform.focusWindow = [this] { return focus; };
        platform.terminate = [this] { ++terminated; };
        platform.isSystemTrayAvailable = [this] { return tray; };
        platform.setTrayIconVisible = [this](bool shown) { trayShown << shown; };
        platform.defer = [this](QObject *, std::function<void()> job) { deferred << std::move(job); };
        return std::make_unique<MacMainWindowLifecycle>(&center, defaults, platform);
    }
    void runDeferred()
    {
        for (const auto &job : std::exchange(deferred, {}))
            job();
    }

private Q_SLOTS:
    void init()
    {
        defaults = std::make_shared<TypedDefaults>(dir.filePath(QStringLiteral("d%1.ini").arg(++run)));
        active = true;
        tray = true;
        focus = nullptr;
        terminated = 0;
        trayShown.clear();
        deferred.clear();
        MainWindowTermination::setTerminating(false);
    }
    void cleanup() { MainWindowTermination::setTerminating(false); }

    void storedValueReadsAsOneOfThree_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<MacCloseBehavior>("behavior");
        QTest::newRow("missing") << QString() << MacCloseBehavior::ask;
        QTest::newRow("ask") << QStringLiteral("ask") << MacCloseBehavior::ask;
        QTest::newRow("background") << QStringLiteral("background") << MacCloseBehavior::background;
        QTest::newRow("quit") << QStringLiteral("quit") << MacCloseBehavior::quit;
        QTest::newRow("unknown") << QStringLiteral("minimise") << MacCloseBehavior::ask;
        QTest::newRow("other case") << QStringLiteral("Quit") << MacCloseBehavior::ask;
    }
    void storedValueReadsAsOneOfThree()
    {
        QFETCH(QString, stored);
        QFETCH(MacCloseBehavior, behavior);
        if (!stored.isNull())
            defaults->setText(MacCloseBehaviors::defaultsKey, stored);
        QCOMPARE(MacCloseBehaviors::stored(*defaults), behavior);
    }

    void closingTheLastWindow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("hasTray");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<int>("quits");
        QTest::addColumn<bool>("background");
        QTest::newRow("nothing stored asks") << QString() << true << true << 0 << false;
        QTest::newRow("unknown value asks") << QStringLiteral("sometimes") << true << true << 0 << false;
        QTest::newRow("background keeps running") << QStringLiteral("background") << true << false << 0 << true;
        QTest::newRow("quit quits") << QStringLiteral("quit") << true << false << 1 << false;
        // Without a tray the application could not be reached again: it asks instead.
        QTest::newRow("background without tray asks") << QStringLiteral("background") << false << true << 0 << false;
    }
    void closingTheLastWindow()
    {
        QFETCH(QString, stored);
        QFETCH(bool, hasTray);
        QFETCH(bool, alert);
        QFETCH(int, quits);
        QFETCH(bool, background);
        tray = hasTray;
        if (!stored.isNull())
            defaults->setText(MacCloseBehaviors::defaultsKey, stored);
        auto l = lifecycle();
        QWindow window;
        l->registerWindow(&window);
        window.show();
        window.hide();
        QVERIFY(!l->isShowingCloseAlert()); // the test waits until the close was processed
        runDeferred();
        QCOMPARE(l->isShowingCloseAlert(), alert);
        QCOMPARE(terminated, quits);
        QCOMPARE(l->isInBackground(), background);
        QCOMPARE(trayShown, background ? QList<bool>{true} : QList<bool>{});
        if (alert)
            QCOMPARE(l->closeAlertOffersBackground(), hasTray);
    }

    // The question comes while the window is still open: it closes only on "Keep Running in
    // System Tray", stays on a cancel, and a stored answer or another open window closes it at once.
    void theQuestionIsAskedBeforeTheWindowCloses()
    {
        auto l = lifecycle();
        QWindow window;
        l->registerWindow(&window);
        window.show();
        QVERIFY(!l->requestClose(&window));
        QVERIFY(l->isShowingCloseAlert());
        QVERIFY(window.isVisible());
        QVERIFY(!l->requestClose(&window)); // asked once
        l->cancelClose();
        QVERIFY(window.isVisible());
        QVERIFY(!l->isShowingCloseAlert());

        QVERIFY(!l->requestClose(&window));
        l->chooseBackground();
        QVERIFY(!window.isVisible());
        runDeferred();
        QVERIFY(l->isInBackground());
        QVERIFY(!l->isShowingCloseAlert());
        QCOMPARE(terminated, 0);

        window.show();
        QVERIFY(l->requestClose(&window)); // background is stored now

        defaults->setText(MacCloseBehaviors::defaultsKey, QStringLiteral("ask"));
        QWindow other;
        l->registerWindow(&other);
        other.show();
        QVERIFY(l->requestClose(&window));
        QVERIFY(!l->isShowingCloseAlert());
    }

    void alertAnswersAreRemembered()
    {
        auto l = lifecycle();
        l->handleLastWindowClosed();
        QVERIFY(l->isShowingCloseAlert());
        l->chooseBackground();
        QCOMPARE(MacCloseBehaviors::stored(*defaults), MacCloseBehavior::background);
        QVERIFY(l->isInBackground());
        QCOMPARE(terminated, 0);

        defaults->setText(MacCloseBehaviors::defaultsKey, QStringLiteral("ask")); // chosen again in Settings
        l->handleLastWindowClosed();
        QVERIFY(l->isShowingCloseAlert());
        l->chooseQuit();
        QCOMPARE(MacCloseBehaviors::stored(*defaults), MacCloseBehavior::quit);
        QCOMPARE(terminated, 1);
        QVERIFY(MacMainWindowLifecycle::isTerminating());
    }

    void escapeCancelsTheClose()
    {
        auto l = lifecycle();
        QWindow window;
        l->registerWindow(&window);
        l->handleLastWindowClosed();
        l->cancelClose();
        QVERIFY(!l->isShowingCloseAlert());
        QVERIFY(window.isVisible()); // the window came back
        QVERIFY(!defaults->contains(MacCloseBehaviors::defaultsKey));
        QCOMPARE(terminated, 0);
    }

    void withoutTrayTheAlertOffersNoBackground()
    {
        tray = false;
        auto l = lifecycle();
        l->handleLastWindowClosed();
        QVERIFY(!l->closeAlertOffersBackground());
        QVERIFY(l->closeAlertMessage().contains(QLatin1String("system tray")));
        l->chooseBackground(); // not offered: ignored
        QVERIFY(l->isShowingCloseAlert());
        QVERIFY(!defaults->contains(MacCloseBehaviors::defaultsKey));
    }

    void terminatingClosesSilently()
    {
        auto l = lifecycle();
        MacMainWindowLifecycle::setTerminating();
        l->handleLastWindowClosed();
        QVERIFY(!l->isShowingCloseAlert());
        QCOMPARE(terminated, 0);
        QVERIFY(!defaults->contains(MacCloseBehaviors::defaultsKey));
    }

    void anotherVisibleWindowKeepsEverything()
    {
        defaults->setText(MacCloseBehaviors::defaultsKey, QStringLiteral("quit"));
        auto l = lifecycle();
        QWindow first;
        QWindow second;
        l->registerWindow(&first);
        l->registerWindow(&second);
        first.show();
        second.show();
        first.hide();
        runDeferred();
        QCOMPARE(terminated, 0);
        // A minimised window is not visible: closing the other applies the behaviour.
        second.showMinimized();
        first.show();
        first.hide();
        runDeferred();
        QCOMPARE(terminated, 1);
    }

    void becomingKeyReturnsFromBackgroundAndPosts()
    {
        defaults->setText(MacCloseBehaviors::defaultsKey, QStringLiteral("background"));
        auto l = lifecycle();
        QWindow window;
        l->registerWindow(&window);
        l->handleLastWindowClosed();
        QVERIFY(l->isInBackground());
        int posted = 0;
        center.addObserver(NotificationNames::mainWindowDidBecomeKey, this,
                           [&posted](const QString &, const QVariantMap &) { ++posted; });
        window.show();
        window.requestActivate();
        QTRY_VERIFY(window.isActive());
        QCOMPARE(posted, 1);
        QVERIFY(!l->isInBackground());
        QCOMPARE(trayShown, (QList<bool>{true, false}));
    }

    void canPresentNeedsAnActiveApplicationAndAKeyMainWindow()
    {
        auto l = lifecycle();
        QWindow main;
        QWindow other;
        l->registerWindow(&main);
        focus = &main;
        QVERIFY(l->canPresentMainContent());
        active = false;
        QVERIFY(!l->canPresentMainContent());
        active = true;
        focus = &other;
        QVERIFY(!l->canPresentMainContent());
    }

    void showExistingWindowChoosesKeyThenShownThenClosed()
    {
        auto l = lifecycle();
        QVERIFY(!l->showExistingWindow());
        auto closed = std::make_unique<QWindow>();
        auto key = std::make_unique<QWindow>();
        l->registerWindow(closed.get());
        l->registerWindow(key.get());
        key->show();
        focus = key.get();
        closed->setOpacity(0.2);
        QVERIFY(l->showExistingWindow());
        QVERIFY(!closed->isVisible());
        // Only a closed window left: it is ordered back in, fully opaque.
        key.reset();
        focus = nullptr;
        QVERIFY(l->showExistingWindow());
        QVERIFY(closed->isVisible());
        QCOMPARE(closed->opacity(), 1.0);
        // A minimised window is restored.
        closed->showMinimized();
        QVERIFY(l->showExistingWindow());
        QVERIFY(!(closed->windowState() & Qt::WindowMinimized));
    }

    void titlesFollowTheLanguage_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("alert");
        const QStringList english{"Ask When Closing", "Keep Running in System Tray", "Quit App"};
        QTest::newRow("english") << QStringList{"en-GB"} << english << "Keep Tindrel running after closing the window?";
        QTest::newRow("traditional chinese is still zh")
            << QStringList{"zh-Hant-TW"} << QStringList{"关闭时询问", "在系统托盘后台运行", "退出应用"}
            << "关闭窗口后，Tindrel 要继续运行吗？";
        QTest::newRow("no language code") << QStringList{} << english << "Keep Tindrel running after closing the window?";
    }
    void titlesFollowTheLanguage()
    {
        QFETCH(QStringList, languages);
        QFETCH(QStringList, titles);
        QFETCH(QString, alert);
        TindrelLocalization::setUiLanguagesOverride(languages);
        QStringList shown;
        for (MacCloseBehavior behavior : MacCloseBehaviors::allCases())
            shown << MacCloseBehaviors::title(behavior);
        auto l = lifecycle();
        const QString alertTitle = l->closeAlertTitle();
        TindrelLocalization::setUiLanguagesOverride(std::nullopt);
        QCOMPARE(shown, titles);
        QCOMPARE(alertTitle, alert);
    }
};

TINDREL_TEST_MAIN(tst_maclifecycle)
#include "tst_maclifecycle.moc"
