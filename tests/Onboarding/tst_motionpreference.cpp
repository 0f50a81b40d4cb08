#include "Onboarding/Entrance/EntranceMotionPreference.h"

#include "TestMain.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtTest/QSignalSpy>

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");

/** The portal's Settings interface holding the desktop's animation setting. */
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    QVariant animations;
    bool doubleWrap = true;
    QDBusConnection *bus = nullptr;

public Q_SLOTS:
    QDBusVariant Read(const QString &settingsNamespace, const QString &key, const QDBusMessage &message)
    {
        if (settingsNamespace != interfaceNamespace || key != QLatin1String("enable-animations") || !animations.isValid()) {
            message.setDelayedReply(true);
            bus->send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                               QStringLiteral("Requested setting not found")));
            return {};
        }
        return doubleWrap ? QDBusVariant(QVariant::fromValue(QDBusVariant(animations))) : QDBusVariant(animations);
    }
};

} // namespace

class tst_motionpreference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void readsThePortal_data();
    void readsThePortal();
    void followsSettingChanged();
    void withoutPortalMotionIsKept();

private:
    std::optional<QDBusConnection> m_serviceBus;
    FakePortal m_portal;
    QString m_service;
    int m_round = 0;
};

void tst_motionpreference::init()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the private session bus");
    m_service = QStringLiteral("com.quelmarsh.tindrel.test.MotionPortal%1x%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(++m_round);
    m_serviceBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_service);
    QVERIFY(m_serviceBus->isConnected());
    m_portal.bus = &*m_serviceBus;
    m_portal.animations = {};
    m_portal.doubleWrap = true;
    QVERIFY(m_serviceBus->registerObject(portalPath, &m_portal, QDBusConnection::ExportAllSlots));
    QVERIFY(m_serviceBus->registerService(m_service));
}

void tst_motionpreference::cleanup()
{
    m_serviceBus->unregisterService(m_service);
    m_serviceBus->unregisterObject(portalPath);
    QDBusConnection::disconnectFromBus(m_service);
    m_serviceBus.reset();
}

void tst_motionpreference::readsThePortal_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("doubleWrap");
    QTest::addColumn<bool>("reduce");

    QTest::newRow("animations off") << QVariant(false) << true << true;
    QTest::newRow("animations off, single wrap") << QVariant(false) << false << true;
    QTest::newRow("animations on") << QVariant(true) << true << false;
    QTest::newRow("not a boolean") << QVariant(QStringLiteral("false")) << true << false;
    QTest::newRow("setting absent") << QVariant() << true << false;
}

void tst_motionpreference::readsThePortal()
{
    QFETCH(QVariant, value);
    QFETCH(bool, doubleWrap);
    QFETCH(bool, reduce);
    m_portal.animations = value;
    m_portal.doubleWrap = doubleWrap;
    EntranceMotionPreference preference(QDBusConnection::sessionBus(), m_service);
    QSignalSpy finished(&preference, &EntranceMotionPreference::portalReadFinished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(preference.reduceMotion(), reduce);
}

void tst_motionpreference::followsSettingChanged()
{
    m_portal.animations = true;
    EntranceMotionPreference preference(QDBusConnection::sessionBus(), m_service);
    QSignalSpy finished(&preference, &EntranceMotionPreference::portalReadFinished);
    QVERIFY(finished.wait(5000));
    QSignalSpy changed(&preference, &EntranceMotionPreference::reduceMotionChanged);

    QDBusMessage signal = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
    signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("enable-animations")
           << QVariant::fromValue(QDBusVariant(false));
    QVERIFY(m_serviceBus->send(signal));
    QDBusMessage ours = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
    ours << interfaceNamespace << QStringLiteral("enable-animations") << QVariant::fromValue(QDBusVariant(false));
    QVERIFY(m_serviceBus->send(ours));
    QVERIFY(changed.wait(5000));
    QCOMPARE(changed.size(), 1);
    QVERIFY(preference.reduceMotion());
}

void tst_motionpreference::withoutPortalMotionIsKept()
{
    EntranceMotionPreference preference(QDBusConnection::sessionBus(), QStringLiteral("com.quelmarsh.tindrel.test.NoPortal"));
    QSignalSpy finished(&preference, &EntranceMotionPreference::portalReadFinished);
    QVERIFY(finished.wait(5000));
    QVERIFY(!preference.reduceMotion());
}

TINDREL_TEST_MAIN(tst_motionpreference)
#include "tst_motionpreference.moc"
