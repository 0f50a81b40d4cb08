#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

/**
 * The freedesktop Notifications interface on a connection of its own to the test session bus,
 * under a name of its own: it records every call and sends signals as the server would.
 */
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call
    {
        uint id = 0;
        QString appName;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    /** One name per test process: test executables share the session's bus when run in parallel. */
    static inline const QString serviceName =
        QStringLiteral("com.quelmarsh.tindrel.TestNotifications.p%1").arg(QCoreApplication::applicationPid());

    FakeNotificationServer()
        : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                     QStringLiteral("fake-notification-server-%1").arg(++instances())))
    {
        m_connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                    QDBusConnection::ExportAllSlots);
        m_registered = m_connection.registerService(serviceName);
    }
    ~FakeNotificationServer() override
    {
        m_connection.unregisterService(serviceName);
        m_connection.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        const QString name = m_connection.name();
        m_connection = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(name);
    }

    [[nodiscard]] bool isRegistered() const { return m_registered; }
    QList<Call> calls;
    QList<uint> closed;

    /** Sends a signal as the server, or (with `from`) as another connection would. */
    void emitSignal(const QString &name, const QVariantList &arguments, QDBusConnection *from = nullptr)
    {
        QDBusMessage message = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                          QStringLiteral("org.freedesktop.Notifications"), name);
        message.setArguments(arguments);
        (from ? *from : m_connection).send(message);
    }

public Q_SLOTS:
    uint Notify(const QString &appName, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        calls.append({++m_lastId, appName, summary, body, actions, hints});
        return m_lastId;
    }
    void CloseNotification(uint id) { closed.append(id); }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("Tindrel tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }

private:
    static int &instances()
    {
        static int count = 0;
        return count;
    }

    QDBusConnection m_connection;
    bool m_registered = false;
    uint m_lastId = 0;
};
