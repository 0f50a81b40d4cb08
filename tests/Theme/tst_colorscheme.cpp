#include "Theme/ColorSchemeWatcher.h"
#include "Theme/TindrelTheme.h"

#include "TestMain.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtTest/QSignalSpy>

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

/** The portal's Settings interface with one value, answering as the first portal versions did. */
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    QVariant colorScheme;
    bool doubleWrap = true;

public Q_SLOTS:
    QDBusVariant Read(const QString &settingsNamespace, const QString &key, const QDBusMessage &message)
    {
        if (settingsNamespace != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")
            || !colorScheme.isValid()) {
            message.setDelayedReply(true);
            m_bus->send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                 QStringLiteral("Requested setting not found")));
            return {};
        }
        if (doubleWrap)
            return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
        return QDBusVariant(colorScheme);
    }

public:
    QDBusConnection *m_bus = nullptr;
};

} // namespace

class tst_colorscheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void readsThePortal_data();
    void readsThePortal();
    void followsSettingChanged();
    void withoutPortalThePaletteDecides();
    void themeFollowsDisplayMode();

private:
    void setLightPalette(bool dark);
    void changeSetting(const QString &ns, const QString &key, const QVariant &value);

    std::optional<QDBusConnection> m_serviceBus;
    FakePortal m_portal;
    QString m_service;
    int m_round = 0;
};

void tst_colorscheme::init()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the private session bus");
    // A name of this process's own, so tests running side by side on one bus never meet.
    m_service = QStringLiteral("com.quelmarsh.tindrel.test.Portal%1x%2").arg(QCoreApplication::applicationPid()).arg(++m_round);
    m_serviceBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_service);
    QVERIFY(m_serviceBus->isConnected());
    m_portal.m_bus = &*m_serviceBus;
    m_portal.colorScheme = {};
    m_portal.doubleWrap = true;
    QVERIFY(m_serviceBus->registerObject(portalPath, &m_portal, QDBusConnection::ExportAllSlots));
    QVERIFY(m_serviceBus->registerService(m_service));
    setLightPalette(false);
}

void tst_colorscheme::cleanup()
{
    m_serviceBus->unregisterService(m_service);
    m_serviceBus->unregisterObject(portalPath);
    QDBusConnection::disconnectFromBus(m_service);
    m_serviceBus.reset();
}

void tst_colorscheme::setLightPalette(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
    QGuiApplication::setPalette(palette);
}

void tst_colorscheme::changeSetting(const QString &ns, const QString &key, const QVariant &value)
{
    QDBusMessage signal = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
    signal << ns << key << QVariant::fromValue(QDBusVariant(value));
    QVERIFY(m_serviceBus->send(signal));
}

void tst_colorscheme::readsThePortal_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("doubleWrap");
    QTest::addColumn<bool>("paletteDark");
    QTest::addColumn<int>("preference");
    QTest::addColumn<bool>("dark");

    using P = ColorSchemeWatcher::Preference;
    QTest::newRow("prefer dark") << QVariant(1u) << true << false << int(P::PreferDark) << true;
    QTest::newRow("prefer dark, single wrap") << QVariant(1u) << false << false << int(P::PreferDark) << true;
    QTest::newRow("prefer light over dark palette") << QVariant(2u) << true << true << int(P::PreferLight) << false;
    QTest::newRow("no preference, light palette") << QVariant(0u) << true << false << int(P::NoPreference) << false;
    QTest::newRow("no preference, dark palette") << QVariant(0u) << true << true << int(P::NoPreference) << true;
    QTest::newRow("unknown number") << QVariant(7u) << true << false << int(P::NoPreference) << false;
    QTest::newRow("not a number") << QVariant(QStringLiteral("dark")) << true << false << int(P::NoPreference) << false;
    QTest::newRow("setting absent") << QVariant() << true << true << int(P::Unknown) << true;
}

void tst_colorscheme::readsThePortal()
{
    QFETCH(QVariant, value);
    QFETCH(bool, doubleWrap);
    QFETCH(bool, paletteDark);
    QFETCH(int, preference);
    QFETCH(bool, dark);
    m_portal.colorScheme = value;
    m_portal.doubleWrap = doubleWrap;
    setLightPalette(paletteDark);

    ColorSchemeWatcher watcher(QDBusConnection::sessionBus(), m_service);
    QSignalSpy finished(&watcher, &ColorSchemeWatcher::portalReadFinished);
    QVERIFY(finished.wait());
    QCOMPARE(int(watcher.preference()), preference);
    QCOMPARE(watcher.isDark(), dark);
}

void tst_colorscheme::followsSettingChanged()
{
    m_portal.colorScheme = 2u;
    ColorSchemeWatcher watcher(QDBusConnection::sessionBus(), m_service);
    QSignalSpy finished(&watcher, &ColorSchemeWatcher::portalReadFinished);
    QVERIFY(finished.wait());
    QVERIFY(!watcher.isDark());

    QSignalSpy darkChanged(&watcher, &ColorSchemeWatcher::darkChanged);
    // Other settings and other namespaces are ignored; the next real change is taken.
    changeSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 1u);
    changeSetting(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 1u);
    changeSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u);
    QVERIFY(darkChanged.wait());
    QCOMPARE(darkChanged.size(), 1);
    QVERIFY(watcher.isDark());

    changeSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2u);
    QVERIFY(darkChanged.wait());
    QVERIFY(!watcher.isDark());
}

void tst_colorscheme::withoutPortalThePaletteDecides()
{
    ColorSchemeWatcher watcher(QDBusConnection::sessionBus(), m_service + QStringLiteral(".Missing"));
    QSignalSpy finished(&watcher, &ColorSchemeWatcher::portalReadFinished);
    QVERIFY(finished.wait());
    QCOMPARE(watcher.preference(), ColorSchemeWatcher::Preference::Unknown);
    QVERIFY(!watcher.isDark());

    QSignalSpy darkChanged(&watcher, &ColorSchemeWatcher::darkChanged);
    setLightPalette(true);
    QCOMPARE(darkChanged.size(), 1);
    QVERIFY(watcher.isDark());
}

void tst_colorscheme::themeFollowsDisplayMode()
{
    m_portal.colorScheme = 1u;
    ColorSchemeWatcher watcher(QDBusConnection::sessionBus(), m_service);
    TindrelTheme theme(&watcher);
    QVERIFY(!theme.isDark());
    QSignalSpy darkChanged(&theme, &TindrelThemeColors::darkChanged);
    QVERIFY(darkChanged.wait());
    QVERIFY(theme.isDark());
    QCOMPARE(theme.ink(), QColor::fromRgbF(0.92f, 0.95f, 0.98f));

    theme.setDisplayMode(QStringLiteral("light"));
    QVERIFY(!theme.isDark());
    QCOMPARE(theme.ink(), QColor::fromRgbF(0.08f, 0.11f, 0.16f));
    // A fixed mode keeps its appearance whatever the system shows.
    changeSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2u);
    QSignalSpy systemChanged(&theme, &TindrelTheme::systemDarkChanged);
    QVERIFY(systemChanged.wait());
    QVERIFY(!theme.isDark());
    changeSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u);
    QVERIFY(systemChanged.wait());
    QVERIFY(!theme.isDark());

    theme.setDisplayMode(QStringLiteral("system"));
    QVERIFY(theme.isDark());
    theme.setDisplayMode(QStringLiteral("dark"));
    QVERIFY(theme.isDark());
}

TINDREL_TEST_MAIN(tst_colorscheme)
#include "tst_colorscheme.moc"
