#pragma once

#include "Onboarding/Entrance/EntranceFilmPainter.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

class EntranceLandingRegistry;

/**
 * Draws the entrance film at `time` into the item with QPainter: the full frame, or the
 * reduced-motion variant. Landing rectangles are item coordinates keyed by the landing names.
 */
class EntranceFilmCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY timeChanged)
    Q_PROPERTY(bool homeIsDark READ homeIsDark WRITE setHomeIsDark NOTIFY homeIsDarkChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
    Q_PROPERTY(QVariantMap landing READ landing WRITE setLanding NOTIFY landingChanged)
    /** Also read the places the dashboard marks (`EntranceLanding.mark`), afresh for every frame. */
    Q_PROPERTY(bool collectsLandings READ collectsLandings WRITE setCollectsLandings NOTIFY collectsLandingsChanged)

public:
    explicit EntranceFilmCanvas(QQuickItem *parent = nullptr);

    [[nodiscard]] double time() const { return m_time; }
    void setTime(double time);
    [[nodiscard]] bool homeIsDark() const { return m_homeIsDark; }
    void setHomeIsDark(bool dark);
    [[nodiscard]] bool reducedMotion() const { return m_reducedMotion; }
    void setReducedMotion(bool reduced);
    [[nodiscard]] QVariantMap landing() const { return m_landingMap; }
    void setLanding(const QVariantMap &landing);
    [[nodiscard]] bool collectsLandings() const { return m_collectsLandings; }
    void setCollectsLandings(bool collects);
    /** The rectangles the next frame lands on: the marked places, then `landing` over them. */
    Q_INVOKABLE QVariantMap effectiveLanding() const;

    void paint(QPainter *painter) override;
    void componentComplete() override;

    /** The symbol artwork the film draws with: the shared symbols, cached per colour and size. */
    [[nodiscard]] static EntranceSymbolDrawer symbolDrawer();

Q_SIGNALS:
    void timeChanged();
    void homeIsDarkChanged();
    void reducedMotionChanged();
    void landingChanged();
    void collectsLandingsChanged();

private:
    void updateOpaqueness();

    EntranceFilmPainter m_painter;
    double m_time = 0;
    bool m_homeIsDark = false;
    bool m_reducedMotion = false;
    QVariantMap m_landingMap;
    bool m_collectsLandings = false;
    // Found on the main thread: frames may be painted on the render thread.
    QPointer<EntranceLandingRegistry> m_registry;
};
