#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

/**
 * Maps a window already drawn: its first frame is rendered offscreen before it is shown and handed
 * to the X server as the native window's background, so the server shows that picture from the
 * moment the window maps until the window's own first frame replaces it. On the software renderer a
 * first start's first frame is half a second of shader compilation, which a window mapped first
 * would spend empty.
 */
class MacWindowFirstPaint : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    /**
     * Paints `window` (not yet shown) before it is shown; false where that cannot be done (not on X11,
     * a visual other than 24- or 32-bit TrueColor, no picture), and the window then maps as it would.
     * A painted window has the property "paintedBeforeShown" set.
     */
    Q_INVOKABLE bool paint(QQuickWindow *window);
};
