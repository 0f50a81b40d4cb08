#pragma once

#include "WritingProcess/WritingInputMonitor.h"
#include "WritingProcess/WritingScreenCapture.h"
#include "WritingProcess/WritingSystemObserver.h"

#include <QtCore/QSemaphore>

#include <atomic>

/** Displays and screenshots of a fixed size, drawn instead of read from a screen. */
class FakeScreenCapture : public WritingScreenCapture
{
public:
    bool available = true;
    QList<WritingCaptureDisplay> list{{7, QStringLiteral("DP-1"), QRect(0, 0, 320, 200), true}};
    std::optional<QString> displaysError;
    std::optional<QString> shotError;
    std::atomic_int shots = 0;
    /** When set, each screenshot waits for one release: the test acts while a capture runs. */
    QSemaphore *gate = nullptr;
    QSize lastOutputSize;
    quint32 lastDisplay = 0;

    bool isAvailable() override { return available; }
    Result<QList<WritingCaptureDisplay>> displays() override
    {
        if (displaysError)
            return Failure{*displaysError};
        return list;
    }
    Result<QImage> screenshot(const WritingCaptureDisplay &display, QSize outputSize) override
    {
        if (gate)
            gate->acquire();
        ++shots;
        lastOutputSize = outputSize;
        lastDisplay = display.id;
        if (shotError)
            return Failure{*shotError};
        QImage image(outputSize, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        return image;
    }
};

/** Input events handed in by the test; the pointer is wherever the test puts it. */
class FakeInputMonitor : public WritingInputMonitor
{
public:
    bool running = false;
    bool keys = false;
    int starts = 0;
    std::optional<QPointF> pointer = QPointF(0, 0);

    bool start(bool includeKeys) override
    {
        running = true;
        keys = includeKeys;
        ++starts;
        return true;
    }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
    std::optional<QPointF> pointerLocation() override { return pointer; }

    void send(WritingInputEvent e)
    {
        if (running && (keys || e.type != WritingInputEvent::Type::keyDown))
            Q_EMIT event(e);
    }
    void moveTo(QPointF p)
    {
        pointer = p;
        send({WritingInputEvent::Type::moved});
    }
};

