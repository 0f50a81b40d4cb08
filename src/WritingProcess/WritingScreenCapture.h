#pragma once

#include "Platform/Result.h"

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QSizeF>
#include <QtGui/QImage>

#include <optional>

/** A display the window system can capture, in its own pixels. */
struct WritingCaptureDisplay
{
    quint32 id = 0;
    QString outputName;
    QRect pixelRect;
    bool isPrimary = false;
};

/** A screen as the toolkit lists it; `number` is its display id when the window system gives one. */
struct WritingScreenInfo
{
    std::optional<quint32> number;
    QString name;
    QSizeF size; // points
    double scale = 1.0;
    /** The toolkit's primary screen. */
    bool isPrimary = false;
};

/**
 * Screenshots of one display. `displays()` is cheap and called on the main thread; `screenshot()`
 * is thread-safe and runs off it.
 */
class WritingScreenCapture
{
public:
    virtual ~WritingScreenCapture() = default;
    /** False where screens cannot be captured (a Wayland session, no X server): never black frames. */
    [[nodiscard]] virtual bool isAvailable() = 0;
    [[nodiscard]] virtual Result<QList<WritingCaptureDisplay>> displays() = 0;
    /** The display's pixels with the pointer drawn in, scaled to `outputSize`. */
    [[nodiscard]] virtual Result<QImage> screenshot(const WritingCaptureDisplay &display, QSize outputSize) = 0;
};
