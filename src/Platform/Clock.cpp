#include "Platform/Clock.h"

#include <QtCore/QTimer>

#include <algorithm>
#include <limits>

namespace {
// Longest single wait: a wall-clock jump (sleep, a changed system time) is noticed within it.
constexpr int maximumWaitMs = 30'000;
} // namespace

std::shared_ptr<Clock> Clock::system()
{
    static const std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

struct SystemClock::Entry
{
    Date due;
    double interval = 0;
    QPointer<QObject> context;
    bool hasContext = false;
    std::function<void()> callback;
};

SystemClock::SystemClock(QObject *parent) : Clock(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::CoarseTimer);
    connect(m_timer, &QTimer::timeout, this, &SystemClock::fireDue);
}

SystemClock::~SystemClock() = default;

Date SystemClock::now() const
{
    return Date::now();
}

Clock::TimerId SystemClock::callAt(Date when, QObject *context, std::function<void()> callback)
{
    const TimerId id = m_nextId++;
    auto entry = std::make_unique<Entry>();
    entry->due = when;
    entry->context = context;
    entry->hasContext = context != nullptr;
    entry->callback = std::move(callback);
    m_entries.emplace(id, std::move(entry));
    arm();
    return id;
}

Clock::TimerId SystemClock::callEvery(double seconds, QObject *context, std::function<void()> callback)
{
    const TimerId id = callAt(now().addingSeconds(seconds), context, std::move(callback));
    m_entries.at(id)->interval = std::max(seconds, 0.001);
    return id;
}

void SystemClock::cancel(TimerId id)
{
    m_entries.erase(id);
    arm();
}

void SystemClock::arm()
{
    if (m_entries.empty()) {
        m_timer->stop();
        return;
    }
    double earliest = std::numeric_limits<double>::infinity();
    for (const auto &[id, entry] : m_entries)
        earliest = std::min(earliest, entry->due.secondsSinceReference());
    const double waitMs = (earliest - now().secondsSinceReference()) * 1000.0;
    m_timer->start(int(std::clamp(waitMs, 0.0, double(maximumWaitMs))));
}

void SystemClock::fireDue()
{
    const Date current = now();
    // Collect first: a callback may schedule or cancel timers.
    std::vector<std::pair<Date, TimerId>> due;
    for (const auto &[id, entry] : m_entries)
        if (entry->due <= current)
            due.emplace_back(entry->due, id);
    std::sort(due.begin(), due.end());
    for (const auto &[when, id] : due) {
        auto it = m_entries.find(id);
        if (it == m_entries.end())
            continue;
        Entry &entry = *it->second;
        if (entry.hasContext && !entry.context) {
            m_entries.erase(it);
            continue;
        }
        std::function<void()> callback = entry.callback;
        if (entry.interval > 0)
            entry.due = current.addingSeconds(entry.interval);
        else
            m_entries.erase(it);
        callback();
    }
    arm();
}

ManualClock::ManualClock(Date start, QObject *parent) : Clock(parent), m_now(start) {}

Clock::TimerId ManualClock::callAt(Date when, QObject *context, std::function<void()> callback)
{
    const TimerId id = m_nextId++;
    m_entries.emplace(id, Entry{when, 0, context, context != nullptr, std::move(callback)});
    return id;
}

Clock::TimerId ManualClock::callEvery(double seconds, QObject *context, std::function<void()> callback)
{
    const TimerId id = m_nextId++;
    const double interval = std::max(seconds, 0.001);
    m_entries.emplace(id, Entry{m_now.addingSeconds(interval), interval, context, context != nullptr, std::move(callback)});
    return id;
}

void ManualClock::cancel(TimerId id)
{
    m_entries.erase(id);
}

void ManualClock::setNow(Date when)
{
    // Step through each due deadline so callbacks see the time they were due at.
    for (;;) {
        auto next = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->second.due <= when && (next == m_entries.end() || it->second.due < next->second.due))
                next = it;
        if (next == m_entries.end())
            break;
        m_now = std::max(m_now, next->second.due);
        Entry &entry = next->second;
        if (entry.hasContext && !entry.context) {
            m_entries.erase(next);
            continue;
        }
        std::function<void()> callback = entry.callback;
        if (entry.interval > 0)
            entry.due = entry.due.addingSeconds(entry.interval);
        else
            m_entries.erase(next);
        callback();
    }
    m_now = std::max(m_now, when);
}

void ManualClock::fireDue()
{
    setNow(m_now);
}

#include "moc_Clock.cpp"
