#include "Intelligence/UI/TindrelSiriObsidianVeil.h"

#include "Intelligence/UI/TindrelSiriGlassMetrics.h"

#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>

TindrelSiriObsidianVeil::TindrelSiriObsidianVeil(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Clicks pass through to what lies below.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void TindrelSiriObsidianVeil::setReduceTransparency(bool value)
{
    if (value == m_reduceTransparency)
        return;
    m_reduceTransparency = value;
    m_cache = {};
    Q_EMIT reduceTransparencyChanged();
    update();
}

void TindrelSiriObsidianVeil::setCornerRadius(qreal value)
{
    if (qFuzzyCompare(value, m_cornerRadius))
        return;
    m_cornerRadius = value;
    m_cache = {};
    Q_EMIT cornerRadiusChanged();
    update();
}

void TindrelSiriObsidianVeil::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    if (m_cache.isNull() || m_cacheSize != size || m_cacheScale != scale) {
        m_cache = TindrelSiriGlassMetrics::renderVeil(size, scale, m_cornerRadius, m_reduceTransparency);
        m_cacheSize = size;
        m_cacheScale = scale;
    }
    painter->drawImage(QRectF(QPointF(0, 0), size), m_cache);
}

#include "moc_TindrelSiriObsidianVeil.cpp"
