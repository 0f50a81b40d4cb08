#include "Theme/ColorSchemeWatcher.h"

#include "Theme/ThemeLog.h"

#include <QtDBus/QDBusError>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString contrastKey = QStringLiteral("contrast");

// Read() of the first portal versions wraps the value in a second variant.
QVariant unwrap(QVariant value)
{
    for (int depth = 0; depth < 4 && value.canConvert<QDBusVariant>()
                        && value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

ColorSchemeWatcher::ColorSchemeWatcher(QObject *parent)
    : ColorSchemeWatcher(QDBusConnection::sessionBus(), portalService, parent)
{
}

ColorSchemeWatcher::ColorSchemeWatcher(const QDBusConnection &bus, const QString &service, QObject *parent)
    : QObject(parent), m_bus(bus), m_service(service)
{
    m_dark = paletteIsDark();
    if (qApp)
        qApp->installEventFilter(this);
    if (m_bus.isConnected()) {
        // The bus finds the slot's argument types by name; until something has used QDBusVariant
        // in this process its name is unknown, the hook is refused and a running desktop's switch
        // between light and dark never arrives.
        qRegisterMetaType<QDBusVariant>();
        if (!m_bus.connect(m_service, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                           SLOT(onSettingChanged(QString, QString, QDBusVariant))))
            qCWarning(lcTheme) << "cannot follow the desktop portal's colour scheme:" << m_bus.lastError().message();
        m_readsPending = 2;
        readPortal(colorSchemeKey);
        readPortal(contrastKey);
    } else {
        QMetaObject::invokeMethod(this, &ColorSchemeWatcher::portalReadFinished, Qt::QueuedConnection);
    }
}

void ColorSchemeWatcher::readPortal(const QString &key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, portalPath, settingsInterface, QStringLiteral("Read"));
    call << appearanceNamespace << key;
    // Never let a missing portal start one through bus activation and wait on it.
    call.setAutoStartService(false);
    auto *pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 2000), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            applyPortalValue(key, reply.arguments().constFirst());
        else
            qCDebug(lcTheme) << "no" << key << "from the desktop portal:" << reply.errorMessage();
        if (--m_readsPending == 0)
            Q_EMIT portalReadFinished();
    });
}

void ColorSchemeWatcher::onSettingChanged(const QString &settingsNamespace, const QString &key, const QDBusVariant &value)
{
    if (settingsNamespace == appearanceNamespace && (key == colorSchemeKey || key == contrastKey))
        applyPortalValue(key, QVariant::fromValue(value));
}

void ColorSchemeWatcher::applyPortalValue(const QString &key, const QVariant &wrapped)
{
    const QVariant value = unwrap(wrapped);
    bool ok = false;
    if (key == contrastKey) {
        setHighContrast(value.toUInt(&ok) == 1 && ok);
        return;
    }
    const uint scheme = value.toUInt(&ok);
    Preference preference = Preference::NoPreference;
    if (ok && scheme == 1)
        preference = Preference::PreferDark;
    else if (ok && scheme == 2)
        preference = Preference::PreferLight;
    if (preference != m_preference) {
        m_preference = preference;
        Q_EMIT preferenceChanged();
    }
    update();
}

void ColorSchemeWatcher::setHighContrast(bool value)
{
    if (value == m_highContrast)
        return;
    m_highContrast = value;
    Q_EMIT highContrastChanged(m_highContrast);
}

void ColorSchemeWatcher::update()
{
    bool dark = false;
    switch (m_preference) {
    case Preference::PreferDark: dark = true; break;
    case Preference::PreferLight: dark = false; break;
    case Preference::Unknown:
    case Preference::NoPreference: dark = paletteIsDark(); break;
    }
    if (dark != m_dark) {
        m_dark = dark;
        Q_EMIT darkChanged(m_dark);
    }
}

bool ColorSchemeWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        update();
    return QObject::eventFilter(watched, event);
}

bool ColorSchemeWatcher::paletteIsDark()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128;
}

#include "moc_ColorSchemeWatcher.cpp"
