#pragma once

#include "Intelligence/Core/AICancellation.h"

#include <QtCore/QObject>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <utility>

class Clock;

/**
 * What a coroutine waits on: whoever has news for it calls `wake()`, as often as it likes. The
 * waiting coroutine is resumed once, from the event loop, never inside the caller of `wake()`, so
 * a signal that wakes it may fire again, or its sender go away, without harm. News that came
 * before the wait makes `next()` return at once.
 */
class AIWaker : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void wake()
    {
        m_news = true;
        if (!m_waiting || m_scheduled)
            return;
        m_scheduled = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_scheduled = false;
                if (auto handle = std::exchange(m_waiting, {}))
                    handle.resume();
            },
            Qt::QueuedConnection);
    }

    [[nodiscard]] auto next()
    {
        struct Awaiter
        {
            AIWaker *waker;
            bool await_ready() { return std::exchange(waker->m_news, false); }
            void await_suspend(std::coroutine_handle<> handle) { waker->m_waiting = handle; }
            void await_resume() { waker->m_news = false; }
        };
        return Awaiter{this};
    }

private:
    std::coroutine_handle<> m_waiting;
    bool m_news = false;
    bool m_scheduled = false;
};

/**
 * Resumes the awaiting coroutine from the event loop: a long run of work (a reply whose lines keep
 * coming) lets timers, sockets and cancellations have their turn. `context` owns the resumption;
 * when it goes first, the coroutine is not resumed.
 */
[[nodiscard]] inline auto aiYield(QObject *context)
{
    struct Awaiter
    {
        QObject *context;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) const
        {
            QMetaObject::invokeMethod(context, [handle] { handle.resume(); }, Qt::QueuedConnection);
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{context};
}

/** Waits `seconds` on `clock`; false when the cancellation came first (it ends the wait at once). */
QCoro::Task<bool> aiSleep(Clock *clock, double seconds, AICancellationToken cancellation);
