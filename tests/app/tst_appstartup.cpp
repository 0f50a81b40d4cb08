// Starts the real application on the session's X display with fresh folders and looks at what it draws.
#include "Platform/TypedDefaults.h"

#include "EventLoopWait.h"
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// A start-up, two windows' first frames and their pictures; on a loaded two-core machine running
// the suite in parallel that takes far longer than the second or two it takes alone.
constexpr int launchTimeout = 180000;

/** What the defaults hold before the launch: the consent given or not, and an appearance record. */
struct Launch
{
    bool accepted = false;
    QByteArray appearance;
    /** The store file is there but empty, as after a disk that lost it: damaged, never a new store. */
    bool emptyStore = false;
};

QByteArray appearance(const QByteArray &mode, const QByteArray &accent)
{
    return "{\"displayMode\":\"" + mode + "\",\"backgroundStyle\":\"aurora\",\"accent\":\"" + accent + "\"}";
}

/** Fresh XDG folders under `root` for one launch on the session's display. */
QProcessEnvironment isolatedEnvironment(const QTemporaryDir &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = root.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QString::fromLatin1(name), path);
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QT_QUICK_CONTROLS_STYLE"));
    return env;
}

void acceptConsent(const QTemporaryDir &root)
{
    TypedDefaults defaults(root.filePath(QStringLiteral("xdg_config_home/Tindrel/Tindrel.ini")));
    defaults.setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), 2);
    defaults.setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), QStringLiteral(TINDREL_VERSION_TEXT));
    QVERIFY(defaults.sync());
}

/** One top-level X window of a running program, as the X server has it. */
struct ShownWindow
{
    xcb_window_t id = 0;
    QSize size;
};

/**
 * The session's X server seen from outside the program: which of its top-level windows are
 * mapped, and the close request a window manager sends when the student clicks a window's close
 * button. There is no window manager here, so the program's windows are the root's children.
 */
class XSession
{
public:
    XSession() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_pid = atom("_NET_WM_PID");
        m_protocols = atom("WM_PROTOCOLS");
        m_delete = atom("WM_DELETE_WINDOW");
    }
    ~XSession() { xcb_disconnect(m_connection); }
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    /** The mapped top-level windows of process `pid`. */
    QList<ShownWindow> shownWindows(qint64 pid) const
    {
        QList<ShownWindow> shown;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        if (!tree)
            return shown;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            const xcb_window_t window = children[i];
            xcb_get_property_reply_t *owner = xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, window, m_pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            const bool ours = owner && xcb_get_property_value_length(owner) == 4
                && *static_cast<const quint32 *>(xcb_get_property_value(owner)) == quint32(pid);
            free(owner);
            if (!ours)
                continue;
            xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
            xcb_get_geometry_reply_t *geometry =
                xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
            if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                shown.append({window, QSize(geometry->width, geometry->height)});
            free(attributes);
            free(geometry);
        }
        free(tree);
        return shown;
    }

    /** The program's shown main window (the only one of its size), or 0. */
    xcb_window_t mainWindow(qint64 pid) const
    {
        for (const ShownWindow &window : shownWindows(pid)) {
            if (window.size.width() >= 900)
                return window.id;
        }
        return 0;
    }
    /** The shown close question (its own 440-wide window), or 0. */
    xcb_window_t closeAlert(qint64 pid) const
    {
        for (const ShownWindow &window : shownWindows(pid)) {
            if (window.size.width() == 440)
                return window.id;
        }
        return 0;
    }

    /** The colour the window shows now at `x`, `y` (negative: from the right or bottom edge). */
    QColor pixel(xcb_window_t window, int x, int y) const
    {
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!geometry)
            return {};
        const int left = x < 0 ? geometry->width + x : x;
        const int top = y < 0 ? geometry->height + y : y;
        free(geometry);
        xcb_get_image_reply_t *reply = xcb_get_image_reply(
            m_connection, xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(left), int16_t(top), 1, 1, ~0u),
            nullptr);
        if (!reply)
            return {};
        QColor colour;
        if (xcb_get_image_data_length(reply) == 4) // 24- and 32-bit visuals: one pixel in four bytes, blue first
            colour = QColor::fromRgb(*reinterpret_cast<const quint32 *>(xcb_get_image_data(reply)) & 0xffffff);
        free(reply);
        return colour;
    }

    /** A tray host has taken the display's tray selection. */
    bool hasTray() const
    {
        const xcb_atom_t tray = atom("_NET_SYSTEM_TRAY_S0");
        xcb_get_selection_owner_reply_t *owner =
            xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, tray), nullptr);
        const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
        free(owner);
        return owned;
    }

    /** What a window manager sends for a click on the window's close button. */
    void requestClose(xcb_window_t window) const
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = m_protocols;
        event.data.data32[0] = m_delete;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t atom(const char *name) const
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pid = XCB_ATOM_NONE;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_delete = XCB_ATOM_NONE;
};

