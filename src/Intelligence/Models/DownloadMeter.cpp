#include "Intelligence/Models/DownloadMeter.h"

#include <limits>

DownloadMeter::Reading DownloadMeter::read() const
{
    std::lock_guard guard(m_lock);
    return m_value;
}

void DownloadMeter::receive(qint64 bytes)
{
    std::lock_guard guard(m_lock);
    m_value.received += std::max<qint64>(bytes, 0);
}

void DownloadMeter::beginRequest()
{
    std::lock_guard guard(m_lock);
    ++m_value.activeRequests;
}

void DownloadMeter::endRequest()
{
    std::lock_guard guard(m_lock);
    m_value.activeRequests = std::max(m_value.activeRequests - 1, 0);
}

void DownloadMeter::setLimit(int limit)
{
    std::lock_guard guard(m_lock);
    m_value.parallelLimit = limit;
}

void DownloadMeter::setProgress(qint64 completed, qint64 total)
{
    std::lock_guard guard(m_lock);
    m_value.completed = completed;
    m_value.total = total;
}

qint64 DownloadMeter::capped(quint64 count)
{
    constexpr auto largest = static_cast<quint64>(std::numeric_limits<qint64>::max());
    return static_cast<qint64>(std::min(count, largest));
}
