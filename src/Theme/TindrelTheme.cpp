#include "Theme/TindrelTheme.h"

#include "Theme/ColorSchemeWatcher.h"
#include "Theme/TindrelQmlSingleton.h"

#include <QtCore/QPointer>

TindrelTheme::TindrelTheme(ColorSchemeWatcher *watcher, QObject *parent)
    : TindrelThemeColors(parent), m_watcher(watcher)
{
    if (m_watcher) {
        connect(m_watcher, &ColorSchemeWatcher::darkChanged, this, [this] {
            Q_EMIT systemDarkChanged();
            apply();
        });
        connect(m_watcher, &ColorSchemeWatcher::highContrastChanged, this, &TindrelTheme::reduceTransparencyChanged);
    }
    apply();
}

void TindrelTheme::setDisplayMode(const QString &mode)
{
    if (mode == m_displayMode)
        return;
    m_displayMode = mode;
    Q_EMIT displayModeChanged();
    apply();
}

bool TindrelTheme::isSystemDark() const
{
    return m_watcher && m_watcher->isDark();
}

bool TindrelTheme::reduceTransparency() const
{
    return m_watcher && m_watcher->isHighContrast();
}

void TindrelTheme::apply()
{
    if (m_displayMode == QLatin1String("dark"))
        setDark(true);
    else if (m_displayMode == QLatin1String("light"))
        setDark(false);
    else
        setDark(isSystemDark());
}

TindrelTheme *TindrelThemeForeign::create(QQmlEngine *engine, QJSEngine *)
{
    if (TindrelTheme *provided = TindrelQml::provided<TindrelTheme>(engine))
        return provided;
    // None handed over (a test or a tool loading QML alone): one that follows the desktop.
    auto *watcher = new ColorSchemeWatcher;
    auto *theme = new TindrelTheme(watcher);
    watcher->setParent(theme);
    return theme;
}

#include "moc_TindrelTheme.cpp"
