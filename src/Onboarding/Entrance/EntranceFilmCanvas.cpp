#include "Onboarding/Entrance/EntranceFilmCanvas.h"

#include "Components/SymbolImage.h"
#include "Onboarding/Entrance/EntranceLandingRegistry.h"

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>

#include <cmath>


EntranceFilmCanvas::EntranceFilmCanvas(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_painter(symbolDrawer())
{
    setAntialiasing(true);
    updateOpaqueness();
}

void EntranceFilmCanvas::setTime(double time)
{
    if (time == m_time)
        return;
    m_time = time;
    updateOpaqueness();
    Q_EMIT timeChanged();
    update();
}

void EntranceFilmCanvas::updateOpaqueness()
{
    // Until the last fade the full frame covers every pixel, so the scene graph need not blend it
    // over the dashboard; the reduced variant fades from its start.
    setOpaquePainting(!m_reducedMotion && m_time < 15.15);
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
    updateOpaqueness();
    Q_EMIT reducedMotionChanged();
    update();
}

void EntranceFilmCanvas::setLanding(const QVariantMap &landing)
{
    if (landing == m_landingMap)
        return;
    m_landingMap = landing;
    Q_EMIT landingChanged();
    update();
}

void EntranceFilmCanvas::setCollectsLandings(bool collects)
{
    if (collects == m_collectsLandings)
        return;
    m_collectsLandings = collects;
    Q_EMIT collectsLandingsChanged();
    update();
}

void EntranceFilmCanvas::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    m_registry = EntranceLandingRegistry::of(qmlEngine(this));
}

QVariantMap EntranceFilmCanvas::effectiveLanding() const
{
    // Read for every frame: the dashboard beneath may still be laying itself out when the film starts.
    QVariantMap map = m_collectsLandings && m_registry ? m_registry->rects(const_cast<EntranceFilmCanvas *>(this))
                                                       : QVariantMap();
    for (auto it = m_landingMap.begin(); it != m_landingMap.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

void EntranceFilmCanvas::paint(QPainter *painter)
{
    const QSizeF canvas(width(), height());
    if (m_reducedMotion)
        m_painter.paintReducedMotion(*painter, canvas, m_time);
    else
        m_painter.paintFrame(*painter, canvas, m_time, EntranceLandingIDs::fromVariantMap(effectiveLanding()), m_homeIsDark);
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

#include "moc_EntranceFilmCanvas.cpp"
