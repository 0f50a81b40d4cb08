#pragma once

#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

/**
 * The dark veil behind the tray panel's content: almost black at the top, fading out towards
 * the bottom edge, with a faint glow and a rim light there. It takes no clicks. The image is
 * drawn once per size and kept.
 */
class TindrelSiriObsidianVeil : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency WRITE setReduceTransparency NOTIFY reduceTransparencyChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    explicit TindrelSiriObsidianVeil(QQuickItem *parent = nullptr);

    [[nodiscard]] bool reduceTransparency() const { return m_reduceTransparency; }
    void setReduceTransparency(bool value);
    [[nodiscard]] qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal value);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void reduceTransparencyChanged();
    void cornerRadiusChanged();

private:
    bool m_reduceTransparency = false;
    qreal m_cornerRadius = 0;
    QImage m_cache;
    QSizeF m_cacheSize;
    double m_cacheScale = 0;
};
