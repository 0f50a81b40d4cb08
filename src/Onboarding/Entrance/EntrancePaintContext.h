#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainter>

#include <functional>
#include <unordered_map>

/** Draws a named symbol into a box in one colour; the film's host supplies the artwork. */
using EntranceSymbolDrawer = std::function<void(QPainter &, const QString &name, const QRectF &box, const QColor &)>;

/**
 * The drawing primitives the film's layers share: stage-point fonts, texts, rounded shapes, the
 * film's card surface and symbol tiles. Fonts and metrics are cached, since every frame draws
 * the same few sizes again.
 */
class EntrancePaintContext
{
public:
    EntrancePaintContext(QPainter &painter, const EntranceSymbolDrawer &symbols);

    QPainter &painter() { return m_painter; }
    [[nodiscard]] const EntranceSymbolDrawer &symbols() const { return m_symbols; }

    enum Weight { Regular = QFont::Normal, Medium = QFont::Medium, Semibold = QFont::DemiBold, Bold = QFont::Bold };

    [[nodiscard]] const QFont &font(double size, Weight weight = Regular, bool rounded = false);
    [[nodiscard]] double textWidth(const QString &text, double size, Weight weight = Regular);
    [[nodiscard]] static double lineHeight(double size) { return size * 1.22; }

    /** Draws one line with its top-left corner at `topLeft`; returns its width. */
    double line(const QString &text, QPointF topLeft, double size, Weight weight, const QColor &color,
                double opacity = 1);
    /** Draws one line centred on `centre`. */
    void textCentred(const QString &text, QPointF centre, double size, Weight weight, const QColor &color,
                     double opacity = 1);
    /** Draws one line ending at `topRight`. */
    void textRight(const QString &text, QPointF topRight, double size, Weight weight, const QColor &color,
                   double opacity = 1);
    /** Wraps into `width`, at most `maxLines` lines (0: no limit), the last one elided; returns the height. */
    double textBlock(const QString &text, QPointF topLeft, double width, double size, Weight weight,
                     const QColor &color, int maxLines = 0, double opacity = 1, double extraLineSpacing = 0);

    void roundedRect(const QRectF &rect, double radius, const QBrush &brush);
    void capsule(const QRectF &rect, const QBrush &brush);
    void hairline(double x, double y, double width, const QColor &color);
    /** A soft drop shadow under a rounded shape. */
    void shadow(const QRectF &rect, double radius, double opacity, double blur, double dy);
    /** The film's card: a light-to-dark gradient, an optional blue wash, a thin border and a shadow. */
    void surface(const QRectF &rect, double darkness = 0, double radius = 24, double selected = 0,
                 double illumination = 0);
    void symbol(const QString &name, const QRectF &box, const QColor &color);
    /** A symbol on a tinted tile of `side`, centred on `centre`. */
    void symbolTile(const QString &name, QPointF centre, const QColor &tint, double side = 40);

    /** Applies an opacity on top of the current one until the returned guard ends. */
    class Layer
    {
    public:
        Layer(QPainter &painter, double opacity);
        ~Layer();
        Layer(const Layer &) = delete;
        Layer &operator=(const Layer &) = delete;

    private:
        QPainter &m_painter;
    };

    [[nodiscard]] static QColor withAlpha(QColor color, double alpha);

private:
    QPainter &m_painter;
    const EntranceSymbolDrawer &m_symbols;
    std::unordered_map<int, QFont> m_fonts;
};
