#include "FakeSettingsPortal.h"
#include "../../ManageBac/Connection/X11ManagedWindows.h"
#include "TestMain.h"

#include "../../WritingProcess/WritingProcessFakes.h"
#include "ChatSessionFixture.h"

#include "Desktop/Tray/MacMenuBarController.h"
#include "Desktop/Tray/MacMenuBarState.h"
#include "Desktop/Tray/MacMenuPlacement.h"
#include "Desktop/Tray/X11AllDesktops.h"
#include "Desktop/Window/MacRoutes.h"
#include "Intelligence/UI/AIQmlServices.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Theme/ColorSchemeWatcher.h"
#include "Theme/TindrelLocalization.h"
#include "Theme/TindrelTheme.h"
#include "WritingProcess/WritingProcessController.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QIcon>
#include <QtGui/QPainter>

#include <cmath>
#include <QtCore/QTranslator>
#include <QtDBus/QDBusConnection>
#include <QtGui/QCursor>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QWidget>

#include <qcoro/qcorotask.h>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ModelsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ReplyPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ChatWindowPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_TrayPlugin)

using namespace Qt::StringLiterals;

namespace {

const Date panelNow = Date::fromUnixTime(1772352000);

// Repeater rows have their place in the item tree but no QObject parent there: walk the items.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (item->objectName() == name)
        found << item;
    for (QQuickItem *child : item->childItems())
        collect(child, name, found);
}

QList<QQuickItem *> itemsNamed(QQuickWindow *window, const QString &name)
{
    QList<QQuickItem *> found;
    collect(window->contentItem(), name, found);
    return found;
}

QQuickItem *itemNamed(QQuickWindow *window, const QString &name)
{
    const QList<QQuickItem *> found = itemsNamed(window, name);
    return found.isEmpty() ? nullptr : found.first();
}

QString shownText(QQuickWindow *root, const char *name)
{
    QQuickItem *item = itemNamed(root, QLatin1String(name));
    return item ? item->property("text").toString() : u"<missing %1>"_s.arg(QLatin1String(name));
}

bool isShown(QQuickWindow *root, const char *name)
{
    QQuickItem *item = itemNamed(root, QLatin1String(name));
    return item && item->isVisible();
}

void click(QQuickWindow *window, QQuickItem *item)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

} // namespace

class tst_traypanels : public QObject
{
    Q_OBJECT

    QDir m_renders{QStringLiteral(TINDREL_RENDER_DIR)};
    QTemporaryDir m_folder;
    ManualClock m_clock{panelNow};
    NotificationCenter m_center;
    std::unique_ptr<ChatSessionFixture> m_chat;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<MacRoutes> m_routes;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<MacMenuBarState> m_state;
    std::unique_ptr<MacMenuBarController> m_controller;
    std::unique_ptr<QQuickWindow> m_main;
    std::shared_ptr<ManualClock> m_recorderClock;
    std::unique_ptr<WritingProcessController> m_recorder;
    QList<bool> m_reopens;
    QUuid m_firstTask;
    QProcess m_windowManager;

    void setDark(bool dark)
    {
        QQmlComponent theme(m_engine.get());
        theme.setData(u"import QtQuick\nimport Tindrel.Theme\nQtObject { Component.onCompleted: Theme.displayMode = \"%1\" }"_s
                          .arg(dark ? u"dark"_s : u"light"_s)
                          .toUtf8(),
                      QUrl(u"qrc:/tests/Theme.qml"_s));
        delete theme.create();
    }
    QImage settledGrab(QQuickWindow *window)
    {
        // Taken once two frames agree: the first frames may still be laying out.
        QImage image;
        QTest::qWaitFor(
            [&] {
                const QImage next = window->grabWindow();
                const bool still = !next.isNull() && next == image;
                image = next;
                return still;
            },
            10000);
        return image;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Under a window manager, as a student's desktop has one: it hands the focus round as the
        // panels map, which a bare display never does.
        QVERIFY2(X11ManagedWindows::startWindowManager(m_windowManager), "openbox is missing: scripts/install-deps installs it");
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
        TindrelLocalization::adoptEnglishFormatsForCLocale(); // as the application does
        QVERIFY(m_renders.mkpath(u"."_s));
    }

