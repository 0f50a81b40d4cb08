#include "Reminders/ReminderOperationQueue.h"

QCoro::Task<void> ReminderOperationQueue::run(const Operation &operation)
{
    // The ticket is taken before the first suspension, so call order is queue order.
    Turn turn{this, m_nextTicket++};
    co_await turn;
    auto running = operation();
    co_await running;
    advance();
}

void ReminderOperationQueue::advance()
{
    ++m_serving;
    const auto next = m_waiting.constFind(m_serving);
    if (next == m_waiting.cend())
        return;
    const std::coroutine_handle<> waiting = *next;
    m_waiting.erase(next);
    // On the next event-loop turn: a chain of operations that complete at once does not nest.
    QMetaObject::invokeMethod(this, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
}

#include "moc_ReminderOperationQueue.cpp"
