#pragma once

#include <QtCore/QObject>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusVariant>

/**
 * Whether the desktop asks for reduced motion: the portal setting
 * org.gnome.desktop.interface enable-animations (false = reduce) and its changes. Without a
 * portal answer motion is not reduced.
 */
class EntranceMotionPreference : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    static inline const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");

    explicit EntranceMotionPreference(QObject *parent = nullptr);
    /** Watches the portal at `service` on `bus`; tests hand in a fake portal's name. */
    EntranceMotionPreference(const QDBusConnection &bus, const QString &service, QObject *parent = nullptr);

    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }

Q_SIGNALS:
    void reduceMotionChanged();
    /** The first portal read finished, answered or not. */
    void portalReadFinished();

private Q_SLOTS:
    void onSettingChanged(const QString &settingsNamespace, const QString &key, const QDBusVariant &value);

private:
    void apply(const QVariant &value);

    QDBusConnection m_bus;
    QString m_service;
    bool m_reduceMotion = false;
};
