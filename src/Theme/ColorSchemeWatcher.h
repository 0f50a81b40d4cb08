#pragma once

#include <QtCore/QObject>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusVariant>

/**
 * Follows the desktop's light or dark preference: the portal setting
 * org.freedesktop.appearance color-scheme (1 = prefer dark, 2 = prefer light, 0 = no preference)
 * and its changes. Without a portal answer, or with no preference, the application palette's
 * window lightness decides. The same namespace's contrast (1 = higher contrast) is followed too:
 * it is the desktop's one setting that asks for fewer see-through surfaces.
 */
class ColorSchemeWatcher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    Q_PROPERTY(Preference preference READ preference NOTIFY preferenceChanged)
    Q_PROPERTY(bool highContrast READ isHighContrast NOTIFY highContrastChanged)

public:
    enum class Preference { Unknown, NoPreference, PreferDark, PreferLight };
    Q_ENUM(Preference)

    static inline const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");

    explicit ColorSchemeWatcher(QObject *parent = nullptr);
    /** Watches the portal at `service` on `bus`; tests hand in a fake portal's name. */
    ColorSchemeWatcher(const QDBusConnection &bus, const QString &service, QObject *parent = nullptr);

    [[nodiscard]] bool isDark() const { return m_dark; }
    /** What the portal said; Unknown until it answers (and when it never does). */
    [[nodiscard]] Preference preference() const { return m_preference; }
    /** The portal asks for higher contrast; false until it answers (and when it never does). */
    [[nodiscard]] bool isHighContrast() const { return m_highContrast; }

Q_SIGNALS:
    void darkChanged(bool dark);
    void preferenceChanged();
    void highContrastChanged(bool highContrast);
    /** The first portal reads finished, answered or not. */
    void portalReadFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onSettingChanged(const QString &settingsNamespace, const QString &key, const QDBusVariant &value);

private:
    void readPortal(const QString &key);
    void applyPortalValue(const QString &key, const QVariant &value);
    void setHighContrast(bool value);
    void update();
    [[nodiscard]] static bool paletteIsDark();

    QDBusConnection m_bus;
    QString m_service;
    Preference m_preference = Preference::Unknown;
    bool m_dark = false;
    bool m_highContrast = false;
    int m_readsPending = 0;
};