    void init()
    {
        m_chat = std::make_unique<ChatSessionFixture>();
        m_container = std::move(*TindrelPersistence::makeContainer(m_folder.filePath(QUuid::createUuid().toString(QUuid::Id128))));
        ModelContext &context = *m_container->mainContext();
        const auto add = [&](const QString &title, qint64 importance, std::optional<double> dueInHours) {
            const std::optional<Date> due = dueInHours ? std::optional(panelNow.addingSeconds(*dueInHours * 3600)) : std::nullopt;
            return context.insert(std::make_unique<TindrelTask>(QUuid::createUuid(), title, u"Chemistry HL"_s,
                                                                TaskType::assignment, due, due.has_value(), true,
                                                                ProgressState::percentage(0), QString(), panelNow, false,
                                                                std::nullopt, importance, std::nullopt));
        };
        m_firstTask = add(u"Titration lab report"_s, 2, -2)->id();
        add(u"Extended essay outline"_s, 1, 30);
        add(u"Vocabulary list"_s, 0, std::nullopt);
        QVERIFY(context.save());

        m_recorderClock = std::make_shared<ManualClock>(Date(800000000));
        WritingProcessEnvironment env;
        env.clock = m_recorderClock;
        env.capture = std::make_shared<FakeScreenCapture>();
        env.screens = [] { return QList<WritingScreenInfo>{{7, u"Laptop"_s, QSizeF(320, 200), 1.0}}; };
        env.inputMonitor = new FakeInputMonitor;
        env.systemObserver = new WritingSystemObserver;
        env.inputConsent = [] { return false; };
        env.allowHeic = false;
        m_recorder = std::make_unique<WritingProcessController>(WritingProcessStorage(m_folder.filePath(u"wp-"_s + QUuid::createUuid().toString(QUuid::Id128))), std::move(env));

        m_routes = std::make_unique<MacRoutes>(&m_center);
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(u"qrc:/"_s);
        TindrelQml::provide(*m_engine, &m_chat->session);
        m_main = std::make_unique<QQuickWindow>();
        m_main->resize(400, 300);
        m_reopens.clear();
        m_state = std::make_unique<MacMenuBarState>(MacMenuBarState::Services{
            &m_clock, &m_center, m_routes.get(), [] { return std::optional<ManageBacConnectionSnapshot>(); },
            [this] { m_controller->openMainFromMenu(); }, [this] { m_controller->showChat(); }, [] {}});
        m_state->setWritingProcess(m_recorder.get());
        m_controller = std::make_unique<MacMenuBarController>(MacMenuBarController::Services{
            m_engine.get(), m_state.get(), [this](bool hasVisibleWindows) { m_reopens << hasVisibleWindows; },
            [this] { return QList<QWindow *>{m_main.get()}; }, [] { return u"Mei"_s; }, {}});
        m_state->setContext(&context);
    }
    void cleanupTestCase()
    {
        m_windowManager.terminate();
        if (!m_windowManager.waitForFinished(5000))
            m_windowManager.kill();
    }
    void cleanup()
    {
        m_controller.reset();
        m_state.reset();
        m_engine.reset();
        m_main.reset();
        m_recorder.reset();
    }

