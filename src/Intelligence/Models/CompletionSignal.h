#pragma once

#include <QCoro/QCoroTask>

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>

#include <coroutine>
#include <utility>
#include <vector>

/**
 * Something coroutines wait for: any number of events call `fire()`, and every coroutine in
 * `wait()` resumes on the next one (a wait begun after a fire nobody waited for resumes at once).
 * Waiters are resumed from the event loop, never from inside `fire()`: the caller of `fire()` may
 * be a callback whose frame a waiter's continuation would otherwise destroy under it. Also a
 * context object for connections.
 */
class CompletionSignal : public QObject
{
public:
    using QObject::QObject;

    void fire()
    {
        if (m_waiters.empty()) {
            m_fired = true;
            return;
        }
        // One wake-up for all: each of several overlapping commands waiting here must resume.
        QMetaObject::invokeMethod(
            this,
            [waiters = std::exchange(m_waiters, {})] {
                for (std::coroutine_handle<> waiter : waiters)
                    waiter.resume();
            },
            Qt::QueuedConnection);
    }

    auto wait()
    {
        struct Awaiter
        {
            CompletionSignal *self;
            bool await_ready() const noexcept { return std::exchange(self->m_fired, false); }
            void await_suspend(std::coroutine_handle<> waiter) { self->m_waiters.push_back(waiter); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }

private:
    std::vector<std::coroutine_handle<>> m_waiters;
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
