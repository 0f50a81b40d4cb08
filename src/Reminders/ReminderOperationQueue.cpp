#include "Reminders/ReminderOperationQueue.h"

#include <qcoro/qcorosignal.h>

QCoro::Task<void> ReminderOperationQueue::run(Operation operation)
{
    // The ticket is taken before the first suspension, so call order is queue order.
    const quint64 ticket = m_nextTicket++;
    while (m_serving != ticket)
        co_await qCoro(this, &ReminderOperationQueue::advanced);
    co_await operation();
    ++m_serving;
    Q_EMIT advanced();
}
