// The main window's views over a real store: every state a student meets, drawn in light and
// dark and kept as pictures, with no QML warning on the way.
#include "AppearanceRows.h"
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

#include "TestMain.h"
#include "Intelligence/Workspace/IntelligenceWorkspaceServices.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtQuick/QQuickWindow>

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

const char *scene = R"(
import QtQuick
import Tindrel.Components
import Tindrel.Desktop.Window
import Tindrel.Theme

Item {
    id: root
    width: 1100
    height: 720
    property alias view: main
    function stage(name) {
        const sidebar = main.findSidebar()
        switch (name) {
        case "account-card": sidebar.state.toggleAccountMenu(); break
        case "help-card": sidebar.state.toggleHelp(); break
        case "help-sheet": sidebar.openHelp("managebac"); break
        case "create-sheet": main.viewState.newTask(); break
        case "edit-sheet": main.viewState.activeTaskID = pinnedID; main.viewState.editToolbarTask(); break
        case "toolbar-task": main.viewState.activeTaskID = pinnedID; break
        case "sidebar-hidden": main.viewState.toggleSidebar(); break
        case "profile": main.viewState.selection = "profile"; break
        }
    }
    Component.onCompleted: Theme.displayMode = displayMode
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
}
)";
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
        const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        auto container = std::move(ModelContainer::open(folder + QStringLiteral("/Tindrel.store"),
                                                        TindrelPersistence::models()).value());
        ModelContext &context = *container->mainContext();
        QList<TindrelTask *> tasks;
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
        QVERIFY(context.save());

        NotificationCenter center;
        auto defaults = std::make_shared<TypedDefaults>(folder + QStringLiteral("/defaults.ini"));
        MacMainWindowLifecycle lifecycle(&center, defaults, {});
        MacRoutes routes(&center);
        TindrelTaskPersistence taskPersistence(nullptr, &center);
        ProfileAvatarStorage avatars(folder + QStringLiteral("/Tindrel"), defaults);
        MacWindowServices services(defaults, &lifecycle, &routes, &avatars);
        ManualClock clock(Date(1000));
        const auto london = [] { return Calendar(QTimeZone("Europe/London"), QLocale(QLocale::English, QLocale::UnitedKingdom)); };
        CalendarSource calendar(london);
        TaskServices taskServices({&clock, &calendar, &taskPersistence, nullptr, nullptr, &center});
        taskServices.setContext(&context);
        TindrelStorage storage;
        storage.loadProfile = [] {
            return std::optional<LearningProfile>(LearningProfile{QStringLiteral("Ana Lima"), Curriculum::ib,
                                                                  {QStringLiteral("TOK")}, {}, 0, 0});
        };
        storage.saveProfile = [](const LearningProfile &) {};
        storage.clearProfile = [] {};
        TindrelStore store(storage, true, defaults, [](auto, QObject *, std::function<void()>) {});
        // The planning pages' study-session block reads no sessions here.
        IntelligenceWorkspaceServices aiWorkspace{IntelligenceWorkspaceServices::Parts{}};

        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.engine()->addImageProvider(ProfileAvatarImageProvider::providerId, new ProfileAvatarImageProvider(&avatars));
        TindrelQml::provide(*view.engine(), &taskServices);
        TindrelQml::provide(*view.engine(), &aiWorkspace);
        TindrelQml::provide(*view.engine(), &services);
        TindrelQml::provide(*view.engine(), &lifecycle);
        TindrelQml::provide(*view.engine(), &avatars);
        view.rootContext()->setContextProperty(QStringLiteral("testStore"), &store);
        view.rootContext()->setContextProperty(QStringLiteral("displayMode"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
        view.rootContext()->setContextProperty(QStringLiteral("pinnedID"), tasks[0]->id().toString(QUuid::WithoutBraces));
        QQmlComponent component(view.engine());
        component.setData(scene, QUrl(QStringLiteral("qrc:/tests/MainViewScene.qml")));
        QObject *root = component.create(view.rootContext());
        QVERIFY2(root, qPrintable(component.errorString()));
        view.setContent(QUrl(), &component, root);
        view.resize(1100, 720);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        if (stage == QLatin1String("undo-banner"))
        {
            store.stageDeletedTasks(*TaskBackupCodec::json({tasks[2]}, {}, {}, {}, {}, Date(790000000.0)), 1200);
            auto *banner = root->findChild<QQuickItem *>(QStringLiteral("undoBanner"));
            QVERIFY(banner);
            QTRY_COMPARE(banner->opacity(), 1.0);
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
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
        delete root;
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
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        TindrelQml::provide(*view.engine(), &lifecycle);
        view.rootContext()->setContextProperty(QStringLiteral("displayMode"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QQmlComponent component(view.engine());
        component.setData(R"(
import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Desktop.Window
import Tindrel.Theme
Rectangle {
    width: 640; height: 420
    color: TindrelStyle.windowBackground
    Component.onCompleted: Theme.displayMode = displayMode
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
}
)", QUrl(QStringLiteral("qrc:/tests/AlertScene.qml")));
        QObject *root = component.create(view.rootContext());
        QVERIFY2(root, qPrintable(component.errorString()));
        view.setContent(QUrl(), &component, root);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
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
        QTRY_VERIFY(closeAlert->isExposed());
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
        delete root;
    }
};

TINDREL_TEST_MAIN(tst_macwindowviews)
#include "tst_macwindowviews.moc"
