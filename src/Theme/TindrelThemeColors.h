#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/QQmlEngine>

/**
 * The palette resolved for one appearance. The application-wide `Theme` singleton is one of these;
 * a view forced into the other appearance makes its own (`ThemeColors { dark: true }`).
 */
class TindrelThemeColors : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ThemeColors)
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(QColor ink READ ink NOTIFY darkChanged)
    Q_PROPERTY(QColor blue READ blue NOTIFY darkChanged)
    Q_PROPERTY(QColor green READ green NOTIFY darkChanged)
    Q_PROPERTY(QColor deepGreen READ deepGreen NOTIFY darkChanged)
    Q_PROPERTY(QColor amber READ amber NOTIFY darkChanged)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY darkChanged)
    Q_PROPERTY(QColor glassTint READ glassTint NOTIFY darkChanged)
    Q_PROPERTY(QColor glassFill READ glassFill NOTIFY darkChanged)
    Q_PROPERTY(QColor glassStroke READ glassStroke NOTIFY darkChanged)
    Q_PROPERTY(QColor controlFill READ controlFill NOTIFY darkChanged)
    Q_PROPERTY(QColor controlStroke READ controlStroke NOTIFY darkChanged)
    Q_PROPERTY(QColor buttonStroke READ buttonStroke NOTIFY darkChanged)
    Q_PROPERTY(QColor accentStart READ blue NOTIFY darkChanged)
    Q_PROPERTY(QColor accentEnd READ green NOTIFY darkChanged)

public:
    explicit TindrelThemeColors(QObject *parent = nullptr);

    [[nodiscard]] bool isDark() const { return m_dark; }
    void setDark(bool dark);

    [[nodiscard]] QColor ink() const;
    [[nodiscard]] QColor blue() const;
    [[nodiscard]] QColor green() const;
    [[nodiscard]] QColor deepGreen() const;
    [[nodiscard]] QColor amber() const;
    [[nodiscard]] QColor onAccent() const;
    [[nodiscard]] QColor glassTint() const;
    [[nodiscard]] QColor glassFill() const;
    [[nodiscard]] QColor glassStroke() const;
    [[nodiscard]] QColor controlFill() const;
    [[nodiscard]] QColor controlStroke() const;
    [[nodiscard]] QColor buttonStroke() const;

Q_SIGNALS:
    void darkChanged();

private:
    bool m_dark = false;
};
