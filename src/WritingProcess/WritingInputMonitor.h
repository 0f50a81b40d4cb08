#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointF>

#include <optional>

/** One input event as the recorder counts it: a kind and, for scrolling, its travel. Never a key's identity. */
struct WritingInputEvent
{
    enum class Type { keyDown, mouseDown, moved, scrollWheel };
    Type type = Type::mouseDown;
    bool isRepeat = false;
    bool hasPreciseScrollingDeltas = false;
    bool phaseBegan = false;
    bool momentum = false;
    double scrollingDeltaX = 0;
    double scrollingDeltaY = 0;
};

/** The system-wide input source the recorder counts from. */
class WritingInputMonitor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /** Starts delivering `event`; key presses only with `includeKeys`. Returns false when it cannot. */
    virtual bool start(bool includeKeys) = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isRunning() const = 0;
    /** The pointer's current position on the whole screen, when it can be read. */
    [[nodiscard]] virtual std::optional<QPointF> pointerLocation() = 0;

Q_SIGNALS:
    void event(const WritingInputEvent &event);
};
