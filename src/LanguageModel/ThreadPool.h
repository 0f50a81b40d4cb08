#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace lm {

/**
 * A fixed team of threads for the kernels: the caller works as member 0, the others spin
 * briefly between jobs (a decode step runs hundreds of short jobs) and then sleep.
 * A job is a function of [begin, end) ranges; dispatching allocates nothing.
 */
class ThreadPool
{
public:
    explicit ThreadPool(int threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool &) = delete;
    ThreadPool &operator=(const ThreadPool &) = delete;

    /** Cores of the machine that this process may run on, counting hyper-threads once. */
    static int physicalCores();

    [[nodiscard]] int size() const { return int(m_workers.size()) + 1; }

    /** Calls f(begin, end, member) over pieces of [0, n) until all of it ran; returns when done. */
    template <typename F>
    void parallelFor(int n, F &&f, int grain = 1)
    {
        if (n <= 0)
            return;
        if (m_workers.empty() || n <= grain) {
            f(0, n, 0);
            return;
        }
        run(n, grain, [](void *context, int begin, int end, int member) {
            (*static_cast<F *>(context))(begin, end, member);
        }, &f);
    }

private:
    using Call = void (*)(void *, int, int, int);
    void run(int n, int grain, Call call, void *context);
    void work(int member);
    void worker(int member);

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<unsigned> m_generation{0};
    std::atomic<int> m_busy{0};
    std::atomic<int> m_next{0};
    std::atomic<bool> m_stop{false};
    Call m_call = nullptr;
    void *m_context = nullptr;
    int m_count = 0;
    int m_chunk = 1;
};

} // namespace lm
