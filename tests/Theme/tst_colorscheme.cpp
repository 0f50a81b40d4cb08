#include "Theme/ColorSchemeWatcher.h"
#include "Theme/TindrelTheme.h"

#include "FakeSettingsPortal.h"
#include "TestMain.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtTest/QSignalSpy>

using namespace Qt::StringLiterals;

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
    void readsTheContrast_data();
    void readsTheContrast();
    void reduceTransparencyFollowsTheContrast();

private:
    void setLightPalette(bool dark);
    void changeSetting(const QString &ns, const QString &key, const QVariant &value);
    void setColorScheme(const QVariant &value) { m_portal->values.insert(u"org.freedesktop.appearance/color-scheme"_s, value); }

    std::optional<FakeSettingsPortal> m_portal;
    QString m_service;
};

void tst_colorscheme::init()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the private session bus");
    m_portal.emplace();
    QVERIFY(m_portal->isRegistered());
    m_service = m_portal->service();
    setLightPalette(false);
}

void tst_colorscheme::cleanup()
{
    m_portal.reset();
}

void tst_colorscheme::setLightPalette(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
    QGuiApplication::setPalette(palette);
}

void tst_colorscheme::changeSetting(const QString &ns, const QString &key, const QVariant &value)
{
    QVERIFY(m_portal->change(ns, key, value));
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
    if (value.isValid())
        setColorScheme(value);
    m_portal->doubleWrap = doubleWrap;
    setLightPalette(paletteDark);

    ColorSchemeWatcher watcher(QDBusConnection::sessionBus(), m_service);
    QSignalSpy finished(&watcher, &ColorSchemeWatcher::portalReadFinished);
    QVERIFY(finished.wait());
    QCOMPARE(int(watcher.preference()), preference);
    QCOMPARE(watcher.isDark(), dark);
}

void tst_colorscheme::followsSettingChanged()
{
    setColorScheme(2u);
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
    setColorScheme(1u);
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

void tst_colorscheme::readsTheContrast_data()
{
    QTest::addColumn<QVariant>("contrast");
    QTest::addColumn<bool>("doubleWrap");
    QTest::addColumn<bool>("high");

    QTest::newRow("higher contrast") << QVariant(1u) << true << true;
    QTest::newRow("higher contrast, single wrap") << QVariant(1u) << false << true;
    QTest::newRow("no preference") << QVariant(0u) << true << false;
    QTest::newRow("unknown number") << QVariant(2u) << true << false;
    QTest::newRow("not a number") << QVariant(u"high"_s) << true << false;
    QTest::newRow("setting absent") << QVariant() << true << false;
}

void tst_colorscheme::readsTheContrast()
{
    QFETCH(QVariant, contrast);
    QFETCH(bool, doubleWrap);
    QFETCH(bool, high);
    setColorScheme(1u);
    if (contrast.isValid())
        m_portal->values.insert(u"org.freedesktop.appearance/contrast"_s, contrast);
    m_portal->doubleWrap = doubleWrap;

    ColorSchemeWatcher watcher(QDBusConnection::sessionBus(), m_service);
    QSignalSpy finished(&watcher, &ColorSchemeWatcher::portalReadFinished);
    QVERIFY(finished.wait());
    QCOMPARE(finished.size(), 1); // once both settings are read
    QCOMPARE(watcher.isHighContrast(), high);
    QVERIFY(watcher.isDark()); // the colour scheme is still read beside it
}

void tst_colorscheme::reduceTransparencyFollowsTheContrast()
{
    ColorSchemeWatcher watcher(QDBusConnection::sessionBus(), m_service);
    QSignalSpy finished(&watcher, &ColorSchemeWatcher::portalReadFinished);
    QVERIFY(finished.wait());
    TindrelTheme theme(&watcher);
    theme.setDisplayMode(u"light"_s); // a fixed appearance does not fix the contrast
    QVERIFY(!theme.reduceTransparency());

    QSignalSpy reduce(&theme, &TindrelTheme::reduceTransparencyChanged);
    changeSetting(u"org.freedesktop.a11y"_s, u"contrast"_s, 1u);
    changeSetting(u"org.freedesktop.appearance"_s, u"contrast"_s, 1u);
    QVERIFY(reduce.wait());
    QCOMPARE(reduce.size(), 1);
    QVERIFY(theme.reduceTransparency());
    QVERIFY(!theme.isDark());

    changeSetting(u"org.freedesktop.appearance"_s, u"contrast"_s, 0u);
    QVERIFY(reduce.wait());
    QVERIFY(!theme.reduceTransparency());

    // Without a watcher (a tool loading QML alone) nothing is reduced.
    QVERIFY(!TindrelTheme().reduceTransparency());
}

TINDREL_TEST_MAIN(tst_colorscheme)
#include "tst_colorscheme.moc"
