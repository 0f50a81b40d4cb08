#include "Intelligence/Models/DownloadMonitor.h"

#include <cmath>

DownloadMonitor::DownloadMonitor(std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
}

DownloadMonitor::~DownloadMonitor()
{
    stopTimer();
}

double DownloadMonitor::now() const
{
    return m_clock->now().secondsSinceReference();
}

void DownloadMonitor::stopTimer()
{
    if (m_timer)
        m_clock->cancel(m_timer);
    m_timer = 0;
    m_meter.reset();
}

void DownloadMonitor::setReading(const DownloadMeter::Reading &reading)
{
    m_reading = reading;
    Q_EMIT readingChanged();
}

void DownloadMonitor::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

void DownloadMonitor::start(std::shared_ptr<DownloadMeter> meter)
{
    stopTimer();
    m_samples.clear();
    m_bytesPerSecond = 0;
    m_smoothed = 0;
    m_remaining.reset();
    setRunning(true);
    const auto reading = meter->read();
    setReading(reading);
    m_initialCompleted = reading.completed;
    m_lastSample = std::pair{now(), reading.received};
    Q_EMIT speedChanged();
    m_meter = std::move(meter);
    m_timer = m_clock->callEvery(1.0, this, [this] {
        if (m_meter)
            sample(m_meter->read(), now());
    });
}

void DownloadMonitor::finish(const std::shared_ptr<DownloadMeter> &meter)
{
    stopTimer();
    const double time = now();
    const double last = m_lastSample ? m_lastSample->first : time;
    if (time - last >= 0.25)
        sample(meter->read(), time);
    else
        m_reading = meter->read();
    setRunning(false);
    m_reading.activeRequests = 0;
    Q_EMIT readingChanged();
    m_bytesPerSecond = 0;
    m_smoothed = 0;
    m_remaining.reset();
    Q_EMIT speedChanged();
}

void DownloadMonitor::sample(const DownloadMeter::Reading &reading, double time)
{
    setReading(reading);
    // Progress the storage reported before any byte arrived (chunks an earlier attempt saved)
    // is the starting point, not speed.
    if (reading.completed > m_initialCompleted && reading.received == 0)
        m_initialCompleted = reading.completed;
    if (m_lastSample && time > m_lastSample->first) {
        const auto [t0, r0] = *m_lastSample;
        const double rate = double(std::max<qint64>(reading.received - r0, 0)) / (time - t0);
        m_bytesPerSecond = std::llround(rate);
        m_samples.append({time, m_bytesPerSecond});
        m_samples.removeIf([time](const Sample &s) { return s.time < time - 120; });
        m_smoothed = m_smoothed <= 0 ? rate : 0.35 * rate + 0.65 * m_smoothed;
        const qint64 done = std::max(reading.completed, std::min(m_initialCompleted + reading.received, reading.total));
        if (reading.total > 0 && done >= reading.total)
            m_remaining = 0.0;
        else if (reading.total > 0 && m_smoothed >= 1024)
            m_remaining = double(reading.total - done) / m_smoothed;
        else
            m_remaining.reset();
        Q_EMIT speedChanged();
    }
    m_lastSample = std::pair{time, reading.received};
}

#include "moc_DownloadMonitor.cpp"
