#pragma once

#include "Intelligence/Models/DownloadMeter.h"
#include "Platform/Clock.h"

#include <QtCore/QObject>

#include <memory>
#include <optional>

/**
 * Samples one meter a second while a transfer runs and publishes its reading, speed and
 * remaining-time estimate for the download panels.
 */
class DownloadMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 completed READ completed NOTIFY readingChanged)
    Q_PROPERTY(qint64 total READ total NOTIFY readingChanged)
    Q_PROPERTY(int activeRequests READ activeRequests NOTIFY readingChanged)
    Q_PROPERTY(int parallelLimit READ parallelLimit NOTIFY readingChanged)
    Q_PROPERTY(qint64 bytesPerSecond READ bytesPerSecond NOTIFY speedChanged)
    Q_PROPERTY(double estimatedRemainingSeconds READ estimatedRemainingSecondsOrNegative NOTIFY speedChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    struct Sample
    {
        double time = 0;
        qint64 bytesPerSecond = 0;
    };

    explicit DownloadMonitor(std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~DownloadMonitor() override;

    [[nodiscard]] DownloadMeter::Reading reading() const { return m_reading; }
    [[nodiscard]] qint64 completed() const { return m_reading.completed; }
    [[nodiscard]] qint64 total() const { return m_reading.total; }
    [[nodiscard]] int activeRequests() const { return m_reading.activeRequests; }
    [[nodiscard]] int parallelLimit() const { return m_reading.parallelLimit; }
    [[nodiscard]] qint64 bytesPerSecond() const { return m_bytesPerSecond; }
    [[nodiscard]] double smoothedBytesPerSecond() const { return m_smoothed; }
    [[nodiscard]] std::optional<double> estimatedRemainingSeconds() const { return m_remaining; }
    [[nodiscard]] double estimatedRemainingSecondsOrNegative() const { return m_remaining.value_or(-1); }
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] const QList<Sample> &samples() const { return m_samples; }

    /** Starts sampling `meter` once a second; a second start, for any meter, restarts everything. */
    void start(std::shared_ptr<DownloadMeter> meter);
    /** Stops sampling with one last reading; samples and totals stay visible. */
    void finish(const std::shared_ptr<DownloadMeter> &meter);
    /** One sampling step at `time` (seconds on the monitor's clock). */
    void sample(const DownloadMeter::Reading &reading, double time);

Q_SIGNALS:
    void readingChanged();
    void speedChanged();
    void runningChanged();

private:
    [[nodiscard]] double now() const;
    void stopTimer();
    void setReading(const DownloadMeter::Reading &reading);
    void setRunning(bool running);

    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<DownloadMeter> m_meter;
    Clock::TimerId m_timer = 0;
    DownloadMeter::Reading m_reading;
    QList<Sample> m_samples;
    qint64 m_bytesPerSecond = 0;
    double m_smoothed = 0;
    std::optional<double> m_remaining;
    bool m_running = false;
    std::optional<std::pair<double, qint64>> m_lastSample;
    qint64 m_initialCompleted = 0;
};
