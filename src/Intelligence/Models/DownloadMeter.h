#pragma once

#include <QtCore/QtGlobal>

#include <mutex>

/**
 * Live counters of one transfer. The code that moves bytes writes them from any thread while a
 * monitor reads them once a second, so every operation is a short hold of one lock.
 */
class DownloadMeter
{
public:
    struct Reading
    {
        qint64 received = 0;
        qint64 completed = 0;
        qint64 total = 0;
        int activeRequests = 0;
        int parallelLimit = 1;

        friend bool operator==(const Reading &, const Reading &) = default;
    };

    [[nodiscard]] Reading read() const;
    /** Adds arrived bytes; a negative count counts as none. */
    void receive(qint64 bytes);
    void beginRequest();
    /** Never goes below zero. */
    void endRequest();
    void setLimit(int limit);
    /** Sets both under one hold, so a reader never sees a new `completed` with an old `total`. */
    void setProgress(qint64 completed, qint64 total);

    /** Caps an unsigned count at the largest signed 64-bit value. */
    [[nodiscard]] static qint64 capped(quint64 count);

private:
    mutable std::mutex m_lock;
    Reading m_value;
};
