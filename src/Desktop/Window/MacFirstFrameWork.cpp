#include "Desktop/Window/MacFirstFrameWork.h"

#include <QtCore/QTimer>

#include <QtQuick/QQuickWindow>

MacFirstFrameWork::MacFirstFrameWork(Clock *clock, double fallbackSeconds, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_fallbackSeconds(fallbackSeconds)
{
}

MacFirstFrameWork::~MacFirstFrameWork()
{
    if (m_fallback)
        m_clock->cancel(*m_fallback);
}

void MacFirstFrameWork::watch(QQuickWindow *window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (!window)
        return;
    // Both come from the render thread with the threaded loop; the work runs on this object's thread.
    connect(window, &QQuickWindow::afterAnimating, this, &MacFirstFrameWork::framePrepared, Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, &MacFirstFrameWork::frameShown, Qt::QueuedConnection);
    if (!m_pending.isEmpty())
        window->update();
}

void MacFirstFrameWork::post(std::function<void()> job)
{
    m_pending.append(std::move(job));
    m_prepared = false;
    if (!m_fallback)
        m_fallback = m_clock->callAfter(m_fallbackSeconds, this, [this] {
            m_fallback.reset();
            runPending();
        });
    // A window with nothing new to draw would draw no frame to wait for.
    if (m_window)
        m_window->update();
}

void MacFirstFrameWork::framePrepared()
{
    if (!m_pending.isEmpty())
        m_prepared = true;
}

void MacFirstFrameWork::frameShown()
{
    if (!m_prepared)
        return;
    // The page is on screen; what was queued with its frame (input, a report of the frame) goes
    // first, then the work, from the next turn. Work posted meanwhile waits for a frame of its own.
    m_ready += takePending();
    runReadyLater();
}

void MacFirstFrameWork::runPending()
{
    m_ready += takePending();
    runReadyLater();
}

QList<std::function<void()>> MacFirstFrameWork::takePending()
{
    if (m_fallback)
        m_clock->cancel(*std::exchange(m_fallback, std::nullopt));
    m_prepared = false;
    return std::exchange(m_pending, {});
}

void MacFirstFrameWork::runReadyLater()
{
    if (m_ready.isEmpty() || std::exchange(m_runScheduled, true))
        return;
    // One job a turn: with a full store some read every task for tens of milliseconds, and the
    // window handles its input and draws between them instead of after them all.
    QTimer::singleShot(0, this, [this] {
        m_runScheduled = false;
        if (m_ready.isEmpty())
            return;
        const std::function<void()> job = m_ready.takeFirst();
        job();
        runReadyLater();
    });
}

#include "moc_MacFirstFrameWork.cpp"
