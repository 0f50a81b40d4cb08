#pragma once

#include <QCoro/QCoroSignal>

#include <QtCore/QObject>

/**
 * A wake-up a coroutine waits on: connect any number of signals to `wake()` and co_await it.
 * Keep it in the coroutine's own frame, so it outlives the wait whatever the senders do.
 */
class Wakeup : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void wake() { Q_EMIT woke(); }

    /** Resumes on the next `wake()`. */
    auto wait() { return qCoro(this, &Wakeup::woke); }

Q_SIGNALS:
    void woke();
};
