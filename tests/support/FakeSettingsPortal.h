#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusVariant>
#include <QtDBus/QDBusVirtualObject>

#include <optional>

/**
 * The desktop portal's Settings interface on the test's private session bus, under a bus name of
 * this process's own (so tests running side by side on one bus never meet): `Read` answers from
 * `values`, wrapped twice as the first portal versions did unless `doubleWrap` is off, and `change`
 * sends `SettingChanged` as a desktop does when the user switches a setting.
 */
class FakeSettingsPortal : public QDBusVirtualObject
{
public:
    static inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString interface = QStringLiteral("org.freedesktop.portal.Settings");

    /** Values by "namespace/key". */
    QHash<QString, QVariant> values;
    bool doubleWrap = true;

    FakeSettingsPortal()
    {
        static int round = 0;
        m_service = QStringLiteral("com.quelmarsh.tindrel.test.Portal%1x%2").arg(QCoreApplication::applicationPid()).arg(++round);
        m_bus.emplace(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_service));
        m_registered = m_bus->isConnected() && m_bus->registerVirtualObject(path, this) && m_bus->registerService(m_service);
    }
    ~FakeSettingsPortal() override
    {
        m_bus->unregisterService(m_service);
        m_bus->unregisterObject(path);
        m_bus.reset();
        QDBusConnection::disconnectFromBus(m_service);
    }
    FakeSettingsPortal(const FakeSettingsPortal &) = delete;
    FakeSettingsPortal &operator=(const FakeSettingsPortal &) = delete;

    /** False without a session bus to register on. */
    [[nodiscard]] bool isRegistered() const { return m_registered; }
    [[nodiscard]] QString service() const { return m_service; }

    bool change(const QString &settingsNamespace, const QString &key, const QVariant &value)
    {
        values.insert(settingsNamespace + QLatin1Char('/') + key, value);
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, QStringLiteral("SettingChanged"));
        signal << settingsNamespace << key << QVariant::fromValue(QDBusVariant(value));
        return m_bus->send(signal);
    }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != interface || message.member() != QLatin1String("Read") || message.arguments().size() != 2)
            return false;
        const QString name = message.arguments().at(0).toString() + QLatin1Char('/') + message.arguments().at(1).toString();
        const QVariant value = values.value(name);
        if (!value.isValid())
            return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                            QStringLiteral("Requested setting not found")));
        const QVariant once = QVariant::fromValue(QDBusVariant(value));
        return connection.send(message.createReply(doubleWrap ? QVariant::fromValue(QDBusVariant(once)) : once));
    }

private:
    QString m_service;
    std::optional<QDBusConnection> m_bus;
    bool m_registered = false;
};
