#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

/**
 * How the 1200 × 800 stage is scaled and aimed into a canvas: a wide canvas shows the whole
 * stage, a narrow one follows the action with a focus point and zooms out on the highway.
 */
struct EntranceViewport
{
    QSizeF size;
    double time = 0;

    [[nodiscard]] double scale() const;
    /** The stage point shown at the canvas centre. */
    [[nodiscard]] QPointF focus() const;
    /** False for a canvas too small to draw into (a zero scale): nothing is drawn then. */
    [[nodiscard]] bool isDrawable() const;
    /** Canvas rectangle → stage rectangle; only meaningful while `isDrawable()`. */
    [[nodiscard]] QRectF stageRect(const QRectF &rect) const;
    /** Stage point → canvas point (the inverse of `stageRect`). */
    [[nodiscard]] QPointF canvasPoint(const QPointF &stagePoint) const;
};
