#pragma once

#include "Onboarding/Entrance/EntranceLandingID.h"
#include "Onboarding/Entrance/EntrancePaintContext.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSizeF>

/**
 * Paints one frame of the entrance film on a canvas of any size: the background, the stage
 * scaled and aimed by the viewport, and every layer computed from the film time alone.
 */
class EntranceFilmPainter
{
    Q_DECLARE_TR_FUNCTIONS(EntranceFilmPainter)

public:
    explicit EntranceFilmPainter(EntranceSymbolDrawer symbols = {});

    /** `landing` is in canvas coordinates; a canvas without area draws nothing. */
    void paintFrame(QPainter &painter, const QSizeF &canvas, double t, const EntranceLanding &landing,
                    bool homeIsDark) const;
    /** The reduced-motion variant: the finished logo on paper, fading out. */
    void paintReducedMotion(QPainter &painter, const QSizeF &canvas, double t) const;

private:
    EntranceSymbolDrawer m_symbols;
};

/** The building blocks several layers draw; each is a pure function of its inputs. */
namespace EntranceBlocks {

void logoFormation(EntrancePaintContext &context, double t, const QSizeF &canvasSize, bool homeIsDark);
/** The phone tab bar centred at `centre`. */
void bottomBar(EntrancePaintContext &context, double t, QPointF centre);
/** The course row with its top-left corner at `topLeft`, `width` wide; returns its height. */
double courseRow(EntrancePaintContext &context, int course, QPointF topLeft, double width, const QColor &text);
/** The message row; returns its height. */
double messageRow(EntrancePaintContext &context, int message, QPointF topLeft, double width, const QColor &text);
/** A number that rolls from `before` to `after`, its frame's top-left at `topLeft`. */
void rollingNumber(EntrancePaintContext &context, const QString &before, const QString &after, double progress,
                   double size, QPointF topLeft, const QColor &color);

} // namespace EntranceBlocks
