#include "Desktop/Window/MacWindowFirstPaint.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/qguiapplication_platform.h>
#include <QtQuick/QQuickWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

quint8 depthOf(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    const quint8 depth = reply ? reply->depth : 0;
    std::free(reply);
    return depth;
}

} // namespace

bool MacWindowFirstPaint::paint(QQuickWindow *window)
{
    xcb_connection_t *c = connection();
    if (!window || window->isVisible() || !c)
        return false;
    // Without a native window yet, Qt Quick renders this frame with a graphics context of its own;
    // the shaders it compiles meanwhile land in the shader cache the window's own frame reads.
    const QImage frame = window->grabWindow();
    if (frame.isNull())
        return false;
    window->create();
    const auto id = xcb_window_t(window->winId());
    const quint8 depth = depthOf(c, id);
    if (depth != 24 && depth != 32)
        return false;
    // Both lay a pixel out as X does on this byte order for 24- and 32-bit TrueColor (blue first).
    const QImage image = frame.convertToFormat(depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);

    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, depth, pixmap, id, quint16(image.width()), quint16(image.height()));
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    // In bands a request can carry (the server's limit, with room for the request's header).
    const qsizetype limit = qsizetype(xcb_get_maximum_request_length(c)) * 4 - 64;
    const int rows = std::max(1, int(limit / image.bytesPerLine()));
    for (int y = 0; y < image.height(); y += rows) {
        const int band = std::min(rows, image.height() - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, quint16(image.width()), quint16(band), 0, qint16(y), 0, depth,
                      quint32(band * image.bytesPerLine()), image.constScanLine(y));
    }
    xcb_free_gc(c, gc);
    xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_free_pixmap(c, pixmap); // the window holds it now
    xcb_flush(c);
    window->setProperty("paintedBeforeShown", true);

    // The picture is the background only until the window draws: a later resize shows no stale copy.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window, &QQuickWindow::frameSwapped, window, [connection, id] {
        QObject::disconnect(*connection);
        if (xcb_connection_t *c = ::connection()) {
            const quint32 none = XCB_BACK_PIXMAP_NONE;
            xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXMAP, &none);
            xcb_flush(c);
        }
    }, Qt::QueuedConnection);
    return true;
}

#include "moc_MacWindowFirstPaint.cpp"
