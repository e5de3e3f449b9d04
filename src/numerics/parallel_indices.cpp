#include "numerics/parallel_indices.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kvir {

namespace {

// Indices a thread takes at once for single-index tasks, at most: small
// enough to keep the threads evenly loaded at the end, large enough to make
// the shared counter rare.
constexpr std::size_t BlockSize = 8;

constexpr std::size_t NoFailure = std::numeric_limits<std::size_t>::max();

using RangeTask = std::function<void(int worker, std::size_t begin, std::size_t end)>;

// The state the threads share while they run.
class SharedRun {
public:
    SharedRun(std::size_t count, std::size_t rangeSize, const RangeTask& task)
        : m_count(count), m_rangeSize(rangeSize), m_task(task)
    {
    }

    // Takes ranges until none is left, a stop is asked for or only ranges
    // beyond a failure remain. With a progress callback, reports after
    // every range and stops everybody when it answers false.
    void work(int worker, const ProgressCallback* progress)
    {
        while (!m_stop.load(std::memory_order_relaxed)) {
            const std::size_t begin = m_next.fetch_add(m_rangeSize, std::memory_order_relaxed);
            if (begin >= m_count || begin > m_firstFailure.load(std::memory_order_relaxed))
                return;
            const std::size_t end = std::min(begin + m_rangeSize, m_count);
            try {
                m_task(worker, begin, end);
            } catch (...) {
                recordFailure(begin, std::current_exception());
                return;
            }
            m_done.fetch_add(end - begin, std::memory_order_relaxed);
            if (progress && !(*progress)(m_done.load(std::memory_order_relaxed), m_count))
                m_stop.store(true, std::memory_order_relaxed);
        }
    }

    void stop() { m_stop.store(true, std::memory_order_relaxed); }
    bool stopped() const { return m_stop.load(std::memory_order_relaxed); }
    std::size_t done() const { return m_done.load(std::memory_order_relaxed); }

    // The exception of the lowest failing range, or none.
    std::exception_ptr failure() const { return m_failure; }

private:
    // Only ever runs when a task has thrown, never on the normal path.
    void recordFailure(std::size_t begin, std::exception_ptr failure)
    {
        const std::lock_guard lock(m_failureMutex);
        if (begin < m_firstFailure.load(std::memory_order_relaxed)) {
            m_failure = failure;
            m_firstFailure.store(begin, std::memory_order_relaxed);
        }
    }

    const std::size_t m_count;
    const std::size_t m_rangeSize;
    const RangeTask& m_task;
    std::atomic<std::size_t> m_next{0};
    std::atomic<std::size_t> m_done{0};
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_firstFailure{NoFailure};
    std::mutex m_failureMutex;
    std::exception_ptr m_failure;
};

}  // namespace

int workerCount(std::size_t count, int threads)
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    if (threads <= 0)
        threads = cores;
    // Beyond a few threads per core more threads only add stacks and switches.
    threads = std::min(threads, MaxThreadsPerCore * cores);
    return int(std::max<std::size_t>(1, std::min(std::size_t(threads), count)));
}

void forEachRangeInParallel(std::size_t count, std::size_t rangeSize, int threads, const RangeTask& task,
                            const ProgressCallback& progress)
{
    rangeSize = std::max<std::size_t>(rangeSize, 1);
    SharedRun run(count, rangeSize, task);
    const ProgressCallback* reporter = progress ? &progress : nullptr;
    {
        std::vector<std::jthread> helpers;
        const int workers = workerCount((count + rangeSize - 1) / rangeSize, threads);
        helpers.reserve(std::size_t(workers) - 1);
        for (int w = 1; w < workers; ++w) {
            try {
                helpers.emplace_back([&run, w] { run.work(w, nullptr); });
            } catch (const std::system_error&) {
                break;  // the system starts no more threads: those running share the work
            }
        }
        try {
            run.work(0, reporter);
        } catch (...) {
            // The callback threw: let the helpers finish their range and leave.
            run.stop();
            throw;
        }
    }  // the helpers are joined here
    if (run.failure())
        std::rethrow_exception(run.failure());
    if (run.stopped())
        throw Cancelled();
    // The helpers may have taken every range before this thread took one:
    // a stop asked for at this last report counts as well.
    if (reporter && !(*reporter)(run.done(), count))
        throw Cancelled();
}

void forEachIndexInParallel(std::size_t count, int threads,
                            const std::function<void(int worker, std::size_t index)>& task,
                            const ProgressCallback& progress)
{
    const RangeTask eachIndex = [&task](int worker, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            task(worker, i);
    };
    // A few tasks (the peaks of a resonance search) go one by one, so that
    // every thread gets some.
    const std::size_t perThread = count / std::size_t(workerCount(count, threads));
    forEachRangeInParallel(count, std::clamp<std::size_t>(perThread / 4, 1, BlockSize), threads, eachIndex, progress);
}

}  // namespace kvir
