#pragma once

#include <QtCore/QObject>

#include <qcoro/qcorotask.h>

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

    /** Completes when `operation` has run, after every operation queued before it. */
    QCoro::Task<void> run(Operation operation);
    /** No operation is queued or running. */
    [[nodiscard]] bool isIdle() const { return m_serving == m_nextTicket; }

Q_SIGNALS:
    void advanced();

private:
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
};
