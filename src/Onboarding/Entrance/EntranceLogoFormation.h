#pragma once

#include <QtCore/QSizeF>

/** The tile on which the logo forms and from which the home screen is revealed. */
struct EntranceLogoFormation
{
    double time = 0;
    QSizeF canvasSize{1200, 800}; // in stage points
    bool homeIsDark = false;

    [[nodiscard]] double brightening() const; // e
    [[nodiscard]] double reveal() const;      // f
    [[nodiscard]] double glintTravel() const; // g
    [[nodiscard]] double cornerRadius() const;
    /** The tile's size, centred on the stage: 500 × 500, growing to at least the stage and the canvas. */
    [[nodiscard]] QSizeF size() const;
    [[nodiscard]] double shadowOpacity() const;
    [[nodiscard]] double glintOffset() const;
    [[nodiscard]] double glintOpacity() const;
    /** The white level of the home colour and its opacity. */
    [[nodiscard]] double homeLevel() const { return homeIsDark ? 0.09 : 0.96; }
    [[nodiscard]] double homeOpacity() const { return reveal(); }
    [[nodiscard]] double opacity() const;
};
