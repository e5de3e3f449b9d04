#include "ui/common/background_job.h"

#include <QMetaObject>

#include <exception>
#include <utility>

namespace kvir {

BackgroundJob::BackgroundJob(std::function<void(std::size_t done)> showProgress,
                             std::function<void(const std::string& message)> showFailure)
    : m_showProgress(std::move(showProgress)), m_showFailure(std::move(showFailure))
{
}

BackgroundJob::~BackgroundJob()
{
    cancel();
}

void BackgroundJob::start(std::function<void(const Worker& worker)> work)
{
    retire();
    const std::uint64_t generation = ++m_generation;
    m_busy = true;
    m_ended = std::make_shared<std::atomic<bool>>(false);
    m_worker = std::jthread([this, generation, ended = m_ended, work = std::move(work)](std::stop_token stop) {
        // Set however the work ends, so that its thread can be joined
        // without waiting.
        struct Ended {
            std::atomic<bool>& flag;
            ~Ended() { flag = true; }
        } setsEnded{*ended};
        const Worker worker(*this, generation, std::move(stop));
        try {
            work(worker);
        } catch (const Cancelled&) {
            // A newer start or the closing window stopped it.
        } catch (const std::exception& e) {
            post(generation, [this, message = std::string(e.what())] {
                m_busy = false;
                m_showFailure(message);
            });
        }
    });
}

void BackgroundJob::retire()
{
    if (m_worker.joinable()) {
        m_worker.request_stop();
        m_stopping.push_back({std::move(m_worker), m_ended});
    }
    ++m_generation;
    m_busy = false;
    m_stopping.remove_if([](Stopping& s) { return s.ended->load(); });
}

void BackgroundJob::cancel()
{
    retire();
    // jthread joins as it goes.
    m_stopping.clear();
}

void BackgroundJob::post(std::uint64_t generation, std::function<void()> news)
{
    // Delivered through this object's event queue on its thread, and
    // dropped with the queue when the job is gone.
    QMetaObject::invokeMethod(
        this,
        [this, generation, news = std::move(news)] {
            if (generation == m_generation)
                news();
        },
        Qt::QueuedConnection);
}

ProgressCallback BackgroundJob::Worker::progress() const
{
    return [this](std::size_t done, std::size_t) {
        m_job.post(m_generation, [&job = m_job, done] { job.m_showProgress(done); });
        return !m_stop.stop_requested();
    };
}

void BackgroundJob::Worker::finish(std::function<void()> show) const
{
    m_job.post(m_generation, [&job = m_job, show = std::move(show)] {
        job.m_busy = false;
        show();
    });
}

}  // namespace kvir
