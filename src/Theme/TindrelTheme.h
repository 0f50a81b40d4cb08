#pragma once

#include "Theme/TindrelThemeColors.h"

class ColorSchemeWatcher;

/**
 * The application-wide appearance: the display mode ("system", "light" or "dark") and the palette
 * resolved for it. In "system" mode `dark` follows the desktop's colour scheme. `reduceTransparency`
 * follows the desktop's higher-contrast setting whatever the mode: see-through surfaces turn solid.
 * Created once by the application and reached from QML as the `Theme` singleton.
 */
class TindrelTheme : public TindrelThemeColors
{
    Q_OBJECT
    Q_PROPERTY(QString displayMode READ displayMode WRITE setDisplayMode NOTIFY displayModeChanged)
    Q_PROPERTY(bool systemDark READ isSystemDark NOTIFY systemDarkChanged)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY reduceTransparencyChanged)

public:
    /** Follows `watcher` (not owned) in "system" mode; without one the system scheme reads as light. */
    explicit TindrelTheme(ColorSchemeWatcher *watcher = nullptr, QObject *parent = nullptr);

    [[nodiscard]] QString displayMode() const { return m_displayMode; }
    /** "light" and "dark" fix the appearance; any other value follows the system. */
    void setDisplayMode(const QString &mode);
    [[nodiscard]] bool isSystemDark() const;
    [[nodiscard]] bool reduceTransparency() const;

Q_SIGNALS:
    void displayModeChanged();
    void systemDarkChanged();
    void reduceTransparencyChanged();

private:
    void apply();

    ColorSchemeWatcher *m_watcher = nullptr;
    QString m_displayMode = QStringLiteral("system");
};

/**
 * QML's `Theme` singleton: the instance the application handed the engine
 * (`TindrelQml::provide(engine, &theme)`), or one made on first use that follows the desktop.
 */
struct TindrelThemeForeign
{
    Q_GADGET
    QML_FOREIGN(TindrelTheme)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON

public:
    static TindrelTheme *create(QQmlEngine *engine, QJSEngine *);
};
