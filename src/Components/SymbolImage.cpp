#include "Components/SymbolImage.h"

#include "Components/TindrelSymbols.h"

#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtSvg/QSvgRenderer>

SymbolImage::SymbolImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SymbolImage::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
    update();
}

void SymbolImage::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

QImage SymbolImage::render(const QString &name, const QColor &color, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size.isEmpty())
        return image;
    // The qrc URL's path is the resource path ":/…".
    QSvgRenderer renderer(QLatin1Char(':') + TindrelSymbols::url(name).path());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

void SymbolImage::paint(QPainter *painter)
{
    if (m_name.isEmpty())
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (boundingRect().size() * ratio).toSize();
    QImage image = render(m_name, m_color, pixels);
    image.setDevicePixelRatio(ratio);
    painter->drawImage(boundingRect(), image);
}

#include "moc_SymbolImage.cpp"
