#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <functional>

/**
 * Runs asynchronous operations one after another in the order `run()` was called: each waits for
 * the one before it to complete, so their suspension points never interleave. Nothing is ever
 * dropped or cancelled.
 */
class ReminderOperationQueue : public QObject
{
    Q_OBJECT

public:
    using Operation = std::function<QCoro::Task<void>()>;

    using QObject::QObject;

    /**
     * Completes when `operation` has run, after every operation queued before it; the caller keeps
     * `operation` alive until then.
     */
    QCoro::Task<void> run(const Operation &operation);
    /** No operation is queued or running. */
    [[nodiscard]] bool isIdle() const { return m_serving == m_nextTicket; }

private:
    /** Suspends until the ticket's turn comes. */
    struct Turn
    {
        ReminderOperationQueue *queue;
        quint64 ticket;
        [[nodiscard]] bool await_ready() const noexcept { return queue->m_serving == ticket; }
        void await_suspend(std::coroutine_handle<> waiting) { queue->m_waiting.insert(ticket, waiting); }
        void await_resume() const noexcept {}
    };

    void advance();

    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
    QHash<quint64, std::coroutine_handle<>> m_waiting;
};
