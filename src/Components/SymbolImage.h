#pragma once

#include <QtGui/QColor>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/** A shipped symbol drawn in one colour, on every scene-graph back-end. */
class SymbolImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit SymbolImage(QQuickItem *parent = nullptr);

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

    /** The symbol as an image of the given size in pixels. */
    [[nodiscard]] static QImage render(const QString &name, const QColor &color, const QSize &size);

Q_SIGNALS:
    void nameChanged();
    void colorChanged();

private:
    QString m_name;
    QColor m_color = Qt::black;
};
