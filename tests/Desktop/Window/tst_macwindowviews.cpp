// The main window's views over a real store: every state a student meets, drawn in light and
// dark and kept as pictures, with no QML warning on the way.
#include "AppearanceRows.h"
#include "CreateFixture.h"
#include "FixedProfileStorage.h"
#include "QmlFilesRead.h"
#include "QmlScene.h"
#include "Create/CreateTaskFormState.h"
#include "Models/TindrelTopic.h"
#include "Desktop/Window/MacMainWindowLifecycle.h"
#include "Desktop/Window/MacRoutes.h"
#include "Desktop/Window/MacWindowServices.h"
#include "Desktop/Window/MacWindowTypes.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Profile/ProfileAvatarImageProvider.h"
#include "Profile/ProfileAvatarStorage.h"
#include "Profile/ProfileTypes.h"
#include "State/TindrelStore.h"
#include "Platform/CalendarSource.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Theme/TindrelQmlSingleton.h"

#include "EventLoopWait.h"
#include "TestMain.h"
#include "Intelligence/Workspace/IntelligenceWorkspaceServices.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <atomic>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_WindowPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_DashboardPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Onboarding_EntrancePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_CreatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_EditPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RecurrencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RemindersPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_BulkPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_DetailPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_WorkspacesPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_WritingProcessPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ManageBac_PagesPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ChatWindowPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_WorkspacePlugin)

namespace {
QStringList &warnings()
{
    static QStringList list;
    return list;
}
QtMessageHandler previous = nullptr;
void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("portal")))
        warnings().append(message);
    if (previous)
        previous(type, context, message);
}

// The main view as the application's window holds it; `stage` opens what a state shows.
const char *mainViewBody = R"(
    property string pinnedID
    property alias view: main
    function stage(name) {
        const sidebar = main.findSidebar()
        switch (name) {
        case "account-card": sidebar.state.toggleAccountMenu(); break
        case "help-card": sidebar.state.toggleHelp(); break
        case "help-sheet": sidebar.openHelp("managebac"); break
        case "create-sheet": main.viewState.newTask(); break
        case "edit-sheet": main.viewState.activeTaskID = sceneRoot.pinnedID; main.viewState.editToolbarTask(); break
        case "toolbar-task": main.viewState.activeTaskID = sceneRoot.pinnedID; break
        case "sidebar-hidden": main.viewState.toggleSidebar(); break
        case "profile": main.viewState.selection = "profile"; break
        }
    }
    MacMainView {
        id: main
        anchors.fill: parent
        store: testStore
        function findSidebar() {
            function walk(item) {
                if (item.objectName === "sidebar")
                    return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = walk(item.children[i])
                    if (found)
                        return found
                }
                return null
            }
            return walk(main)
        }
    }
)";

/** The first visible item named `name` in the item tree under `root` (a repeater's rows have no object parent). */
QQuickItem *shownItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = shownItem(child, name))
            return found;
    }
    return nullptr;
}

/** The main view over a real store of three tasks (two pinned) and twelve messages. */
struct MainViewFixture
{
    MainViewFixture(const QString &folder, bool dark)
        : folder(folder)
        , dark(dark)
        , defaults(std::make_shared<TypedDefaults>(folder + QStringLiteral("/defaults.ini")))
        , lifecycle(&center, defaults, {})
        , routes(&center)
        , taskPersistence(nullptr, &center)
        , avatars(folder + QStringLiteral("/Tindrel"), defaults)
        , services(defaults, &lifecycle, &routes, &avatars)
        , calendar([] { return Calendar(QTimeZone("Europe/London"), QLocale(QLocale::English, QLocale::UnitedKingdom)); })
        , taskServices({&clock, &calendar, &taskPersistence, nullptr, nullptr, &center})
        , storage(fixedProfileStorage({QStringLiteral("TOK")}))
        , store(storage, true, defaults, [](auto, QObject *, std::function<void()>) {})
    {
    }

