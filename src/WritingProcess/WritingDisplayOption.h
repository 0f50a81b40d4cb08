#pragma once

#include <QtCore/QString>

#include <cmath>

/** One display the recorder can capture, as offered by the display picker. */
struct WritingDisplayOption
{
    quint32 id = 0;
    QString name;
    qint64 width = 64; // points
    qint64 height = 64;
    double scaleFactor = 1.0;
    bool isPrimary = false;

    [[nodiscard]] qint64 pixelWidth() const { return qint64(std::round(double(width) * std::max(scaleFactor, 1.0))); }
    [[nodiscard]] qint64 pixelHeight() const { return qint64(std::round(double(height) * std::max(scaleFactor, 1.0))); }
    bool operator==(const WritingDisplayOption &) const = default;
};
