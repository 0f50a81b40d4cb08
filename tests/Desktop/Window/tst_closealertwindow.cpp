// The close question in its own window under openbox, as a student's desktop shows it: a question
// with its two answers and no window buttons to minimise or maximise it; read from the screen, light and dark.
#include "AppearanceRows.h"
#include "QmlScene.h"
#include "../../ManageBac/Connection/X11ManagedWindows.h"
#include "Desktop/Window/MacMainWindowLifecycle.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Theme/TindrelQmlSingleton.h"

#include "EventLoopWait.h"
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <xcb/xcb.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_WindowPlugin)

namespace {

xcb_atom_t internedAtom(xcb_connection_t *c, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr), &free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

/** The frame's left, right, top and bottom widths the window manager reports (`_NET_FRAME_EXTENTS`). */
QList<quint32> frameExtents(quint32 window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, internedAtom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &free);
    QList<quint32> extents;
    if (!reply || reply->format != 32)
        return extents;
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        extents.append(values[i]);
    return extents;
}

} // namespace

class tst_closealertwindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QDir m_renders{QStringLiteral(TINDREL_RENDER_DIR)};
    QProcess m_windowManager;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_renders.mkpath(QStringLiteral(".")));
        QVERIFY2(X11ManagedWindows::startWindowManager(m_windowManager), "openbox is missing: scripts/install-deps installs it");
    }
    void cleanupTestCase()
    {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(10000);
    }

    void framedAsAQuestion_data() { addAppearanceRows(); }
    void framedAsAQuestion()
    {
        QFETCH(bool, dark);
        NotificationCenter center;
        auto defaults = std::make_shared<TypedDefaults>(m_dir.filePath(QStringLiteral("close-%1.ini").arg(dark)));
        MacMainWindowLifecycle lifecycle(&center, defaults, {});
        // Over the main window it belongs to, as the application makes it.
        const QmlScene scene{.imports = QStringLiteral("import Tindrel.Desktop.Window"),
                             .body = QStringLiteral("MacCloseAlertWindow { objectName: \"closeAlert\"; transientParent: sceneRoot.Window.window }"),
                             .size = {1000, 700},
                             .dark = dark,
                             .prepare = [&lifecycle](QQmlEngine &engine) { TindrelQml::provide(engine, &lifecycle); }};
        QQuickItem *root = nullptr;
        const QmlSceneWindow shown = scene.show(&root);
        QVERIFY(shown);
        lifecycle.handleLastWindowClosed();
        auto *alert = root->findChild<QQuickWindow *>(QStringLiteral("closeAlert"));
        QVERIFY(alert);
        LOOP_TRY_VERIFY(X11ManagedWindows::ofThisProcess().contains(quint32(alert->winId())));
        // The picture as the screen shows it, with whatever the window manager draws around it.
        // Once it has the keyboard its default button wears the focus ring: the picture waits for that.
        LOOP_TRY_VERIFY(alert->isExposed() && alert->isActive());
        QImage image;
        QVERIFY(EventLoopWait::until([&] {
            const QRect frame = alert->frameGeometry().adjusted(-12, -12, 12, 12);
            const QImage next = alert->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
            return std::exchange(image, next) == next && !next.isNull();
        }, 10000));
        QVERIFY(image.save(m_renders.filePath(QStringLiteral("close-alert-framed-%1.png").arg(dark ? u"dark" : u"light"))));
        // No frame of the window manager's, so none of its buttons: the extents it reports are all 0.
        LOOP_TRY_COMPARE(frameExtents(quint32(alert->winId())), (QList<quint32>{0, 0, 0, 0}));
        QCOMPARE(alert->frameGeometry(), alert->geometry());
        QTest::keyClick(alert, Qt::Key_Escape);
        QVERIFY(!lifecycle.isShowingCloseAlert());
    }
};

TINDREL_TEST_MAIN(tst_closealertwindow)
#include "tst_closealertwindow.moc"
