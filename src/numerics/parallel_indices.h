// Runs independent tasks 0..count-1 on several threads.
//
// Threads take ranges of consecutive indices from a shared atomic counter,
// so a slow range does not hold up the others and the threads need no
// lock while they work. Which thread runs an index never matters to the
// result: a task writes only its own output slot and owns a workspace per
// thread. The calling thread works as thread 0 and alone calls the progress
// callback: after each range it finishes, and once more when all are done.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace kvir {

// Told how many of how many tasks are done; returns false to cancel.
using ProgressCallback = std::function<bool(std::size_t done, std::size_t total)>;

// Thrown when the progress callback asked to stop.
class Cancelled : public std::runtime_error {
public:
    Cancelled() : std::runtime_error("cancelled") {}
};

// Most threads a run starts per core.
inline constexpr int MaxThreadsPerCore = 4;

// Number of threads that run count tasks when `threads` are asked for;
// threads <= 0 asks for one per core. Never more than count, nor more than
// MaxThreadsPerCore per core.
int workerCount(std::size_t count, int threads);

// Runs task(worker, index) for every index in 0..count-1 on
// workerCount(count, threads) threads, worker being the thread's number.
// When tasks throw, no task beyond the lowest failing index is started and
// the exception of the lowest failing index is rethrown, so the same input
// fails the same way on any number of threads. When the system refuses to
// start a thread, the threads already running share all the tasks. Throws
// Cancelled when the progress callback returned false.
void forEachIndexInParallel(std::size_t count, int threads,
                            const std::function<void(int worker, std::size_t index)>& task,
                            const ProgressCallback& progress);

// The same for tasks that take a whole range of indices begin..end-1 at
// once, rangeSize of them (fewer in the last range). A task that throws
// must do so for the lowest failing index of its range; ranges beyond the
// lowest failing one are not started. The progress callback counts
// indices; workerCount(ranges, threads) threads run.
void forEachRangeInParallel(std::size_t count, std::size_t rangeSize, int threads,
                            const std::function<void(int worker, std::size_t begin, std::size_t end)>& task,
                            const ProgressCallback& progress);

}  // namespace kvir
