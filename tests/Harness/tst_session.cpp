// The private desktop session that `make test` provides: each service a later test relies on answers.
#include "TestMain.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusInterface>
#include <QtDBus/QDBusReply>
#include <QtDBus/QDBusVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtCore/QProcess>
#include <QtCore/QUuid>

class tst_session : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void xDisplayIsReal()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QVERIFY(screen->size().width() >= 1180);
    }

    void sessionBusIsPrivate()
    {
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(qEnvironmentVariableIsSet("TINDREL_TEST_SESSION"));
    }

    void keyringStoresAndReadsASecret()
    {
        auto *bus = QDBusConnection::sessionBus().interface();
        QVERIFY(bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")));

        QDBusInterface service(QStringLiteral("org.freedesktop.secrets"),
                               QStringLiteral("/org/freedesktop/secrets"),
                               QStringLiteral("org.freedesktop.Secret.Service"));
        QDBusReply<QDBusObjectPath> alias = service.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
        QVERIFY2(alias.isValid(), qPrintable(alias.error().message()));
        QVERIFY(alias.value().path() != QStringLiteral("/"));

        const QString secret = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QProcess store;
        store.start(QStringLiteral("secret-tool"),
                    {QStringLiteral("store"), QStringLiteral("--label=harness"),
                     QStringLiteral("service"), QStringLiteral("tindrel-harness"),
                     QStringLiteral("account"), QStringLiteral("check")});
        QVERIFY(store.waitForStarted());
        store.write(secret.toUtf8());
        store.closeWriteChannel();
        QVERIFY(store.waitForFinished());
        QCOMPARE(store.exitCode(), 0);

        QProcess lookup;
        lookup.start(QStringLiteral("secret-tool"),
                     {QStringLiteral("lookup"), QStringLiteral("service"), QStringLiteral("tindrel-harness"),
                      QStringLiteral("account"), QStringLiteral("check")});
        QVERIFY(lookup.waitForFinished());
        QCOMPARE(QString::fromUtf8(lookup.readAllStandardOutput()).trimmed(), secret);
    }

    void notificationDaemonAcceptsANotification()
    {
        QDBusInterface notifications(QStringLiteral("org.freedesktop.Notifications"),
                                     QStringLiteral("/org/freedesktop/Notifications"),
                                     QStringLiteral("org.freedesktop.Notifications"));
        QDBusReply<QStringList> caps = notifications.call(QStringLiteral("GetCapabilities"));
        QVERIFY2(caps.isValid(), qPrintable(caps.error().message()));
        QVERIFY(caps.value().contains(QStringLiteral("actions")));

        QDBusReply<uint> id = notifications.call(
            QStringLiteral("Notify"), QStringLiteral("Tindrel"), uint(0), QString(),
            QStringLiteral("Harness"), QStringLiteral("The session's notification daemon answers."),
            QStringList{QStringLiteral("default"), QStringLiteral("Open")}, QVariantMap(), int(1000));
        QVERIFY2(id.isValid(), qPrintable(id.error().message()));
        QVERIFY(id.value() > 0);
    }
};

TINDREL_TEST_MAIN(tst_session)
#include "tst_session.moc"
