#pragma once

#include "Platform/Date.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <map>
#include <memory>

/**
 * The source of the current time and of timers for records and services. Production code gets a
 * `SystemClock` from the composition root; tests hand in a `ManualClock` and move time by hand,
 * so nothing waits for real.
 */
class Clock : public QObject
{
    Q_OBJECT

public:
    using TimerId = quint64;

    using QObject::QObject;

    [[nodiscard]] virtual Date now() const = 0;

    /**
     * Calls `callback` once when `now()` reaches `when` (at once, on the next event-loop turn, when
     * it already has). A callback whose `context` is gone is skipped. Returns an id for `cancel()`.
     */
    virtual TimerId callAt(Date when, QObject *context, std::function<void()> callback) = 0;
    /** Calls `callback` every `seconds` (more than zero) until cancelled or `context` is gone. */
    virtual TimerId callEvery(double seconds, QObject *context, std::function<void()> callback) = 0;
    /** Calls `callback` once after `seconds`. */
    TimerId callAfter(double seconds, QObject *context, std::function<void()> callback)
    {
        return callAt(now().addingSeconds(seconds), context, std::move(callback));
    }
    virtual void cancel(TimerId id) = 0;

    /** The process's clock, made on first use; only the composition root should reach for it. */
    [[nodiscard]] static std::shared_ptr<Clock> system();
};

/**
 * Wall-clock time with timers that re-check the wall clock, so a machine that sleeps through a
 * deadline fires it on waking instead of after the remaining monotonic interval.
 */
class SystemClock : public Clock
{
    Q_OBJECT

public:
    explicit SystemClock(QObject *parent = nullptr);
    ~SystemClock() override;

    [[nodiscard]] Date now() const override;
    TimerId callAt(Date when, QObject *context, std::function<void()> callback) override;
    TimerId callEvery(double seconds, QObject *context, std::function<void()> callback) override;
    void cancel(TimerId id) override;

private:
    struct Entry;
    void arm();
    void fireDue();

    std::map<TimerId, std::unique_ptr<Entry>> m_entries;
    TimerId m_nextId = 1;
    class QTimer *m_timer;
};

/** A clock that stands still until a test moves it; due timers fire in deadline order as it moves. */
class ManualClock : public Clock
{
    Q_OBJECT

public:
    explicit ManualClock(Date start = Date(), QObject *parent = nullptr);

    [[nodiscard]] Date now() const override { return m_now; }
    TimerId callAt(Date when, QObject *context, std::function<void()> callback) override;
    TimerId callEvery(double seconds, QObject *context, std::function<void()> callback) override;
    void cancel(TimerId id) override;

    /** Moves to `when` (never backwards for timers), firing every timer due on the way in order. */
    void setNow(Date when);
    void advance(double seconds) { setNow(m_now.addingSeconds(seconds)); }
    /** Jumps without firing anything, as a machine that wakes from sleep sees it; `fireDue()` then fires. */
    void jumpTo(Date when) { m_now = when; }
    void fireDue();
    [[nodiscard]] qsizetype pendingTimers() const { return qsizetype(m_entries.size()); }

private:
    struct Entry
    {
        Date due;
        double interval = 0; // 0 for a one-shot timer
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> callback;
    };

    Date m_now;
    std::map<TimerId, Entry> m_entries;
    TimerId m_nextId = 1;
};
