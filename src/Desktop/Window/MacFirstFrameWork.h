#pragma once

#include "Platform/Clock.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class QQuickWindow;

/**
 * Start-up work the main window's first page does not show (the tray item, the school sync, the
 * keyring read, the update check): it waits until the window has drawn the frame that follows it,
 * so the student sees the page before the work runs. A window that draws nothing (hidden while
 * consent is due, or never shown) does not hold the work back for long: it runs after
 * `fallbackSeconds` all the same.
 */
class MacFirstFrameWork : public QObject
{
    Q_OBJECT

public:
    static constexpr double defaultFallbackSeconds = 2.0;

    explicit MacFirstFrameWork(Clock *clock, double fallbackSeconds = defaultFallbackSeconds, QObject *parent = nullptr);
    ~MacFirstFrameWork() override;

    /** The window whose frames count; work posted before it is known waits for its frame too. */
    void watch(QQuickWindow *window);
    /** Runs `job` once the watched window has drawn a frame prepared after this call. */
    void post(std::function<void()> job);

    [[nodiscard]] qsizetype pendingCount() const { return m_pending.size() + m_ready.size(); }

private:
    void framePrepared();
    void frameShown();
    void runPending();
    /** The work waiting for a frame, handed over once: its fallback is cancelled. */
    [[nodiscard]] QList<std::function<void()>> takePending();
    /** Runs the ready work, one job in each turn of the event loop from the next one. */
    void runReadyLater();

    Clock *m_clock;
    double m_fallbackSeconds;
    QPointer<QQuickWindow> m_window;
    QList<std::function<void()>> m_pending;
    /** Work whose frame has shown (or whose fallback came), run a job a turn. */
    QList<std::function<void()>> m_ready;
    bool m_runScheduled = false;
    // Set when a frame is prepared after the last post: a frame already under way when work
    // arrives shows the page as it was, so its swap does not count.
    bool m_prepared = false;
    std::optional<Clock::TimerId> m_fallback;
};