/**
 * A session bus of the test's own with a desktop portal on it whose colour scheme the test sets,
 * so a switch of the desktop's appearance reaches only the program under test.
 */
class PortalBus : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    PortalBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                       QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted())
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
        }
        address = QString::fromUtf8(m_daemon.readLine().trimmed());
        if (address.isEmpty())
            return;
        m_bus = QDBusConnection::connectToBus(address, QStringLiteral("portal"));
        m_bus->registerObject(path, this, QDBusConnection::ExportAllSlots);
        m_bus->registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    ~PortalBus() override
    {
        if (m_bus)
            QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished();
    }
    [[nodiscard]] bool ready() const { return m_bus && m_bus->isConnected(); }

    /** The desktop switches its appearance: 1 prefers dark, 2 light. */
    void setColorScheme(uint scheme)
    {
        colorScheme = scheme;
        QDBusMessage changed = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Settings"),
                                                          QStringLiteral("SettingChanged"));
        changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
                << QVariant::fromValue(QDBusVariant(scheme));
        m_bus->send(changed);
    }

    QString address;
    uint colorScheme = 2;

public Q_SLOTS:
    QDBusVariant Read(const QString &settingsNamespace, const QString &key)
    {
        if (settingsNamespace == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
        return QDBusVariant(QVariant());
    }

private:
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
    QProcess m_daemon;
    std::optional<QDBusConnection> m_bus;
};

/** A tray host on the session's display for as long as it lives. */
class TrayHost
{
public:
    TrayHost()
    {
        m_process.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                                                   QStringLiteral("right"), QStringLiteral("--SetDockType"), QStringLiteral("true")});
    }
    ~TrayHost()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    [[nodiscard]] bool started() { return m_process.waitForStarted(); }

private:
    QProcess m_process;
};

/** The program left running (no screenshot), stopped at the end of the test whatever happened. */
class RunningApp
{
public:
    explicit RunningApp(const QProcessEnvironment &env)
    {
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(TINDREL_APP_BINARY), {});
    }
    ~RunningApp()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
    QProcess &process() { return m_process; }
    [[nodiscard]] qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

const QByteArray profileJson = "{\"name\":\"Ana\",\"curriculum\":\"ib\",\"subjects\":[\"TOK\",\"EE\",\"CAS\"],"
                               "\"extraLearning\":[],\"completedTasks\":12,\"totalTasks\":15}";

/** A student who has agreed and set up before, with `closeBehavior` stored (none when empty). */
void returningStudent(const QTemporaryDir &root, const QString &closeBehavior)
{
    acceptConsent(root);
    if (!closeBehavior.isEmpty()) {
        TypedDefaults defaults(root.filePath(QStringLiteral("xdg_config_home/Tindrel/Tindrel.ini")));
        defaults.setText(QStringLiteral("tindrel.window-close-behavior"), closeBehavior);
        QVERIFY(defaults.sync());
    }
    const QString data = root.filePath(QStringLiteral("xdg_data_home/Tindrel"));
    QVERIFY(QDir().mkpath(data));
    QFile profile(data + QStringLiteral("/LearningProfile.json"));
    QVERIFY(profile.open(QIODevice::WriteOnly));
    profile.write(profileJson);
}
} // namespace

Q_DECLARE_METATYPE(Launch)