    /** Fills the store, shows the scene and waits for its window; false (with the failure logged) otherwise. */
    bool show()
    {
        if (!QDir().mkpath(folder))
            return false;
        auto opened = ModelContainer::open(folder + QStringLiteral("/Tindrel.store"), TindrelPersistence::models());
        if (!opened)
            return false;
        container = std::move(opened.value());
        ModelContext &context = *container->mainContext();
        for (int i = 0; i < 3; ++i) {
            auto task = std::make_unique<TindrelTask>(
                QUuid::createUuid(), QStringList{"Physics IA draft", "TOK essay outline", "Maths revision"}.at(i),
                QStringLiteral("Physics HL"), i == 1 ? TaskType::tok : TaskType::ia, std::nullopt, false, true,
                ProgressState::percentage(0.3), QString(), Date(100 + i), false, std::nullopt, 1, std::nullopt);
            task->setIsPinned(i < 2);
            tasks << context.insert(std::move(task));
        }
        for (int i = 0; i < 12; ++i)
            context.insert(std::make_unique<TindrelMessage>(QUuid::createUuid(), QString::number(i), QStringLiteral("Notice"),
                                                            QString(), QString(), std::nullopt, true, std::nullopt,
                                                            std::nullopt, Date(1)));
        if (!context.save())
            return false;
        taskServices.setContext(&context);

        const QString pinned = tasks[0]->id().toString(QUuid::WithoutBraces);
        const QmlScene scene{.imports = QStringLiteral("import Tindrel.Desktop.Window"),
                             .body = QString::fromUtf8(mainViewBody),
                             .size = {1100, 720},
                             .dark = dark,
                             .objects = {{QStringLiteral("testStore"), QVariant::fromValue<QObject *>(&store)}},
                             .prepare = [this](QQmlEngine &engine) {
                                 engine.addImageProvider(ProfileAvatarImageProvider::providerId, new ProfileAvatarImageProvider(&avatars));
                                 TindrelQml::provide(engine, &taskServices);
                                 TindrelQml::provide(engine, &aiWorkspace);
                                 TindrelQml::provide(engine, &services);
                                 TindrelQml::provide(engine, &lifecycle);
                                 TindrelQml::provide(engine, &avatars);
                                 engine.addUrlInterceptor(&filesRead);
                             },
                             .configure = [&pinned](QQuickItem &item) { item.setProperty("pinnedID", pinned); },
                             .beforeShow = beforeShow};
        view = scene.show(&root);
        return bool(view);
    }
    /** The main view's own state: page, toolbar task, sheets. */
    [[nodiscard]] QObject *mainState() const
    {
        return root->property("view").value<QObject *>()->property("viewState").value<QObject *>();
    }

    QString folder;
    bool dark;
    /** Runs on the scene's root once it is made, before its window shows. */
    std::function<void(QQuickItem &)> beforeShow;
    std::unique_ptr<ModelContainer> container;
    QList<TindrelTask *> tasks;
    NotificationCenter center;
    std::shared_ptr<TypedDefaults> defaults;
    MacMainWindowLifecycle lifecycle;
    MacRoutes routes;
    TindrelTaskPersistence taskPersistence;
    ProfileAvatarStorage avatars;
    MacWindowServices services;
    ManualClock clock{Date(1000)};
    CalendarSource calendar;
    TaskServices taskServices;
    TindrelStorage storage;
    TindrelStore store;
    // The planning pages' study-session block reads no sessions here.
    IntelligenceWorkspaceServices aiWorkspace{IntelligenceWorkspaceServices::Parts{}};
    QmlFilesRead filesRead;
    QmlSceneWindow view;
    QQuickItem *root = nullptr;
};
} // namespace

