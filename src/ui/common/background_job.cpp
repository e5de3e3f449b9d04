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
    cancel();
    const std::uint64_t generation = ++m_generation;
    m_busy = true;
    m_worker = std::jthread([this, generation, work = std::move(work)](std::stop_token stop) {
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

void BackgroundJob::cancel()
{
    if (m_worker.joinable()) {
        m_worker.request_stop();
        m_worker.join();
    }
    ++m_generation;
    m_busy = false;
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
