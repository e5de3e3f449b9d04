// Long work of a window on a worker thread, so that the window keeps
// answering. Starting the work anew asks the work under way to stop and
// drops all it still has to tell, without waiting for it: a window that
// follows every run of the main window never holds the run up with stale
// work. Cancelling also waits for the work to end. The work's progress,
// result and failure arrive on the window's thread, and only while it is
// the newest work.
#pragma once

#include "numerics/parallel_indices.h"

#include <QObject>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace kvir {

class BackgroundJob : public QObject {
public:
    // What the work, on the worker thread, has of its job.
    class Worker {
    public:
        // True once the job has been started anew or cancelled: nothing
        // more of this work is shown, and it may end early.
        bool stopRequested() const { return m_stop.stop_requested(); }

        // A progress callback for the core's long computations, valid
        // while the work runs: shows how many are done and asks them to
        // stop once stopRequested.
        ProgressCallback progress() const;

        // Shows the result: show runs on the window's thread, when the job
        // is no longer busy.
        void finish(std::function<void()> show) const;

    private:
        friend class BackgroundJob;
        Worker(BackgroundJob& job, std::uint64_t generation, std::stop_token stop)
            : m_job(job), m_generation(generation), m_stop(std::move(stop))
        {
        }

        BackgroundJob& m_job;
        std::uint64_t m_generation;
        std::stop_token m_stop;
    };

    // Created on the window's thread. showProgress shows how many parts of
    // the work are done; showFailure the message of an exception the work
    // threw (Cancelled excepted: the work was stopped).
    BackgroundJob(std::function<void(std::size_t done)> showProgress,
                  std::function<void(const std::string& message)> showFailure);
    ~BackgroundJob() override;

    // Asks the work under way to stop, without waiting for it, and runs
    // work on a new thread.
    void start(std::function<void(const Worker& worker)> work);

    // Stops the work under way, waits for it to end and drops all it has
    // still to tell.
    void cancel();

    // True from start until the work's result or failure is shown, or the
    // job is cancelled.
    bool busy() const { return m_busy; }

private:
    // Asks the work under way to stop, keeps its thread among those
    // stopping, and joins those of them that have ended.
    void retire();

    // Runs news on the window's thread unless a newer start or a cancel
    // came in between.
    void post(std::uint64_t generation, std::function<void()> news);

    std::function<void(std::size_t done)> m_showProgress;
    std::function<void(const std::string& message)> m_showFailure;
    bool m_busy = false;
    std::uint64_t m_generation = 0;  // numbers the starts; late news of older ones is dropped

    // Threads asked to stop, each with the flag it sets when it ends.
    struct Stopping {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };
    std::list<Stopping> m_stopping;
    std::shared_ptr<std::atomic<bool>> m_ended;  // of the work under way
    std::jthread m_worker;                       // last member: stopped and joined before the rest goes
};

}  // namespace kvir