class tst_macwindowviews : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QDir m_renders{QStringLiteral(TINDREL_RENDER_DIR)};

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_renders.mkpath(QStringLiteral(".")));
        previous = qInstallMessageHandler(record);
    }

    void states_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("dark");
        for (const char *stage : {"home", "account-card", "help-card", "undo-banner", "create-sheet", "edit-sheet", "help-sheet", "toolbar-task",
                                  "sidebar-hidden", "profile"}) {
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(QString::fromLatin1(stage) + (dark ? QLatin1String("-dark") : QLatin1String("-light"))))
                    << QString::fromLatin1(stage) << dark;
        }
    }
    void states()
    {
        QFETCH(QString, stage);
        QFETCH(bool, dark);
        warnings().clear();
        MainViewFixture f(m_dir.filePath(QString::fromLatin1(QTest::currentDataTag())), dark);
        QVERIFY(f.show());
        QObject *root = f.root;
        QQuickWindow &view = *f.view;
        const QList<TindrelTask *> &tasks = f.tasks;
        TindrelStore &store = f.store;

        if (stage == QLatin1String("undo-banner"))
        {
            store.stageDeletedTasks(*TaskBackupCodec::json({tasks[2]}, {}, {}, {}, {}, Date(790000000.0)), 1200);
            auto *banner = root->findChild<QQuickItem *>(QStringLiteral("undoBanner"));
            QVERIFY(banner);
            LOOP_TRY_COMPARE(banner->opacity(), 1.0);
        }
        else
            QMetaObject::invokeMethod(root, "stage", Q_ARG(QVariant, stage));
        // The cards and the banner animate in: the picture is taken once two frames agree.
        QImage image;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const QImage next = view.grabWindow();
            const bool still = next == image;
            image = next;
            return still;
        }(), 10000);
        QVERIFY(!image.isNull());
        QVERIFY(image.save(m_renders.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"))));
        // A sheet dims the window behind it; every other state shows the page background in the corner.
        const QColor corner = image.pixelColor(image.width() - 8, image.height() - 8);
        if (!stage.endsWith(QLatin1String("-sheet")))
            QVERIFY2(dark ? corner.lightness() < 90 : corner.lightness() > 190, qPrintable(corner.name()));
        // The edit sheet's fields take the window's palette, as in the application, not the desktop's.
        if (stage == QLatin1String("edit-sheet")) {
            QQuickItem *title = shownItem(view.contentItem(), QStringLiteral("titleField"));
            QVERIFY(title);
            const QColor field = image.pixelColor(title->mapToScene(QPointF(title->width() - 12, title->height() / 2)).toPoint());
            QVERIFY2(dark ? field.lightness() < 90 : field.lightness() > 190, qPrintable(field.name()));
        }
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    // The toolbar's pin belongs to the task on screen: it leaves when the task's page closes and
    // when another page is chosen. The help card closes as the help centre opens from it, so it is
    // not still open when the centre closes.
    // The sync and sign-in sheet stands clear of the window's edges by a real margin, or takes the
    // whole height of a window too short for one: never thin dimmed strips above and below it.
    void syncSheetKeepsAMarginOrTheWholeHeight_data()
    {
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("height");
        // A 768-pixel screen under a window manager's title bar.
        QTest::newRow("768-screen-light") << 745 << false << 48 << 649;
        QTest::newRow("768-screen-dark") << 745 << true << 48 << 649;
        QTest::newRow("tall-window") << 900 << false << 100 << 700;
        QTest::newRow("short-window") << 660 << false << 0 << 660;
    }
    void syncSheetKeepsAMarginOrTheWholeHeight()
    {
        QFETCH(int, windowHeight);
        QFETCH(bool, dark);
        QFETCH(int, top);
        QFETCH(int, height);
        warnings().clear();
        MainViewFixture f(m_dir.filePath(QString::fromLatin1(QTest::currentDataTag())), dark);
        QVERIFY(f.show());
        f.view->resize(1366, windowHeight);
        LOOP_TRY_COMPARE(f.view->contentItem()->height(), qreal(windowHeight));
        QObject *sheet = f.root->findChild<QObject *>(QStringLiteral("syncSheet"));
        QVERIFY(sheet);
        QVERIFY(QMetaObject::invokeMethod(sheet, "open"));
        LOOP_TRY_VERIFY(sheet->property("opened").toBool());
        auto *frame = qvariant_cast<QQuickItem *>(sheet->property("background"));
        QVERIFY(frame);
        const QRectF shown = frame->mapRectToScene(frame->boundingRect());
        QVERIFY2(qAbs(shown.top() - top) <= 1 && qAbs(shown.height() - height) <= 1,
                 qPrintable(QStringLiteral("%1 + %2").arg(shown.top()).arg(shown.height())));
        QCOMPARE(qRound(shown.width()), 760);
        // The sheet's own background, not the dimmed window, right under its top and above its bottom edge.
        const QImage image = f.view->grabWindow();
        QVERIFY(image.save(m_renders.filePath(QStringLiteral("sync-sheet-") + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"))));
        const QColor inside = image.pixelColor(int(shown.center().x()), int(shown.top()) + 2);
        const QColor below = image.pixelColor(int(shown.center().x()), int(shown.bottom()) - 3);
        QVERIFY2(qAbs(inside.lightness() - below.lightness()) < 12, qPrintable(inside.name() + QLatin1Char(' ') + below.name()));
        // The school connection's services are not this test's: its sheet shows without them.
        warnings().removeIf([](const QString &message) { return message.contains(QLatin1String("\"ManageBacConnection\" is not available")); });
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    // A symbol drawn under a faded item takes a second texture material, which a first start's
    // frame waits for the software renderer to compile: the home page draws every one unfaded.
    void homePageDrawsItsSymbolsUnfaded_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void homePageDrawsItsSymbolsUnfaded()
    {
        QFETCH(bool, dark);
        MainViewFixture f(m_dir.filePath(QStringLiteral("unfaded-") + QString::fromLatin1(QTest::currentDataTag())), dark);
        QVERIFY(f.show());
        QTRY_VERIFY(f.view->contentItem()->findChild<QQuickItem *>(QStringLiteral("messagesButton")));
        int symbols = 0;
        QStringList faded;
        QList<QQuickItem *> pending{f.view->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            if (!item->isVisible())
                continue;
            pending.append(item->childItems());
            if (!item->inherits("QQuickPaintedItem"))
                continue;
            ++symbols;
            qreal opacity = 1;
            for (QQuickItem *up = item; up; up = up->parentItem())
                opacity *= up->opacity();
            if (opacity < 1)
                faded << item->property("name").toString();
        }
        QVERIFY2(symbols >= 10, qPrintable(QString::number(symbols)));
        QVERIFY2(faded.isEmpty(), qPrintable(faded.join(u' ')));
    }

    // Clipped drawing costs a software renderer shader variants of its own. The first frame shows
    // the home page at its top and the sidebar's list whole, so it draws without a clip; from the
    // next frame on, scrolled content stays inside the page, clear of the toolbar above it.
    void firstFrameDrawsUnclippedThenThePageClips()
    {
        MainViewFixture f(m_dir.filePath(QStringLiteral("clip")), false);
        struct FirstFrame
        {
            std::atomic<bool> seen = false;
            bool homeClips = true;
            bool listClips = true;
            QImage shown;
        };
        auto first = std::make_shared<FirstFrame>();
        f.beforeShow = [first](QQuickItem &root) {
            QQuickWindow *window = root.window();
            // The first frame as the X server holds it, before the window draws another.
            QObject::connect(window, &QQuickWindow::frameSwapped, window, [first, window] {
                if (first->seen && first->shown.isNull())
                    first->shown = window->screen()->grabWindow(window->winId()).toImage();
            }, Qt::QueuedConnection);
            // On the render thread, while the scene is handed over and the items stand still.
            QObject::connect(window, &QQuickWindow::afterSynchronizing, window, [first, window] {
                auto *home = window->contentItem()->findChild<QQuickItem *>(QStringLiteral("homeScroller"));
                auto *list = window->contentItem()->findChild<QQuickItem *>(QStringLiteral("sidebarList"));
                if (first->seen || !home || !list)
                    return;
                first->homeClips = home->clip();
                first->listClips = list->clip();
                first->seen = true;
            }, Qt::DirectConnection);
        };
        QVERIFY(f.show());
        QTRY_VERIFY(first->seen);
        QVERIFY(!first->homeClips);
        QVERIFY(!first->listClips);

        auto *home = f.view->contentItem()->findChild<QQuickItem *>(QStringLiteral("homeScroller"));
        auto *list = f.view->contentItem()->findChild<QQuickItem *>(QStringLiteral("sidebarList"));
        QTRY_VERIFY(home->clip());
        QVERIFY(list->clip());
        QTRY_VERIFY(!first->shown.isNull());
        // Clipped, the page looks as that frame showed it.
        QSignalSpy swapped(f.view.get(), &QQuickWindow::frameSwapped);
        f.view->update();
        QTRY_VERIFY(!swapped.isEmpty());
        // Text may shade a level or two apart once the glyph cache has grown; anything drawn
        // outside the page or the list would differ by far more.
        const QImage later = f.view->screen()->grabWindow(f.view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = first->shown.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(later.size(), shown.size());
        int apart = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = later.pixel(x, y);
                apart += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) > 16;
            }
        QCOMPARE(apart, 0);
        const qreal scroll = home->property("contentHeight").toReal() - home->height();
        QVERIFY2(scroll > 60, qPrintable(QString::number(scroll)));
        const QRect strip(home->mapToScene({0, 0}).toPoint() - QPoint(0, 40), QSize(int(home->width()), 40));
        const QImage before = f.view->grabWindow().copy(strip);
        home->setProperty("contentY", scroll);
        const QImage after = f.view->grabWindow().copy(strip);
        QCOMPARE(after, before);
    }

    void toolbarPinAndHelpCardLeaveWithWhatTheyBelongTo()
    {
        warnings().clear();
        MainViewFixture f(m_dir.filePath(QStringLiteral("leaving")), false);
        QVERIFY(f.show());
        QObject *mainView = f.root->property("view").value<QObject *>();
        QObject *state = f.mainState();
        auto *toolbar = mainView->findChild<QQuickItem *>(QStringLiteral("newTaskButton"))->parentItem();
        while (toolbar && !toolbar->findChild<QQuickItem *>(QStringLiteral("pinButton")))
            toolbar = toolbar->parentItem();
        QVERIFY(toolbar);
        QQuickItem *pin = toolbar->findChild<QQuickItem *>(QStringLiteral("pinButton"));
        auto *pageTask = mainView->findChild<QQuickItem *>(QStringLiteral("pageTaskDetail"));
        QVERIFY(pin && pageTask);
        const QString id = f.tasks[0]->id().toString(QUuid::WithoutBraces);
        const auto openTask = [&] {
            QMetaObject::invokeMethod(mainView, "openTaskInPage", Q_ARG(QVariant, id));
            LOOP_TRY_VERIFY(pin->isVisible());
        };

        openTask();
        QCOMPARE(pin->property("label").toString(), QStringLiteral("Unpin Task"));
        QMetaObject::invokeMethod(pageTask->property("item").value<QObject *>(), "closed"); // its Back
        LOOP_TRY_VERIFY(!pageTask->isVisible());
        QVERIFY(!pin->isVisible());
        for (const QString &page : {QStringLiteral("today"), QStringLiteral("messages"), QStringLiteral("home")}) {
            openTask();
            state->setProperty("selection", page);
            LOOP_TRY_COMPARE(state->property("page").toString(), page);
            QVERIFY2(!pin->isVisible(), qPrintable(page));
        }

        QObject *sidebarState = shownItem(f.view->contentItem(), QStringLiteral("sidebar"))->property("state").value<QObject *>();
        QMetaObject::invokeMethod(sidebarState, "toggleHelp");
        QQuickItem *row = nullptr;
        LOOP_TRY_VERIFY((row = shownItem(f.view->contentItem(), QStringLiteral("helpRow1"))));
        auto *helpSheet = mainView->findChild<QObject *>(QStringLiteral("helpSheet"));
        QVERIFY(helpSheet);
        QTest::mouseClick(f.view.get(), Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
        LOOP_TRY_VERIFY(helpSheet->property("opened").toBool());
        QVERIFY(!sidebarState->property("isShowingHelp").toBool());
        QMetaObject::invokeMethod(helpSheet, "close");
        LOOP_TRY_VERIFY(!helpSheet->property("visible").toBool());
        QVERIFY(!sidebarState->property("isShowingHelp").toBool());
        LOOP_TRY_VERIFY(!shownItem(f.view->contentItem(), QStringLiteral("helpRow1")));
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    // The account and help cards, read when they first open: the account card names the student and
    // opens the profile, Escape closes either card, and the account card hands the focus back.
    void sidebarCardsOpenAndClose()
    {
        warnings().clear();
        MainViewFixture f(m_dir.filePath(QStringLiteral("cards")), false);
        QVERIFY(f.show());
        QObject *state = f.mainState();
        QQuickItem *sidebar = shownItem(f.view->contentItem(), QStringLiteral("sidebar"));
        QObject *sidebarState = sidebar->property("state").value<QObject *>();
        for (const char *card : {"MacAccountMenu.qml", "MacHelpMenu.qml"})
            QVERIFY2(!f.filesRead.names().contains(QLatin1String(card)), card);

        QMetaObject::invokeMethod(sidebarState, "toggleAccountMenu");
        QQuickItem *row = nullptr;
        LOOP_TRY_VERIFY((row = shownItem(sidebar, QStringLiteral("accountProfileRow"))) && row->height() > 0);
        QVERIFY(f.filesRead.names().contains(QStringLiteral("MacAccountMenu.qml")));
        const QString title = sidebarState->property("accountTitle").toString();
        QVERIFY(!title.isEmpty());
        const QList<QQuickItem *> parts = row->findChildren<QQuickItem *>();
        QVERIFY(std::any_of(parts.begin(), parts.end(), [&](QQuickItem *part) { return part->property("text").toString() == title; }));
        QTest::keyClick(f.view.get(), Qt::Key_Escape);
        LOOP_TRY_VERIFY(!sidebarState->property("isShowingAccountMenu").toBool());
        LOOP_TRY_VERIFY(sidebar->findChild<QQuickItem *>(QStringLiteral("accountButton"))->hasActiveFocus());

        QMetaObject::invokeMethod(sidebarState, "toggleAccountMenu");
        LOOP_TRY_VERIFY((row = shownItem(sidebar, QStringLiteral("accountProfileRow"))) && row->height() > 0);
        QTest::mouseClick(f.view.get(), Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
        LOOP_TRY_COMPARE(state->property("page").toString(), QStringLiteral("profile"));
        QVERIFY(!sidebarState->property("isShowingAccountMenu").toBool());

        QMetaObject::invokeMethod(sidebarState, "toggleHelp");
        LOOP_TRY_VERIFY((row = shownItem(sidebar, QStringLiteral("helpRow0"))) && row->height() > 0);
        QTest::keyClick(f.view.get(), Qt::Key_Escape);
        LOOP_TRY_VERIFY(!sidebarState->property("isShowingHelp").toBool());
        LOOP_TRY_VERIFY(!shownItem(sidebar, QStringLiteral("helpRow0")));
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    // A pinned row's context menu, made when it first opens, unpins that row's task and no other.
    void pinnedRowMenuUnpinsItsTask()
    {
        warnings().clear();
        MainViewFixture f(m_dir.filePath(QStringLiteral("unpinning")), false);
        QVERIFY(f.show());
        QQuickItem *row = nullptr;
        LOOP_TRY_VERIFY((row = shownItem(f.view->contentItem(), QStringLiteral("pinnedTaskRow"))) && row->height() > 0);
        const auto madeMenus = [&row] {
            int count = 0;
            for (QObject *object : row->findChildren<QObject *>())
                count += object->inherits("QQuickMenu");
            return count;
        };
        QCOMPARE(madeMenus(), 0);
        const QString title = row->property("title").toString();
        QTest::mouseClick(f.view.get(), Qt::RightButton, {}, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
        QQuickItem *entry = nullptr;
        const auto findEntry = [&](auto &&self, QQuickItem *item) -> QQuickItem * {
            if (!item->isVisible())
                return nullptr;
            if (item->inherits("QQuickMenuItem") && item->property("text").toString() == u"Unpin Task" && item->height() > 0)
                return item;
            for (QQuickItem *child : item->childItems())
                if (QQuickItem *found = self(self, child))
                    return found;
            return nullptr;
        };
        LOOP_TRY_VERIFY((entry = findEntry(findEntry, f.view->contentItem())));
        QCOMPARE(madeMenus(), 1);
        QTest::mouseClick(f.view.get(), Qt::LeftButton, {}, entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
        TindrelTask *const unpinned = f.tasks[0]->title() == title ? f.tasks[0] : f.tasks[1];
        TindrelTask *const kept = unpinned == f.tasks[0] ? f.tasks[1] : f.tasks[0];
        QCOMPARE(unpinned->title(), title);
        LOOP_TRY_VERIFY(!unpinned->isPinned());
        QVERIFY(kept->isPinned());
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    // The New Task sheet's academic-planning block plans the new task: the topics of its subject,
    // the exam plan for an exam, the goal within 0 to 100 and the done count never above it, the
    // target score read in the student's number format; the plan is saved with the task.
    void creationSheetPlansTheNewTask()
    {
        warnings().clear();
        CreateFixture f(Curriculum::ib, {QStringLiteral("Physics HL"), QStringLiteral("TOK")});
        TindrelTopic::Init waves;
        waves.title = QStringLiteral("Waves");
        waves.subject = QStringLiteral("Physics HL");
        const QUuid wavesID = f.context()->insert(std::make_unique<TindrelTopic>(waves))->id();
        TindrelTopic::Init poetry;
        poetry.title = QStringLiteral("Poetry");
        poetry.subject = QStringLiteral("English A");
        f.context()->insert(std::make_unique<TindrelTopic>(poetry));
        f.saveRecords();
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });

        const QmlScene scene{.imports = QStringLiteral("import Tindrel.Desktop.Window"),
                             .body = QStringLiteral("MacCreateTaskSheetContent { anchors.fill: parent }"),
                             .size = {560, 1500},
                             .prepare = [&f](QQmlEngine &engine) {
                                 TindrelQml::provide(engine, &f.services);
                             },
                             .activate = true};
        QQuickItem *root = nullptr;
        auto view = scene.show(&root);
        QVERIFY(view);
        const auto find = [&view](const QString &name) { return shownItem(view->contentItem(), name); };
        const auto click = [&view](QQuickItem *item) {
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        LOOP_TRY_VERIFY(find(QStringLiteral("typeCard_exam")));
        click(find(QStringLiteral("typeCard_exam")));
        QQuickItem *editor = nullptr;
        LOOP_TRY_VERIFY((editor = find(QStringLiteral("planningEditor"))) && editor->property("item").value<QQuickItem *>());
        auto *form = qobject_cast<CreateTaskFormState *>(editor->property("item").value<QObject *>()->property("form").value<QObject *>());
        QVERIFY(form);
        form->chooseSubject(QStringLiteral("Physics HL"));

        // Only the subject's topic is offered; a click links it.
        QQuickItem *picker = nullptr;
        LOOP_TRY_VERIFY((picker = find(QStringLiteral("topicPicker"))));
        const QVariantList offered = editor->property("item").value<QObject *>()->property("planning").value<QObject *>()->property("availableTopics").toList();
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.first().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Waves"));
        QList<QQuickItem *> chips;
        for (QQuickItem *item : picker->childItems())
            if (item->objectName() == QLatin1String("topicChip"))
                chips << item;
        QCOMPARE(chips.size(), 1);
        QQuickItem *chip = chips.first();
        chip->forceActiveFocus();
        QTest::keyClick(view.get(), Qt::Key_Space);
        LOOP_TRY_COMPARE(form->selectedTopicIDs(), QSet<QUuid>{wavesID});

        // The steppers, by keyboard: the goal to 3, the done count up five times stops at the goal,
        // and lowering the goal lowers the done count with it.
        const auto press = [&](const QString &stepper, Qt::Key key, int times) {
            QQuickItem *item = find(stepper);
            QVERIFY(item);
            item->forceActiveFocus();
            for (int i = 0; i < times; ++i)
                QTest::keyClick(view.get(), key);
        };
        press(QStringLiteral("pastPaperGoalStepper"), Qt::Key_Up, 3);
        QCOMPARE(form->pastPaperTarget(), 3);
        press(QStringLiteral("pastPapersCompletedStepper"), Qt::Key_Up, 5);
        QCOMPARE(form->pastPapersCompleted(), 3);
        press(QStringLiteral("pastPaperGoalStepper"), Qt::Key_Down, 1);
        QCOMPARE(form->pastPaperTarget(), 2);
        QCOMPARE(form->pastPapersCompleted(), 2);
        QCOMPARE(find(QStringLiteral("pastPapersCompletedStepper"))->property("value").toInt(), 2);

        // "6,5" is six and a half where the comma is the decimal sign.
        QQuickItem *score = find(QStringLiteral("targetScoreField"));
        QVERIFY(score);
        score->forceActiveFocus();
        LOOP_TRY_VERIFY(score->hasActiveFocus());
        for (char key : {'6', ',', '5'})
            QTest::keyClick(view.get(), key);
        LOOP_TRY_COMPARE(form->targetScore(), std::optional<double>(6.5));
        QVERIFY(view->grabWindow().save(m_renders.filePath(QStringLiteral("create-sheet-planning-light.png"))));

        QQuickItem *save = find(QStringLiteral("saveButton"));
        QVERIFY(save);
        QVERIFY(QMetaObject::invokeMethod(save, "clicked"));
        LOOP_TRY_COMPARE(f.tasks().size(), 1);
        const TindrelTask *saved = f.tasks().first();
        QCOMPARE(saved->topicIDs(), QList<QUuid>{wavesID});
        QCOMPARE(saved->targetScore(), std::optional<double>(6.5));
        QCOMPARE(saved->pastPaperTarget(), qint64(2));
        QCOMPARE(saved->pastPapersCompleted(), qint64(2));
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    // A menu with shortcuts and a disabled item, an alert, and the close alert in its own window.
    void menuAndAlerts_data()
    {
        addAppearanceRows();
    }
    void menuAndAlerts()
    {
        QFETCH(bool, dark);
        warnings().clear();
        NotificationCenter center;
        auto defaults = std::make_shared<TypedDefaults>(m_dir.filePath(QStringLiteral("alerts-%1.ini").arg(dark)));
        MacMainWindowLifecycle lifecycle(&center, defaults, {});
        const QmlScene scene{.imports = QStringLiteral("import QtQuick.Controls\nimport Tindrel.Desktop.Window"),
                             .body = QStringLiteral(R"(
    color: TindrelStyle.windowBackground
    function openAll() { menu.popup(20, 20); alert.open() }
    Menu {
        id: menu
        delegate: TindrelMenuItem {}
        Action { text: "New Task"; shortcut: StandardKey.New }
        Action { text: "Check for Updates…"; enabled: false }
        Action { text: "Settings…"; shortcut: "Ctrl+," }
    }
    TindrelAlertDialog {
        id: alert
        x: 250; y: 160
        title: "Unable to Save Changes"
        message: "Your changes could not be saved and were reverted."
        cancelButtonText: "Cancel"
    }
    MacCloseAlertWindow { objectName: "closeAlert" }
)"),
                             .size = {640, 420},
                             .dark = dark,
                             .rootType = QStringLiteral("Rectangle"),
                             .prepare = [&lifecycle](QQmlEngine &engine) { TindrelQml::provide(engine, &lifecycle); }};
        QQuickItem *root = nullptr;
        const QmlSceneWindow shown = scene.show(&root);
        QVERIFY(shown);
        QQuickWindow &view = *shown;
        QMetaObject::invokeMethod(root, "openAll");
        QImage image;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const QImage next = view.grabWindow();
            const bool still = next == image;
            image = next;
            return still;
        }(), 10000);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(image.save(m_renders.filePath(QStringLiteral("menu-and-alert-") + tag + QStringLiteral(".png"))));

        lifecycle.handleLastWindowClosed();
        auto *closeAlert = root->findChild<QQuickWindow *>(QStringLiteral("closeAlert"));
        QVERIFY(closeAlert);
        LOOP_TRY_VERIFY(closeAlert->isExposed());
        QImage alertImage;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const QImage next = closeAlert->grabWindow();
            const bool still = next == alertImage;
            alertImage = next;
            return still;
        }(), 10000);
        QVERIFY(alertImage.save(m_renders.filePath(QStringLiteral("close-alert-") + tag + QStringLiteral(".png"))));
        // Escape cancels the close: nothing is stored.
        QTest::keyClick(closeAlert, Qt::Key_Escape);
        QVERIFY(!lifecycle.isShowingCloseAlert());
        QVERIFY(!defaults->contains(QStringLiteral("tindrel.window-close-behavior")));
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }
};

TINDREL_TEST_MAIN(tst_macwindowviews)
#include "tst_macwindowviews.moc"