class tst_appstartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QDir().mkpath(QStringLiteral(TINDREL_SCREENSHOT_DIR));
    }

    void mainWindowScreenshot_data()
    {
        QTest::addColumn<Launch>("settings");
        QTest::addColumn<bool>("withProfile");
        QTest::addColumn<bool>("blockStore");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QByteArray>("openedFile");
        QTest::addColumn<QString>("page");

        QTest::newRow("first-launch-consent-light")
            << Launch{} << false << false << false << QByteArray() << QStringLiteral("consentPage");
        // A profile from before consent was asked: the same window in upgrade mode.
        QTest::newRow("upgrade-consent-light")
            << Launch{} << true << false << false << QByteArray() << QStringLiteral("consentPage");
        QTest::newRow("onboarding-dark")
            << Launch{true, appearance("dark", "green")} << false << false << true << QByteArray()
            << QStringLiteral("onboardingPage");
        QTest::newRow("dashboard-light")
            << Launch{true, appearance("light", "amber")} << true << false << false << QByteArray()
            << QStringLiteral("mainPage");
        QTest::newRow("dashboard-dark")
            << Launch{true, appearance("dark", "blue")} << true << false << true << QByteArray()
            << QStringLiteral("mainPage");
        QTest::newRow("store-unavailable-light")
            << Launch{true, {}} << false << true << false << QByteArray() << QStringLiteral("dataUnavailablePage");
        QTest::newRow("store-empty-light")
            << Launch{true, {}, true} << true << false << false << QByteArray() << QStringLiteral("dataUnavailablePage");
        // A file handed over on the command line that is no backup: the failure alert over the window.
        QTest::newRow("opened-file-alert-dark")
            << Launch{true, appearance("dark", "pink")} << true << false << true << QByteArray("{\"notes\": [1, 2]}")
            << QStringLiteral("mainPage");
    }
    void mainWindowScreenshot()
    {
        QFETCH(Launch, settings);
        QFETCH(bool, withProfile);
        QFETCH(bool, blockStore);
        QFETCH(bool, dark);
        QFETCH(QByteArray, openedFile);
        QFETCH(QString, page);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QProcessEnvironment env = isolatedEnvironment(root);
        {
            TypedDefaults defaults(root.filePath(QStringLiteral("xdg_config_home/Tindrel/Tindrel.ini")));
            if (settings.accepted) {
                defaults.setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), 2);
                defaults.setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), QStringLiteral(TINDREL_VERSION_TEXT));
            }
            if (!settings.appearance.isEmpty())
                defaults.setBytes(QStringLiteral("tindrel.appearance"), settings.appearance);
            QVERIFY(defaults.sync());
        }
        const QString data = root.filePath(QStringLiteral("xdg_data_home/Tindrel"));
        if (blockStore) {
            // A plain file where the data folder belongs: the store cannot be opened.
            QFile blocker(data);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else if (withProfile) {
            QVERIFY(QDir().mkpath(data));
            QFile profile(data + QStringLiteral("/LearningProfile.json"));
            QVERIFY(profile.open(QIODevice::WriteOnly));
            profile.write(profileJson);
            if (settings.emptyStore) {
                QFile store(data + QStringLiteral("/Tindrel.store"));
                QVERIFY(store.open(QIODevice::WriteOnly));
            }
        }

        const QString shot = QStringLiteral(TINDREL_SCREENSHOT_DIR "/") + QString::fromLatin1(QTest::currentDataTag())
            + QStringLiteral(".png");
        QFile::remove(shot);
        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::SeparateChannels);
        QStringList arguments{QStringLiteral("--screenshot"), shot, QStringLiteral("--screenshot-settings")};
        if (!openedFile.isEmpty()) {
            QFile opened(root.filePath(QStringLiteral("notes.json")));
            QVERIFY(opened.open(QIODevice::WriteOnly));
            opened.write(openedFile);
            arguments.append(opened.fileName());
        }
        app.start(QStringLiteral(TINDREL_APP_BINARY), arguments);
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, launchTimeout);
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        const QString errors = QString::fromLocal8Bit(app.readAllStandardError());
        QVERIFY2(app.exitCode() == 0, qPrintable(errors));
        // A QML or connection warning means part of the window did not come up as written.
        for (const QString &line : errors.split(u'\n', Qt::SkipEmptyParts)) {
            const bool warning = line.contains(QLatin1String(".qml")) || line.contains(QLatin1String("QML"))
                || line.contains(QLatin1String("Binding loop")) || line.contains(QLatin1String("QObject::connect"))
                || line.contains(QLatin1String("Error"));
            QVERIFY2(!warning || line.contains(QLatin1String("portal")), qPrintable(line));
        }

        // Exactly the expected page root is on screen.
        QStringList shown;
        for (const QByteArray &line : app.readAllStandardOutput().split('\n')) {
            if (line.startsWith("shown page: "))
                shown.append(QString::fromUtf8(line.mid(12)));
        }
        QCOMPARE(shown, QStringList{page});

        const QImage image(shot);
        QVERIFY(!image.isNull());
        if (page == QLatin1String("consentPage")) // its own window, at its design size on this screen
            QCOMPARE(image.size() / image.devicePixelRatio(), QSize(1120, 760));
        else
            QVERIFY(image.width() >= 1180 && image.height() >= 760);
        // Well inside the window, below the menu bar: the window background.
        const QColor background = image.pixelColor(12, image.height() - 12);
        QVERIFY2(dark ? background.lightness() < 80 : background.lightness() > 200,
                 qPrintable(background.name()));
        if (page == QLatin1String("mainPage")) {
            // The menu bar, made before the stored appearance was read, follows it once it is.
            const QColor menuBar = image.pixelColor(image.width() - 12, 6);
            QVERIFY2(dark ? menuBar.lightness() < 80 : menuBar.lightness() > 200, qPrintable(menuBar.name()));
        }
        if (blockStore)
            QVERIFY(!QFile::exists(data + QStringLiteral("/Tindrel.store"))); // nothing made in its place
        if (settings.emptyStore) {
            QCOMPARE(QFileInfo(data + QStringLiteral("/Tindrel.store")).size(), 0); // no schema written into it
            QVERIFY2(errors.contains(QLatin1String("Tindrel could not open the local data")), qPrintable(errors));
        }

        // The settings window: fixed 620 × 520, in the same appearance.
        const QImage settingsImage(shot.chopped(4) + QStringLiteral("-settings.png"));
        QVERIFY(!settingsImage.isNull());
        QCOMPARE(settingsImage.size() / settingsImage.devicePixelRatio(), QSize(620, 520));
        const QColor settingsBackground = settingsImage.pixelColor(12, settingsImage.height() - 12);
        QVERIFY2(dark ? settingsBackground.lightness() < 80 : settingsBackground.lightness() > 200,
                 qPrintable(settingsBackground.name()));
    }

    // The recorder's "Open Settings" before the settings window was ever opened: the window is
    // made and shows the General tab with the key-counting switch focused.
    void recorderOpensSettingsAtKeyCounting()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        returningStudent(root, QString());
        const QString shot = QStringLiteral(TINDREL_SCREENSHOT_DIR "/recorder-open-settings.png");
        QFile::remove(shot);
        QFile::remove(shot.chopped(4) + QStringLiteral("-settings.png"));
        QProcess app;
        app.setProcessEnvironment(isolatedEnvironment(root));
        app.start(QStringLiteral(TINDREL_APP_BINARY), {QStringLiteral("--screenshot"), shot, QStringLiteral("--screenshot-settings"),
                                                        QStringLiteral("--screenshot-settings-from-recorder")});
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, launchTimeout);
        const QString errors = QString::fromLocal8Bit(app.readAllStandardError());
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(app.exitCode() == 0, qPrintable(errors));
        const QByteArray output = app.readAllStandardOutput();
        QVERIFY2(output.contains("settings tab: general\n"), qPrintable(QString::fromUtf8(output) + errors));
        QVERIFY2(output.contains("settings focus: keyCountingSwitch\n"), qPrintable(QString::fromUtf8(output) + errors));
        QVERIFY(!QImage(shot.chopped(4) + QStringLiteral("-settings.png")).isNull());
    }

    // A first start's consent window is on screen drawn from the moment it maps: what the X server
    // shows of it at its MapNotify, before the program's own first frame could be there, is the
    // window's light background, not the screen's black below it.
    void consentWindowMapsDrawn()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(c));
        const auto disconnect = qScopeGuard([c] { xcb_disconnect(c); });
        const xcb_window_t screenRoot = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, screenRoot, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);

        QProcess app;
        app.setProcessEnvironment(isolatedEnvironment(root));
        app.start(QStringLiteral(TINDREL_APP_BINARY), {QStringLiteral("--screenshot"), root.filePath(QStringLiteral("consent.png"))});
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        QImage mapped;
        const bool seen = EventLoopWait::until([&] {
            while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
                if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                    continue;
                const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
                const QSize size = geometry ? QSize(geometry->width, geometry->height) : QSize();
                std::free(geometry);
                if (size.width() < 900)
                    continue;
                xcb_get_image_reply_t *image = xcb_get_image_reply(
                    c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, quint16(size.width()), quint16(size.height()), ~0u),
                    nullptr);
                if (image)
                    mapped = QImage(xcb_get_image_data(image), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32).copy();
                std::free(image);
                return true;
            }
            return false;
        }, launchTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, launchTimeout);
        QVERIFY(seen);
        QVERIFY(!mapped.isNull());
        mapped.save(QStringLiteral(TINDREL_SCREENSHOT_DIR "/first-launch-consent-at-map.png"));
        for (const QPoint at : {QPoint(12, mapped.height() - 12), QPoint(13, mapped.height() - 12), QPoint(12, mapped.height() - 13),
                                QPoint(mapped.width() / 2, 12), QPoint(mapped.width() / 2 + 1, 12)})
            QVERIFY2(mapped.pixelColor(at).lightness() > 200, qPrintable(mapped.pixelColor(at).name()));
    }

    void heldLockStopsSecondLaunch()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QProcessEnvironment env = isolatedEnvironment(root);
        acceptConsent(root);
        // A running instance that holds the lock but answers nobody.
        QLockFile holder(QStringLiteral("%1/tindrel-%2-com.quelmarsh.tindrel.socket.lock")
                             .arg(env.value(QStringLiteral("XDG_RUNTIME_DIR")))
                             .arg(::geteuid()));
        QVERIFY(holder.tryLock(0));

        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TINDREL_APP_BINARY), {QStringLiteral("--screenshot"), root.filePath(QStringLiteral("shot.png"))});
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, launchTimeout);
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 1);
        QVERIFY(app.readAllStandardError().contains("Tindrel is already running"));
        QVERIFY(!QFile::exists(root.filePath(QStringLiteral("xdg_data_home/Tindrel/Tindrel.store"))));
        QVERIFY(!QFile::exists(root.filePath(QStringLiteral("shot.png"))));
    }

    // Where the desktop has no tray nothing could bring a hidden window back: closing it asks
    // (whatever was chosen before, unless that was to quit) or quits, never leaves a process
    // without a window.
    void closingWithoutATrayAsksOrQuits_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("quits");
        QTest::newRow("nothing chosen asks") << QString() << false;
        QTest::newRow("tray chosen elsewhere asks") << QStringLiteral("background") << false;
        QTest::newRow("quit quits") << QStringLiteral("quit") << true;
    }
    void closingWithoutATrayAsksOrQuits()
    {
        QFETCH(QString, stored);
        QFETCH(bool, quits);
        const XSession x;
        QVERIFY(!x.hasTray());
        QTemporaryDir root;
        QVERIFY(root.isValid());
        returningStudent(root, stored);
        RunningApp app(isolatedEnvironment(root));
        QVERIFY2(app.process().waitForStarted(), qPrintable(app.process().errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(x.mainWindow(app.pid()) != 0, launchTimeout);

        x.requestClose(x.mainWindow(app.pid()));
        if (quits) {
            QTRY_VERIFY_WITH_TIMEOUT(app.process().state() == QProcess::NotRunning, launchTimeout);
            QCOMPARE(app.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(app.process().exitCode(), 0);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(x.closeAlert(app.pid()) != 0, launchTimeout);
        // The window stays shown while the question waits for its answer.
        QVERIFY(x.mainWindow(app.pid()) != 0);
        // Closing the question keeps the window, and the program goes on.
        x.requestClose(x.closeAlert(app.pid()));
        QTRY_COMPARE_WITH_TIMEOUT(x.closeAlert(app.pid()), xcb_window_t(0), launchTimeout);
        QVERIFY(x.mainWindow(app.pid()) != 0);
        QCOMPARE(app.process().state(), QProcess::Running);
    }

    // A window closed into the tray comes back when the program is launched again: the second
    // process hands its request over and exits, the first shows its window.
    void secondLaunchReopensTheWindowKeptInTheTray()
    {
        const XSession x;
        TrayHost tray;
        QVERIFY2(tray.started(), "trayer is missing: scripts/install-deps installs it");
        QTRY_VERIFY_WITH_TIMEOUT(x.hasTray(), 15000);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        returningStudent(root, QStringLiteral("background"));
        const QProcessEnvironment env = isolatedEnvironment(root);
        RunningApp first(env);
        QVERIFY2(first.process().waitForStarted(), qPrintable(first.process().errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(x.mainWindow(first.pid()) != 0, launchTimeout);

        x.requestClose(x.mainWindow(first.pid()));
        QTRY_VERIFY_WITH_TIMEOUT(x.mainWindow(first.pid()) == 0, launchTimeout);
        QCOMPARE(x.closeAlert(first.pid()), xcb_window_t(0)); // kept in the tray without a question
        QCOMPARE(first.process().state(), QProcess::Running);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(TINDREL_APP_BINARY), {});
        QVERIFY2(second.waitForStarted(), qPrintable(second.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, launchTimeout);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(x.mainWindow(first.pid()) != 0, launchTimeout);
        QCOMPARE(first.process().state(), QProcess::Running);
    }

    // Ctrl+Q goes through the quit command the recorder guards: with nothing recording it quits at once.
    void ctrlQQuitsWhenNothingRecords()
    {
        const XSession x;
        QTemporaryDir root;
        QVERIFY(root.isValid());
        returningStudent(root, QString());
        RunningApp app(isolatedEnvironment(root));
        QVERIFY2(app.process().waitForStarted(), qPrintable(app.process().errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(x.mainWindow(app.pid()) != 0, launchTimeout);
        const QString window = QString::number(x.mainWindow(app.pid()));
        // The keyboard as the student's: focus on the window, then the keys through XTest.
        QTRY_VERIFY_WITH_TIMEOUT(QProcess::execute(u"xdotool"_s, {u"windowfocus"_s, u"--sync"_s, window}) == 0, launchTimeout);
        QCOMPARE(QProcess::execute(u"xdotool"_s, {u"key"_s, u"--clearmodifiers"_s, u"ctrl+q"_s}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(app.process().state() == QProcess::NotRunning, launchTimeout);
        QCOMPARE(app.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.process().exitCode(), 0);
    }

    // The desktop turning dark while the program runs turns the whole window dark, its menu bar too.
    void menuBarFollowsTheDesktopTurningDark()
    {
        const XSession x;
        PortalBus portal;
        QVERIFY2(portal.ready(), "dbus-daemon did not start");
        QTemporaryDir root;
        QVERIFY(root.isValid());
        returningStudent(root, QString());
        QProcessEnvironment env = isolatedEnvironment(root);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), portal.address);
        RunningApp app(env);
        QVERIFY2(app.process().waitForStarted(), qPrintable(app.process().errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(x.mainWindow(app.pid()) != 0, launchTimeout);
        const xcb_window_t window = x.mainWindow(app.pid());
        // The menu bar's free end, and the window's background well below it.
        const auto lightness = [&](bool menuBar) {
            const QColor colour = menuBar ? x.pixel(window, -12, 6) : x.pixel(window, 12, -12);
            return colour.isValid() ? colour.lightness() : -1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(lightness(false) > 200, launchTimeout);
        QVERIFY2(lightness(true) > 200, qPrintable(QString::number(lightness(true))));

        portal.setColorScheme(1);
        QTRY_VERIFY_WITH_TIMEOUT(lightness(false) < 80, launchTimeout);
        QTRY_VERIFY2(lightness(true) < 80, qPrintable(QString::number(lightness(true))));
        QCOMPARE(app.process().state(), QProcess::Running);
    }

    // The program as installed hands over to a newer verified update before it opens anything.
    void anInstalledUpdateStartsInstead()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QProcessEnvironment env = isolatedEnvironment(root);
        const QString installRoot = root.filePath(QStringLiteral("xdg_data_home/Tindrel/Application"));
        const QString version = installRoot + QStringLiteral("/versions/99.0.0");
        QVERIFY(QDir().mkpath(version + QStringLiteral("/bin")));
        for (const QString &folder : {root.filePath(QStringLiteral("xdg_data_home/Tindrel")), installRoot,
                                      installRoot + QStringLiteral("/versions"), version, version + QStringLiteral("/bin")})
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile program(version + QStringLiteral("/bin/tindrel"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\necho \"99.0.0 runs with $TINDREL_HANDED_OVER $*\"\n");
        program.close();
        QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile verified(version + QStringLiteral("/.tindrel-version"));
        QVERIFY(verified.open(QIODevice::WriteOnly));
        verified.write("99.0.0");
        verified.close();

        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TINDREL_APP_BINARY), {QStringLiteral("--screenshot"), root.filePath(QStringLiteral("shot.png"))});
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, launchTimeout);
        QCOMPARE(app.exitCode(), 0);
        QCOMPARE(app.readAllStandardOutput(),
                 "99.0.0 runs with 1 --screenshot " + QFile::encodeName(root.filePath(QStringLiteral("shot.png"))) + '\n');
        QVERIFY(!QFile::exists(root.filePath(QStringLiteral("xdg_data_home/Tindrel/Tindrel.store"))));
    }

    // Every file of its own data that the program reads at its start, put there as a FIFO, as a
    // link out of the data folder or as a sparse file of 100 MB: each is refused at once by name,
    // and the window comes up as for a first start (where a FIFO had kept it from ever appearing).
    void strangeDataFilesStillShowTheWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << QStringLiteral("fifo");
        QTest::newRow("link out") << QStringLiteral("link out");
        QTest::newRow("sparse 100 MB") << QStringLiteral("sparse 100 MB");
    }
    void strangeDataFilesStillShowTheWindow()
    {
        QFETCH(QString, kind);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QProcessEnvironment env = isolatedEnvironment(root);
        acceptConsent(root);
        const QString data = root.filePath(QStringLiteral("xdg_data_home/Tindrel"));
        const QString outside = root.filePath(QStringLiteral("outside.json"));
        const QByteArray outsideText = "{\"a\": \"student's own file\"}";
        {
            QFile file(outside);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(outsideText) == outsideText.size());
        }
        const QStringList files{
            QStringLiteral("LearningProfile.json"), QStringLiteral("PendingReminders.json"),
            QStringLiteral("ManageBacConnection.json"), QStringLiteral("LatestImport.json"),
            QStringLiteral("AutomaticBackup.json"), QStringLiteral("AI/State/preferences.json"),
            QStringLiteral("AI/State/study-sessions.json"), QStringLiteral("AI/State/smart-priority.json"),
            QStringLiteral("AI/Conversations/conversations.json"),
            QStringLiteral("AI/Models/tindrel-mini-minicpm5-v5/manifest.json"),
            QStringLiteral("WritingProcess/0F5E2C9A-3B1D-4C7E-9A8F-1D2E3F4A5B6C/project.json")};
        for (const QString &name : files) {
            const QString path = data + u'/' + name;
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            if (kind == QLatin1String("fifo")) {
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            } else if (kind == QLatin1String("link out")) {
                QVERIFY(QFile::link(outside, path));
            } else {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(100'000'000));
            }
        }

        const QString shot = QStringLiteral(TINDREL_SCREENSHOT_DIR "/strange-files-") + QString::fromLatin1(QTest::currentDataTag())
            + QStringLiteral(".png");
        QFile::remove(shot);
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TINDREL_APP_BINARY), {QStringLiteral("--screenshot"), shot});
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, launchTimeout);
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        const QString errors = QString::fromLocal8Bit(app.readAllStandardError());
        QVERIFY2(app.exitCode() == 0, qPrintable(errors));
        QVERIFY(app.readAllStandardOutput().contains("shown page: "));
        const QImage image(shot);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 1000 && image.height() >= 700);
        // The refusal names its file in the log.
        QVERIFY2(errors.contains(data + QStringLiteral("/PendingReminders.json")), qPrintable(errors));
        // Nothing was written through a link.
        QFile file(outside);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), outsideText);
    }
};

TINDREL_TEST_MAIN(tst_appstartup)
#include "tst_appstartup.moc"
