#include "Onboarding/Entrance/EntranceMotionPreference.h"

#include <QtDBus/QDBusError>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// Read() of the first portal versions wraps the value in a second variant.
QVariant unwrap(QVariant value)
{
    for (int depth = 0; depth < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

EntranceMotionPreference::EntranceMotionPreference(QObject *parent)
    : EntranceMotionPreference(QDBusConnection::sessionBus(), portalService, parent)
{
}

EntranceMotionPreference::EntranceMotionPreference(const QDBusConnection &bus, const QString &service, QObject *parent)
    : QObject(parent), m_bus(bus), m_service(service)
{
    if (!m_bus.isConnected()) {
        QMetaObject::invokeMethod(this, &EntranceMotionPreference::portalReadFinished, Qt::QueuedConnection);
        return;
    }
    // The bus finds the slot's argument types by name, unknown until QDBusVariant is registered:
    // without it the hook is refused and reduced motion switched on later never arrives.
    qRegisterMetaType<QDBusVariant>();
    if (!m_bus.connect(m_service, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                       SLOT(onSettingChanged(QString, QString, QDBusVariant))))
        qWarning("Tindrel cannot follow the desktop's reduced-motion setting: %s", qPrintable(m_bus.lastError().message()));
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, portalPath, settingsInterface, QStringLiteral("Read"));
    call << interfaceNamespace << animationsKey;
    // A missing portal must not be started through bus activation and waited on.
    call.setAutoStartService(false);
    auto *pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 2000), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *watcher) {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            apply(reply.arguments().constFirst());
        Q_EMIT portalReadFinished();
    });
}

void EntranceMotionPreference::onSettingChanged(const QString &settingsNamespace, const QString &key,
                                                const QDBusVariant &value)
{
    if (settingsNamespace == interfaceNamespace && key == animationsKey)
        apply(QVariant::fromValue(value));
}

void EntranceMotionPreference::apply(const QVariant &wrapped)
{
    const QVariant value = unwrap(wrapped);
    if (value.metaType() != QMetaType::fromType<bool>())
        return;
    const bool reduce = !value.toBool();
    if (reduce != m_reduceMotion) {
        m_reduceMotion = reduce;
        Q_EMIT reduceMotionChanged();
    }
}

#include "moc_EntranceMotionPreference.cpp"