    void panelShowsTheTasksAndClosesOnEveryOutsideWay_data() { addRows(); }
    void panelShowsTheTasksAndClosesOnEveryOutsideWay()
    {
        QFETCH(bool, dark);
        setDark(dark);
        const QRectF item(900, 0, 24, 24);
        m_controller->toggleMenu(item);
        QVERIFY(m_controller->menuIsOpen());
        QQuickWindow *panel = m_controller->menuWindow();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        const QRectF visible = panel->screen()->availableGeometry();
        QTRY_COMPARE(QRectF(panel->geometry()),
                     *MacMenuPlacement::menuFrame(item, visible, QSizeF(342, panel->height())));
        QCOMPARE(panel->width(), 342);
        QCOMPARE(panel->y(), 29);

        QCOMPARE(shownText(panel, "openTaskCount"), u"3"_s);
        QVERIFY(!isShown(panel, "noTasksLabel"));
        QVERIFY(!isShown(panel, "writingStrip"));
        QList<QQuickItem *> rows;
        for (QQuickItem *row : itemsNamed(panel, u"taskRow"_s))
            rows << row;
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0)->property("task").toMap().value(u"title"_s).toString(), u"Titration lab report"_s);
        QCOMPARE(rows.at(1)->property("task").toMap().value(u"title"_s).toString(), u"Extended essay outline"_s);
        QVERIFY(isShown(panel, "connectButton")); // no school connection stored
        QVERIFY(isShown(panel, "quitButton") && itemNamed(panel, u"quitButton"_s)->inherits("QQuickAbstractButton"));
        QVERIFY(!isShown(panel, "sync_quick"));
        // The overdue deadline is amber, the later one white at 62 %.
        QList<QQuickItem *> deadlines = itemsNamed(panel, u"deadline"_s);
        QCOMPARE(deadlines.size(), 2);
        QCOMPARE(deadlines.at(0)->property("color").value<QColor>().name(), u"#ffb84d"_s);
        QCOMPARE(deadlines.at(1)->property("color").value<QColor>().name(QColor::HexArgb), u"#9effffff"_s); // white 62 %

        const QImage image = settledGrab(panel);
        QVERIFY(image.save(m_renders.filePath(u"panel-%1.png"_s.arg(QLatin1String(QTest::currentDataTag())))));
        // The veil keeps the panel's upper part near black whatever the theme.
        QVERIFY(image.pixelColor(image.width() / 2, int(image.height() * 0.3)).lightness() < 40);

        QTest::keyClick(panel, Qt::Key_Escape);
        QVERIFY(!m_controller->menuIsOpen());

        // A press in another window of the application closes it, and still reaches that window.
        m_controller->toggleMenu(item);
        QVERIFY(m_controller->menuIsOpen());
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        int pressesSeen = 0;
        QQuickItem catcher(m_main->contentItem());
        catcher.setSize(QSizeF(400, 300));
        catcher.setAcceptedMouseButtons(Qt::LeftButton);
        struct Counter : QObject
        {
            int *count;
            explicit Counter(int *c) : count(c) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::MouseButtonPress)
                    ++*count;
                return false;
            }
        } counter(&pressesSeen);
        m_main->installEventFilter(&counter);
        QTest::mouseClick(m_main.get(), Qt::LeftButton, {}, QPoint(50, 50));
        QTRY_VERIFY(!m_controller->menuIsOpen());
        QCOMPARE(pressesSeen, 1);
        m_main->removeEventFilter(&counter);

        // A press inside the panel leaves it open; the item's second click closes it.
        m_controller->toggleMenu(item);
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(171, 14));
        QCoreApplication::processEvents();
        QVERIFY(m_controller->menuIsOpen());
        m_controller->toggleMenu(item);
        QVERIFY(!m_controller->menuIsOpen());
    }

    void taskRowLeavesTheTaskForTheMainWindowThenAsksForIt()
    {
        m_controller->toggleMenu(QRectF(900, 0, 24, 24));
        QQuickWindow *panel = m_controller->menuWindow();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QQuickItem *row = itemNamed(panel, u"taskRow"_s);
        QVERIFY(row);
        QTRY_VERIFY(row->width() > 0);
        click(panel, row);
        QVERIFY(!m_controller->menuIsOpen()); // closed before the window was asked for
        QCOMPARE(m_reopens, QList<bool>{false}); // no main window showed: the delegate opens one
        QCOMPARE(m_routes->takePendingTask(), std::optional(m_firstTask));

        // With the main window up, the open button only fronts it.
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_controller->toggleMenu(QRectF(900, 0, 24, 24));
        auto *open = itemNamed(panel, u"openButton"_s);
        click(panel, open);
        QCOMPARE(m_reopens, (QList<bool>{false, true}));
        QVERIFY(!m_routes->takePendingTask());
    }

    void stripDrivesTheRecorder_data() { addRows(); }
    void stripDrivesTheRecorder()
    {
        QFETCH(bool, dark);
        setDark(dark);
        const WritingProject project = m_recorder->createProject(u"Extended essay draft"_s, std::nullopt, std::nullopt, 60);
        QCoro::waitFor(m_recorder->startRecording(project.id));
        m_controller->toggleMenu(QRectF(900, 0, 24, 24));
        QQuickWindow *panel = m_controller->menuWindow();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QTRY_VERIFY(isShown(panel, "writingStrip"));
        QCOMPARE(shownText(panel, "stripProgress"), u"1 shots · next in 60s"_s);
        const int withStrip = panel->height();
        auto *dot = itemNamed(panel, u"statusDot"_s);
        QCOMPARE(dot->property("color").value<QColor>(), QColor(u"#ff453a"_s));
        const QImage image = settledGrab(panel);
        QVERIFY(image.save(m_renders.filePath(u"panel-recording-%1.png"_s.arg(QLatin1String(QTest::currentDataTag())))));

        click(panel, itemNamed(panel, u"pauseButton"_s));
        QCOMPARE(m_recorder->recordingState(), WritingRecordingState::paused(project.id));
        QCOMPARE(dot->property("color").value<QColor>(), QColor(u"#ff9f0a"_s));
        QCOMPARE(itemNamed(panel, u"pauseButton"_s)->property("tip").toString(), u"Resume"_s);
        QVERIFY(m_controller->menuIsOpen());

        click(panel, itemNamed(panel, u"stopButton"_s));
        QCOMPARE(m_recorder->recordingState(), WritingRecordingState::idle());
        QTRY_VERIFY(!isShown(panel, "writingStrip"));
        // The panel shrinks with its content, keeping its top edge.
        QTRY_VERIFY(panel->height() < withStrip);
        QCOMPARE(panel->y(), 29);
    }

    void askAIOpensTheFloatingPanelThatExpandsAndRestores_data() { addRows(); }
    void askAIOpensTheFloatingPanelThatExpandsAndRestores()
    {
        QFETCH(bool, dark);
        setDark(dark);
        m_controller->toggleMenu(QRectF(900, 0, 24, 24));
        QQuickWindow *panel = m_controller->menuWindow();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        click(panel, itemNamed(panel, u"askAIButton"_s));
        QVERIFY(!m_controller->menuIsOpen());
        QQuickWindow *chat = m_controller->chatWindow();
        QVERIFY(chat);
        QVERIFY(QTest::qWaitForWindowExposed(chat));
        const QRectF visible = chat->screen()->availableGeometry();
        const QRectF compact = MacMenuPlacement::chatCompactFrame(visible, std::nullopt);
        QTRY_COMPARE(QRectF(chat->geometry()), compact);
        QCOMPARE(chat->title(), u"Ask AI"_s);
        QObject *view = itemNamed(chat, u"chatView"_s);
        QVERIFY(view);
        QCOMPARE(view->property("userName").toString(), u"Mei"_s);
        QCOMPARE(view->property("hasFloatingActions").toBool(), true);
        QCOMPARE(view->property("isFloatingExpanded").toBool(), false);
        // Frameless, yet resizable from every edge and corner, and kept on every desktop.
        QCOMPARE(X11AllDesktops::desktopOf(chat), 0xFFFFFFFFL);
        for (const QString &edge : {u"resizeLeft"_s, u"resizeRight"_s, u"resizeTop"_s, u"resizeBottom"_s, u"resizeTopLeft"_s,
                                    u"resizeTopRight"_s, u"resizeBottomLeft"_s, u"resizeBottomRight"_s}) {
            auto *area = qobject_cast<QQuickItem *>(itemNamed(chat, edge));
            QVERIFY2(area && area->isVisible() && area->width() >= 6 && area->height() >= 6, qPrintable(edge));
            const QRectF at = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
            QVERIFY2(QRectF(0, 0, chat->width(), chat->height()).contains(at), qPrintable(edge));
        }
        const QImage image = settledGrab(chat);
        QVERIFY(image.save(m_renders.filePath(u"askai-%1.png"_s.arg(QLatin1String(QTest::currentDataTag())))));

        // Each area hands a real press to the window manager, which resizes the panel from that edge
        // or corner: dragged 40 pixels outwards, the other edges stay where they were.
        struct Drag { const char16_t *area; int dx, dy; };
        for (const Drag drag : {Drag{u"resizeLeft", -40, 0}, Drag{u"resizeRight", 40, 0}, Drag{u"resizeTop", 0, -40},
                                Drag{u"resizeBottom", 0, 40}, Drag{u"resizeTopLeft", -40, -40}, Drag{u"resizeTopRight", 40, -40},
                                Drag{u"resizeBottomLeft", -40, 40}, Drag{u"resizeBottomRight", 40, 40}}) {
            const QString name = QString::fromUtf16(drag.area);
            // Qt takes a new geometry at once; the press must wait until the X server has it too.
            const QRect before(400, 300, 456, 600);
            chat->setGeometry(before);
            QTRY_COMPARE(serverGeometry(chat), before);
            // ... and the panel's items their places in it.
            QTRY_COMPARE(QSizeF(chat->contentItem()->size()), QSizeF(before.size()));
            auto *area = qobject_cast<QQuickItem *>(itemNamed(chat, name));
            const QPoint from = area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint();
            const QPoint to = from + QPoint(drag.dx, drag.dy);
            // Relative to the window as the server has it; the pointer may then leave the window.
            const auto moveTo = [&](QPoint at) {
                xdotool({u"mousemove"_s, u"--window"_s, QString::number(chat->winId()), QString::number(at.x()), QString::number(at.y())});
            };
            moveTo(from);
            // The area is pressed only until the manager takes the pointer, too briefly to poll.
            QSignalSpy pressed(area, SIGNAL(pressed(QQuickMouseEvent *)));
            QVERIFY(pressed.isValid());
            xdotool({u"mousedown"_s, u"1"_s});
            // A failed row must not leave the button down for the next.
            const auto release = qScopeGuard([] { QProcess::execute(u"xdotool"_s, {u"mouseup"_s, u"1"_s}); });
            QTRY_VERIFY2(pressed.count() == 1, qPrintable(name));
            const QRect expected = before.adjusted(drag.dx < 0 ? drag.dx : 0, drag.dy < 0 ? drag.dy : 0,
                                                   drag.dx > 0 ? drag.dx : 0, drag.dy > 0 ? drag.dy : 0);
            // Nothing says when the manager has taken the pointer after the press: the pointer is
            // nudged at the target, in root coordinates, until the panel has followed it there.
            const QPoint target = before.topLeft() + to;
            const auto dragged = [&] {
                xdotool({u"mousemove"_s, QString::number(target.x() + 1), QString::number(target.y() + 1)});
                xdotool({u"mousemove"_s, QString::number(target.x()), QString::number(target.y())});
                return serverGeometry(chat) == expected;
            };
            QTRY_VERIFY2_WITH_TIMEOUT(dragged(), qPrintable(u"%1: %2 is not %3"_s.arg(name, rectText(serverGeometry(chat)), rectText(expected))),
                                      10'000);
            xdotool({u"mouseup"_s, u"1"_s});
            QTRY_COMPARE(chat->geometry(), expected);
            QTRY_COMPARE(QSizeF(chat->contentItem()->size()), QSizeF(expected.size()));
        }

        // The student moves it; expanding fills the screen less 16, restoring brings it back there.
        chat->setGeometry(QRect(300, 200, 456, 600));
        QTRY_COMPARE(chat->geometry(), QRect(300, 200, 456, 600));
        QMetaObject::invokeMethod(view, "toggleExpand");
        QTRY_COMPARE(QRectF(chat->geometry()), visible.adjusted(16, 16, -16, -16));
        QCOMPARE(view->property("isFloatingExpanded").toBool(), true);
        QMetaObject::invokeMethod(view, "toggleExpand");
        QTRY_COMPARE(chat->geometry(), QRect(300, 200, 456, 600));
        QCOMPARE(view->property("isFloatingExpanded").toBool(), false);

        // Asking again fronts the same panel as it is.
        m_state->askAI();
        QCOMPARE(m_controller->chatWindow(), chat);
        QCOMPARE(chat->geometry(), QRect(300, 200, 456, 600));

        QMetaObject::invokeMethod(view, "openMain");
        QVERIFY(!chat->isVisible());
        QCOMPARE(m_reopens, QList<bool>{false});

        // Closed panels are not reused: a new one opens compact, where it first opened.
        m_state->askAI();
        QTRY_VERIFY(m_controller->chatWindow() && m_controller->chatWindow()->isVisible());
        QTRY_COMPARE(QRectF(m_controller->chatWindow()->geometry()), compact);
        QVERIFY(QTest::qWaitForWindowActive(m_controller->chatWindow()));
        QTest::keyClick(m_controller->chatWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!m_controller->chatWindow()->isVisible());
    }

    void panelAndAskAIReadInChinese()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(TINDREL_ZH_CATALOGUE)));
        QCoreApplication::installTranslator(&translator);
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"zh-Hans-CN"_s});
        // The application sets its language before any window exists: so does the test. Delivered
        // later, the change retranslates the panel in the middle of the window manager's resize.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        cleanup();
        init();
        const auto restore = qScopeGuard([&] {
            m_controller.reset();
            m_state.reset();
            m_engine.reset();
            QCoreApplication::removeTranslator(&translator);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
        });
        const WritingProject project = m_recorder->createProject(u"拓展论文初稿"_s, std::nullopt, std::nullopt, 60);
        QCoro::waitFor(m_recorder->startRecording(project.id));
        m_controller->toggleMenu(QRectF(900, 0, 24, 24));
        QQuickWindow *panel = m_controller->menuWindow();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QTRY_VERIFY(isShown(panel, "writingStrip"));
        QCOMPARE(shownText(panel, "quitButton"), u"退出 Tindrel"_s);
        // Every control keeps its whole text inside the panel's 342 points.
        for (const char *name : {"quitButton", "askAIButton", "openButton", "connectButton"}) {
            QQuickItem *item = itemNamed(panel, QLatin1String(name));
            QVERIFY2(item && item->isVisible(), name);
            const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(QRectF(0, 0, panel->width(), panel->height()).contains(at), name);
        }
        QVERIFY(settledGrab(panel).save(m_renders.filePath(u"panel-zh.png"_s)));

        click(panel, itemNamed(panel, u"askAIButton"_s));
        QQuickWindow *chat = m_controller->chatWindow();
        QVERIFY(chat && QTest::qWaitForWindowExposed(chat));
        QVERIFY(settledGrab(chat).save(m_renders.filePath(u"askai-zh.png"_s)));
        QCOMPARE(chat->title(), u"问问 AI"_s);
        m_recorder->stopRecording();
    }

    void panelTurnsSolidWhenTheDesktopAsksForMoreContrast()
    {
        // The desktop's portal says "higher contrast" before the panel opens, then the student turns it off.
        FakeSettingsPortal portal;
        QVERIFY(portal.isRegistered());
        portal.values.insert(u"org.freedesktop.appearance/contrast"_s, 1u);
        ColorSchemeWatcher watcher(QDBusConnection::sessionBus(), portal.service());
        QSignalSpy read(&watcher, &ColorSchemeWatcher::portalReadFinished);
        QVERIFY(read.wait());
        TindrelTheme theme(&watcher);
        theme.setDisplayMode(u"light"_s);
        TindrelQml::provide(*m_engine, &theme);

        m_controller->toggleMenu(QRectF(900, 0, 24, 24));
        QQuickWindow *panel = m_controller->menuWindow();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QQuickItem *veil = itemNamed(panel, u"panelVeil"_s);
        QVERIFY(veil);
        QVERIFY(veil->property("reduceTransparency").toBool());
        // Solid black from top to bottom edge: no glow, no rim light, nothing of the glass through it.
        QImage image = settledGrab(panel);
        QVERIFY(image.save(m_renders.filePath(u"panel-contrast.png"_s)));
        const int x = image.width() / 2;
        for (const double at : {0.02, 0.5, 0.9, 0.99}) {
            const QColor pixel = image.pixelColor(x, int(image.height() * at));
            QVERIFY2(pixel.alpha() == 255 && pixel.lightness() == 0, qPrintable(u"%1: %2"_s.arg(at).arg(pixel.name(QColor::HexArgb))));
        }
        // The footer's button, drawn in dark ink on the light glass, turns white on the black.
        QQuickItem *quit = itemNamed(panel, u"quitButton"_s);
        const QRect quitArea = quit->mapRectToScene(QRectF(0, 0, quit->width(), quit->height())).toAlignedRect();
        int brightest = 0;
        for (int y = quitArea.top(); y <= quitArea.bottom(); ++y)
            for (int x = quitArea.left(); x <= quitArea.right(); ++x)
                brightest = std::max(brightest, image.pixelColor(x, y).lightness());
        QVERIFY2(brightest > 200, qPrintable(QString::number(brightest)));

        QVERIFY(portal.change(u"org.freedesktop.appearance"_s, u"contrast"_s, 0u));
        QTRY_VERIFY(!veil->property("reduceTransparency").toBool());
        image = settledGrab(panel);
        // The rim light brightens the bottom edge again.
        QVERIFY(image.pixelColor(x, image.height() - 4).lightness() > 60);
        // The theme ends with this test: so do the windows and the engine that use it.
        m_controller.reset();
        m_state.reset();
        m_engine.reset();
    }

    // The drawn item reads on the panel behind it: light ink under a dark desktop, dark under a
    // light one, and edged to read on both where the desktop says nothing; it turns with the
    // desktop. A host that tints icons by name gets the theme's symbolic icon.
    void trayGlyphReadsOnThePanel()
    {
        FakeSettingsPortal portal;
        QVERIFY(portal.isRegistered());
        portal.values.insert(u"org.freedesktop.appearance/color-scheme"_s, 1u);
        ColorSchemeWatcher watcher(QDBusConnection::sessionBus(), portal.service());
        QSignalSpy read(&watcher, &ColorSchemeWatcher::portalReadFinished);
        QVERIFY(read.wait());
        bool tints = false;
        MacMenuBarController controller({m_engine.get(), m_state.get(), {}, {}, {}, [] { return false; }, &watcher,
                                         [&tints] { return tints; }});
        controller.install(m_container->mainContext());
        QVERIFY(controller.statusItem());

        const QList<QColor> darkPanels{QColor(u"#000000"_s), QColor(u"#3c3c3c"_s)};
        const QList<QColor> lightPanels{QColor(u"#f6f5f4"_s), QColor(u"#ffffff"_s)};
        const auto luminance = [](const QColor &c) {
            const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        const auto contrast = [&](const QColor &a, const QColor &b) {
            const double la = luminance(a), lb = luminance(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        // The share of the glyph's solid pixels that stand out 4.5:1 from `panel`.
        const auto readableShare = [&](const QColor &panel) {
            const QImage image = controller.statusItem()->icon().pixmap(44, 44).toImage().convertToFormat(QImage::Format_ARGB32);
            int solid = 0, readable = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    if (pixel.alpha() < 250)
                        continue;
                    ++solid;
                    if (contrast(pixel, panel) >= 4.5)
                        ++readable;
                }
            return solid > 40 ? double(readable) / solid : 0.0;
        };
        const auto readsOn = [&](const QList<QColor> &panels, double share) {
            for (const QColor &panel : panels)
                if (readableShare(panel) < share)
                    return false;
            return true;
        };
        // The item as each panel shows it, side by side.
        const auto saveOnPanels = [&](const QString &name) {
            const QList<QColor> panels = darkPanels + lightPanels;
            QImage strip(64 * int(panels.size()), 64, QImage::Format_ARGB32);
            QPainter painter(&strip);
            for (int i = 0; i < panels.size(); ++i) {
                painter.fillRect(QRect(64 * i, 0, 64, 64), panels[i]);
                painter.drawPixmap(64 * i + 10, 10, controller.statusItem()->icon().pixmap(44, 44));
            }
            painter.end();
            return strip.save(m_renders.filePath(name));
        };
        QVERIFY2(readsOn(darkPanels, 0.9), qPrintable(QString::number(readableShare(darkPanels.first()))));
        QVERIFY(saveOnPanels(u"tray-glyph-dark-desktop.png"_s));

        QVERIFY(portal.change(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 2u));
        QTRY_VERIFY(watcher.preference() == ColorSchemeWatcher::Preference::PreferLight);
        QVERIFY2(readsOn(lightPanels, 0.9), qPrintable(QString::number(readableShare(lightPanels.first()))));
        QVERIFY(saveOnPanels(u"tray-glyph-light-desktop.png"_s));

        // No preference: the panel may be either; the edge reads on a light one, the bars on a dark one.
        QVERIFY(portal.change(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 0u));
        QTRY_VERIFY(watcher.preference() == ColorSchemeWatcher::Preference::NoPreference);
        QVERIFY2(readsOn(darkPanels, 0.5), qPrintable(QString::number(readableShare(darkPanels.first()))));
        QVERIFY2(readsOn(lightPanels, 0.25), qPrintable(QString::number(readableShare(lightPanels.first()))));
        QVERIFY(saveOnPanels(u"tray-glyph-no-preference.png"_s));
        QVERIFY(controller.statusItem()->icon().name().isEmpty());

        // A StatusNotifierItem host tints icons it finds by name: the theme's symbolic icon.
        QTemporaryDir themes;
        QVERIFY(QDir().mkpath(themes.filePath(u"tindreltest/symbolic/apps"_s)));
        QFile index(themes.filePath(u"tindreltest/index.theme"_s));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=tindreltest\nDirectories=symbolic/apps\n\n"
                    "[symbolic/apps]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        index.close();
        QVERIFY(QFile::copy(QStringLiteral(TINDREL_SOURCE_DIR "/data/icons/hicolor/symbolic/apps/com.quelmarsh.tindrel-symbolic.svg"),
                            themes.filePath(u"tindreltest/symbolic/apps/com.quelmarsh.tindrel-symbolic.svg"_s)));
        const QStringList paths = QIcon::themeSearchPaths();
        const QString theme = QIcon::themeName();
        const auto restore = qScopeGuard([&] {
            QIcon::setThemeSearchPaths(paths);
            QIcon::setThemeName(theme);
        });
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(u"tindreltest"_s);
        tints = true;
        QVERIFY(portal.change(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 1u));
        QTRY_COMPARE(controller.statusItem()->icon().name(), u"com.quelmarsh.tindrel-symbolic"_s);
        QVERIFY(saveOnPanels(u"tray-symbolic-icon.png"_s)); // as drawn untinted, before a host recolours it
    }

    void trayHostShowsTheItemAndAClickOpensThePanel()
    {
        const QString trayer = QStandardPaths::findExecutable(u"trayer"_s);
        QVERIFY2(!trayer.isEmpty(), "trayer is missing: scripts/install-deps installs it");
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable()); // a bare display has no tray
        QProcess host;
        host.start(trayer, {u"--edge"_s, u"top"_s, u"--align"_s, u"right"_s, u"--widthtype"_s, u"request"_s,
                            u"--height"_s, u"24"_s, u"--SetDockType"_s, u"true"_s, u"--transparent"_s, u"false"_s});
        QVERIFY(host.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 15000);

        m_controller->install(m_container->mainContext());
        m_controller->install(m_container->mainContext()); // every new main window installs again: one item
        QVERIFY(m_controller->statusItem());
        QVERIFY(m_controller->statusItem()->isVisible());
        QCOMPARE(m_controller->statusItem()->toolTip(), u"Tindrel"_s);
        QWidget *icon = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    if (QByteArray(widget->metaObject()->className()) == "QSystemTrayIconSys" && widget->isVisible())
                        icon = widget;
                }
                return icon && m_controller->statusItem()->geometry().isValid();
            }(),
            15000);

        // The embedding tray reports the item's place relative to its own window: the pointer that
        // clicks stands for the item, the panel hangs 5 below it and stays 8 inside the screen.
        const QPoint pointer = QCursor::pos();
        QTest::mouseClick(icon, Qt::LeftButton);
        QTRY_VERIFY(m_controller->menuIsOpen());
        QQuickWindow *panel = m_controller->menuWindow();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        const QRectF visible = panel->screen()->availableGeometry();
        QTRY_COMPARE(panel->geometry(),
                     MacMenuPlacement::menuFrame(QRectF(pointer, QSizeF(1, 1)), visible, QSizeF(342, panel->height()))
                         ->toAlignedRect());
        QCOMPARE(shownText(panel, "openTaskCount"), u"3"_s);
        settledGrab(panel);
        QVERIFY(panel->screen()->grabWindow(0).save(m_renders.filePath(u"tray-host.png"_s)));

        // A right click on the item only closes the open panel.
        QTest::mouseClick(icon, Qt::RightButton);
        QTRY_VERIFY(!m_controller->menuIsOpen());
        QTest::mouseClick(icon, Qt::RightButton);
        QCoreApplication::processEvents();
        QVERIFY(!m_controller->menuIsOpen());

        m_controller.reset();
        host.terminate();
        if (!host.waitForFinished(5000))
            host.kill();
        host.waitForFinished();
    }

private:
    static void xdotool(const QStringList &arguments) { QCOMPARE(QProcess::execute(u"xdotool"_s, arguments), 0); }
    /** Where the X server has the window, whatever Qt last asked for. */
    static QRect serverGeometry(const QWindow *window)
    {
        QProcess query;
        query.start(u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s, QString::number(window->winId())});
        if (!query.waitForFinished(5000) || query.exitCode() != 0)
            return {};
        QHash<QString, int> values;
        for (const QByteArray &line : query.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> pair = line.split('=');
            if (pair.size() == 2)
                values.insert(QString::fromLatin1(pair[0]), pair[1].toInt());
        }
        return QRect(values.value(u"X"_s), values.value(u"Y"_s), values.value(u"WIDTH"_s), values.value(u"HEIGHT"_s));
    }
    static QString rectText(const QRect &r) { return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

    static void addRows()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
};

TINDREL_TEST_MAIN(tst_traypanels)
#include "tst_traypanels.moc"
