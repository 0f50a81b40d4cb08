#include "Onboarding/Entrance/EntrancePaintContext.h"

#include "Onboarding/Entrance/EntrancePalette.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

EntrancePaintContext::EntrancePaintContext(QPainter &painter, const EntranceSymbolDrawer &symbols)
    : m_painter(painter), m_symbols(symbols)
{
}

const QFont &EntrancePaintContext::font(double size, Weight weight, bool rounded)
{
    // Stage points are drawn as pixels of the stage transform; half-pixel steps are fine enough.
    const int halfPixels = std::max(2, int(std::lround(size * 2)));
    const int key = halfPixels * 4096 + int(weight) * 2 + (rounded ? 1 : 0);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        QFont f;
        f.setPixelSize(std::max(1, halfPixels / 2));
        f.setWeight(QFont::Weight(weight));
        f.setHintingPreference(QFont::PreferNoHinting);
        it = m_fonts.emplace(key, f).first;
    }
    return it->second;
}

double EntrancePaintContext::textWidth(const QString &text, double size, Weight weight)
{
    return QFontMetricsF(font(size, weight)).horizontalAdvance(text);
}

double EntrancePaintContext::line(const QString &text, QPointF topLeft, double size, Weight weight,
                                  const QColor &color, double opacity)
{
    if (opacity <= 0.001 || size <= 0.5)
        return 0;
    const QFont &f = font(size, weight);
    const QFontMetricsF metrics(f);
    m_painter.setFont(f);
    m_painter.setPen(withAlpha(color, color.alphaF() * opacity));
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + (lineHeight(size) - metrics.height()) / 2 + metrics.ascent()),
                       text);
    return metrics.horizontalAdvance(text);
}

void EntrancePaintContext::textCentred(const QString &text, QPointF centre, double size, Weight weight,
                                       const QColor &color, double opacity)
{
    const double width = textWidth(text, size, weight);
    this->line(text, {centre.x() - width / 2, centre.y() - lineHeight(size) / 2}, size, weight, color, opacity);
}

void EntrancePaintContext::textRight(const QString &text, QPointF topRight, double size, Weight weight,
                                     const QColor &color, double opacity)
{
    const double width = textWidth(text, size, weight);
    this->line(text, {topRight.x() - width, topRight.y()}, size, weight, color, opacity);
}

double EntrancePaintContext::textBlock(const QString &text, QPointF topLeft, double width, double size, Weight weight,
                                       const QColor &color, int maxLines, double opacity, double extraLineSpacing)
{
    const QFont &f = font(size, weight);
    const QFontMetricsF metrics(f);
    const double pitch = lineHeight(size) + extraLineSpacing;
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    double y = 0;
    QList<QTextLine> kept;
    bool cut = false;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        if (maxLines > 0 && lines == maxLines) {
            cut = true;
            break;
        }
        line.setLineWidth(std::max(width, 1.0));
        line.setPosition({0, y + (pitch - metrics.height()) / 2});
        kept.append(line);
        y += pitch;
        ++lines;
    }
    layout.endLayout();
    if (opacity > 0.001) {
        m_painter.setPen(withAlpha(color, color.alphaF() * opacity));
        m_painter.setFont(f);
        for (int i = 0; i < kept.size(); ++i) {
            const QTextLine &line = kept[i];
            if (cut && i == kept.size() - 1) {
                const QString rest = laidOut.mid(line.textStart());
                m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + line.y() + metrics.ascent()),
                                   metrics.elidedText(rest, Qt::ElideRight, width));
            } else {
                line.draw(&m_painter, topLeft);
            }
        }
    }
    return y;
}

void EntrancePaintContext::roundedRect(const QRectF &rect, double radius, const QBrush &brush)
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(brush);
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    m_painter.drawRoundedRect(rect, r, r);
}

void EntrancePaintContext::capsule(const QRectF &rect, const QBrush &brush)
{
    roundedRect(rect, std::min(rect.width(), rect.height()) / 2, brush);
}

void EntrancePaintContext::hairline(double x, double y, double width, const QColor &color)
{
    m_painter.fillRect(QRectF(x, y, width, 1), color);
}

void EntrancePaintContext::shadow(const QRectF &rect, double radius, double opacity, double blur, double dy)
{
    if (opacity <= 0.002 || rect.isEmpty())
        return;
    // Widening, fainter rings stand in for a Gaussian blur at a fraction of its cost; they are faint
    // enough to need no smoothed edges.
    const bool smoothed = m_painter.testRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Wide shadows (the logo tile's) get more rings, so their edge does not show.
    const int rings = blur >= 24 ? 5 : 2;
    for (int i = 1; i <= rings; ++i) {
        const double spread = blur * i / (rings + 1);
        roundedRect(rect.translated(0, dy).adjusted(-spread, -spread, spread, spread), radius + spread,
                    QColor::fromRgbF(0, 0, 0, float(opacity / rings)));
    }
    m_painter.setRenderHint(QPainter::Antialiasing, smoothed);
}

void EntrancePaintContext::surface(const QRectF &rect, double d, double radius, double selected, double illumination)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    shadow(rect, radius, 0.08 + 0.12 * d, 16, 7);
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    const float top = float(1 - 0.87 * d);
    gradient.setColorAt(0, QColor::fromRgbF(top, top, top));
    gradient.setColorAt(1, QColor::fromRgbF(float(0.965 - 0.87 * d), float(0.98 - 0.86 * d), float(1 - 0.83 * d)));
    roundedRect(rect, radius, gradient);
    if (selected > 0)
        roundedRect(rect, radius, withAlpha(EntrancePalette::blue(), 0.15 * selected));
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, float(0.2 + 0.2 * illumination)), 0.7));
    m_painter.drawRoundedRect(rect.adjusted(0.35, 0.35, -0.35, -0.35), std::max(r - 0.35, 0.0), std::max(r - 0.35, 0.0));
}

void EntrancePaintContext::symbol(const QString &name, const QRectF &box, const QColor &color)
{
    if (box.width() < 0.5 || color.alphaF() <= 0.001)
        return;
    if (m_symbols) {
        m_symbols(m_painter, name, box, color);
        return;
    }
    m_painter.setPen(QPen(color, std::max(box.width() / 10, 1.0)));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(box.adjusted(box.width() / 6, box.height() / 6, -box.width() / 6, -box.height() / 6));
}

void EntrancePaintContext::symbolTile(const QString &name, QPointF centre, const QColor &tint, double side)
{
    const QRectF tile(centre.x() - side / 2, centre.y() - side / 2, side, side);
    roundedRect(tile, 0.3 * side, withAlpha(tint, 0.12));
    const double s = 0.43 * side * 1.15;
    symbol(name, QRectF(centre.x() - s / 2, centre.y() - s / 2, s, s), tint);
}

EntrancePaintContext::Layer::Layer(QPainter &painter, double opacity) : m_painter(painter)
{
    m_painter.save();
    m_painter.setOpacity(m_painter.opacity() * std::clamp(opacity, 0.0, 1.0));
}

EntrancePaintContext::Layer::~Layer()
{
    m_painter.restore();
}

QColor EntrancePaintContext::withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}
