#include "Components/SymbolImageProvider.h"

#include "Components/TindrelSymbols.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>
#include <QtSvg/QSvgRenderer>

SymbolImageProvider::SymbolImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SymbolImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const qsizetype query = id.indexOf(u'?');
    const QString name = query < 0 ? id : id.left(query);
    const QUrlQuery arguments(query < 0 ? QString() : id.mid(query + 1));
    QColor color(arguments.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
    if (!color.isValid())
        color = Qt::black;

    const QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(48, 48);
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(TindrelSymbols::url(name).toString().mid(3)); // ":/…" path of the qrc URL
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    if (size)
        *size = target;
    return image;
}

void SymbolImageProvider::install(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(QString::fromLatin1(providerId)))
        engine->addImageProvider(QString::fromLatin1(providerId), new SymbolImageProvider);
}
