#include "Theme/TindrelThemeColors.h"

#include "Theme/TindrelPalette.h"

TindrelThemeColors::TindrelThemeColors(QObject *parent) : QObject(parent) {}

void TindrelThemeColors::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
}

QColor TindrelThemeColors::ink() const { return TindrelPalette::ink().resolved(m_dark); }
QColor TindrelThemeColors::blue() const { return TindrelPalette::blue().resolved(m_dark); }
QColor TindrelThemeColors::green() const { return TindrelPalette::green().resolved(m_dark); }
QColor TindrelThemeColors::deepGreen() const { return TindrelPalette::deepGreen().resolved(m_dark); }
QColor TindrelThemeColors::amber() const { return TindrelPalette::amber().resolved(m_dark); }
QColor TindrelThemeColors::onAccent() const { return TindrelPalette::onAccent().resolved(m_dark); }
QColor TindrelThemeColors::glassTint() const { return TindrelPalette::glassTint().resolved(m_dark); }
QColor TindrelThemeColors::glassFill() const { return TindrelPalette::glassFill().resolved(m_dark); }
QColor TindrelThemeColors::glassStroke() const { return TindrelPalette::glassStroke().resolved(m_dark); }
QColor TindrelThemeColors::controlFill() const { return TindrelPalette::controlFill().resolved(m_dark); }
QColor TindrelThemeColors::controlStroke() const { return TindrelPalette::controlStroke().resolved(m_dark); }
QColor TindrelThemeColors::buttonStroke() const { return TindrelPalette::buttonStroke().resolved(m_dark); }

#include "moc_TindrelThemeColors.cpp"
