#pragma once

#include <QCoro/QCoroTask>

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>

#include <coroutine>
#include <utility>

/**
 * Something a coroutine waits for: any number of events call `fire()`, and `wait()` resumes on
 * the next one (at once when one came first). The waiter is resumed from the event loop, never
 * from inside `fire()`: the caller of `fire()` may be a callback whose frame the waiter's
 * continuation would otherwise destroy under it. Also a context object for connections.
 */
class CompletionSignal : public QObject
{
public:
    using QObject::QObject;

    void fire()
    {
        if (!m_waiter) {
            m_fired = true;
            return;
        }
        QMetaObject::invokeMethod(this, [waiter = std::exchange(m_waiter, {})] { waiter.resume(); }, Qt::QueuedConnection);
    }

    auto wait()
    {
        struct Awaiter
        {
            CompletionSignal *self;
            bool await_ready() const noexcept { return std::exchange(self->m_fired, false); }
            void await_suspend(std::coroutine_handle<> waiter) noexcept { self->m_waiter = waiter; }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }

private:
    std::coroutine_handle<> m_waiter;
    bool m_fired = false;
};

/**
 * Runs `task` to its end and hands its value to `callback`, without anyone awaiting it. The task
 * lives in this coroutine's frame (QCoro's own then() keeps a reference to its task object, which
 * a temporary does not outlive).
 */
template<class T, class Callback>
QCoro::Task<> whenDone(QCoro::Task<T> task, Callback callback)
{
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        callback();
    } else {
        callback(co_await std::move(task));
    }
}
