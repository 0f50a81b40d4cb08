#include "Components/MacModePickerGeometry.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cmath>

namespace MacModePickerGeometry {

QFont labelFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    return font;
}

qreal measureLabel(const QString &label)
{
    return QFontMetricsF(labelFont()).horizontalAdvance(label);
}

qreal segmentWidth(const QStringList &labels, bool showsLabels)
{
    return segmentWidth(labels, showsLabels, measureLabel);
}

qreal segmentWidth(const QStringList &labels, bool showsLabels, const Measure &measure)
{
    if (!showsLabels)
        return symbolSegmentWidth;
    qreal widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, measure(label));
    return std::max(std::ceil(widest) + textSegmentPadding, minimumTextSegmentWidth);
}

qreal totalWidth(const QStringList &labels, bool showsLabels)
{
    return totalWidth(labels, showsLabels, measureLabel);
}

qreal totalWidth(const QStringList &labels, bool showsLabels, const Measure &measure)
{
    qreal sum = 0;
    for (const QString &label : labels)
        sum += segmentWidth(QStringList{label}, showsLabels, measure);
    return sum;
}

std::optional<int> index(qreal x, qreal width, int count)
{
    if (count <= 0 || !(width > 0) || !std::isfinite(width) || !std::isfinite(x))
        return std::nullopt;
    const qreal clamped = std::clamp(x, qreal(0), width);
    const int position = int(clamped / width * count);
    return std::min(position, count - 1);
}

qreal lensOffset(qreal segmentWidth, qreal width, int selectedIndex, std::optional<qreal> pointerX)
{
    if (!pointerX)
        return segmentWidth * selectedIndex + lensInset;
    const qreal centred = std::max(*pointerX - segmentWidth / 2 + lensInset, lensInset);
    return std::min(centred, std::max(width - segmentWidth + lensInset, lensInset));
}

} // namespace MacModePickerGeometry
