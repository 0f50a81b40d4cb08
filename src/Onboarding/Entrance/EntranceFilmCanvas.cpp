#include "Onboarding/Entrance/EntranceFilmCanvas.h"

#include "Components/SymbolImage.h"

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>


EntranceFilmCanvas::EntranceFilmCanvas(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_painter(symbolDrawer())
{
    setOpaquePainting(false);
    setAntialiasing(true);
}

void EntranceFilmCanvas::setTime(double time)
{
    if (time == m_time)
        return;
    m_time = time;
    Q_EMIT timeChanged();
    update();
}

void EntranceFilmCanvas::setHomeIsDark(bool dark)
{
    if (dark == m_homeIsDark)
        return;
    m_homeIsDark = dark;
    Q_EMIT homeIsDarkChanged();
    update();
}

void EntranceFilmCanvas::setReducedMotion(bool reduced)
{
    if (reduced == m_reducedMotion)
        return;
    m_reducedMotion = reduced;
    Q_EMIT reducedMotionChanged();
    update();
}

void EntranceFilmCanvas::setLanding(const QVariantMap &landing)
{
    if (landing == m_landingMap)
        return;
    m_landingMap = landing;
    m_landing = EntranceLandingIDs::fromVariantMap(landing);
    Q_EMIT landingChanged();
    update();
}

void EntranceFilmCanvas::paint(QPainter *painter)
{
    const QSizeF canvas(width(), height());
    if (m_reducedMotion)
        m_painter.paintReducedMotion(*painter, canvas, m_time);
    else
        m_painter.paintFrame(*painter, canvas, m_time, m_landing, m_homeIsDark);
}

EntranceSymbolDrawer EntranceFilmCanvas::symbolDrawer()
{
    return [](QPainter &painter, const QString &name, const QRectF &box, const QColor &color) {
        static QHash<QString, QImage> cache;
        const QTransform &world = painter.worldTransform();
        const double scale = std::sqrt(std::abs(world.determinant()));
        const int pixels = std::clamp(int(std::ceil(box.width() * scale)), 2, 512);
        const QString key = name + QLatin1Char('|') + QString::number(color.rgba(), 16) + QLatin1Char('|')
                          + QString::number(pixels);
        auto it = cache.constFind(key);
        if (it == cache.constEnd()) {
            if (cache.size() > 2000)
                cache.clear();
            it = cache.insert(key, SymbolImage::render(name, color, {pixels, pixels}));
        }
        painter.drawImage(box, *it);
    };
}
