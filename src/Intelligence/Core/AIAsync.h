#pragma once

#include "Intelligence/Core/AICancellation.h"

#include <QtCore/QObject>

#include <qcoro/qcorotask.h>

class Clock;

/** Something a coroutine waits on: whoever has news for it emits `woke()`. */
class AIWaker : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    void wake() { emit woke(); }

signals:
    void woke();
};

/** Waits `seconds` on `clock`; false when the cancellation came first (it ends the wait at once). */
QCoro::Task<bool> aiSleep(Clock *clock, double seconds, AICancellationToken cancellation);
