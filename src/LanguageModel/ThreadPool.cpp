#include "LanguageModel/ThreadPool.h"

#include <algorithm>
#include <fstream>
#include <sched.h>
#include <set>
#include <string>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LM_PAUSE() _mm_pause()
#else
#define LM_PAUSE() std::this_thread::yield()
#endif

namespace lm {

namespace {
// Tens of microseconds of spinning: longer than the gap between two kernels of a decode step,
// short enough not to steal a busy machine's cores from the threads doing the work.
constexpr int spinRounds = 2000;

int readNumber(const std::string &path)
{
    std::ifstream in(path);
    int value = -1;
    in >> value;
    return value;
}
} // namespace

int ThreadPool::physicalCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return std::max(1u, std::thread::hardware_concurrency());
    std::set<std::pair<int, int>> cores;
    int logical = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &set))
            continue;
        ++logical;
        const std::string base = "/sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/";
        const int package = readNumber(base + "physical_package_id");
        const int core = readNumber(base + "core_id");
        cores.emplace(package, core < 0 ? cpu : core);
    }
    return std::max(1, int(cores.empty() ? logical : cores.size()));
}

ThreadPool::ThreadPool(int threads)
{
    for (int member = 1; member < std::max(1, threads); ++member)
        m_workers.emplace_back([this, member] { worker(member); });
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop.store(true, std::memory_order_release);
        m_generation.fetch_add(1, std::memory_order_release);
    }
    m_wake.notify_all();
    for (auto &thread : m_workers)
        thread.join();
}

void ThreadPool::run(int n, int grain, Call call, void *context)
{
    m_call = call;
    m_context = context;
    m_count = n;
    // Small pieces, so that a member the system has descheduled holds up little work.
    m_chunk = std::max(grain, n / (size() * 8));
    m_next.store(0, std::memory_order_relaxed);
    m_busy.store(int(m_workers.size()), std::memory_order_relaxed);
    {
        std::lock_guard lock(m_mutex);
        m_generation.fetch_add(1, std::memory_order_release);
    }
    m_wake.notify_all();
    work(0);
    for (int spins = 0; m_busy.load(std::memory_order_acquire) != 0; ++spins) {
        if (spins < spinRounds)
            LM_PAUSE();
        else
            std::this_thread::yield();
    }
}

void ThreadPool::work(int member)
{
    for (;;) {
        const int begin = m_next.fetch_add(m_chunk, std::memory_order_relaxed);
        if (begin >= m_count)
            return;
        m_call(m_context, begin, std::min(m_count, begin + m_chunk), member);
    }
}

void ThreadPool::worker(int member)
{
    unsigned seen = 0;
    for (;;) {
        int spins = 0;
        while (m_generation.load(std::memory_order_acquire) == seen && spins < spinRounds) {
            LM_PAUSE();
            ++spins;
        }
        if (m_generation.load(std::memory_order_acquire) == seen) {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_generation.load(std::memory_order_acquire) != seen; });
        }
        seen = m_generation.load(std::memory_order_acquire);
        if (m_stop.load(std::memory_order_acquire))
            return;
        work(member);
        m_busy.fetch_sub(1, std::memory_order_acq_rel);
    }
}

} // namespace lm
