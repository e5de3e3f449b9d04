#include "ui/shape/solver_check.h"

#include "ui/common/solver_agreement_text.h"

#include <QMetaObject>

namespace kvir {

SolverCheck::SolverCheck(QObject* parent) : QObject(parent) {}

SolverCheck::~SolverCheck() = default;

void SolverCheck::request(const ResponseCase& beam, double f)
{
    ++m_generation;
    m_awaited = true;
    if (m_running) {
        m_waiting.emplace(beam, f);
        return;
    }
    start(beam, f);
}

void SolverCheck::cancel()
{
    ++m_generation;
    m_waiting.reset();
    m_awaited = false;
}

void SolverCheck::start(const ResponseCase& beam, double f)
{
    m_running = true;
    // The previous worker has posted its text and is ending; joining it
    // costs nothing.
    m_worker = std::jthread([this, generation = m_generation, beam, f] {
        QString text = solverAgreementText(beam, f);
        // Delivered on this object's thread; dropped if the object is gone.
        QMetaObject::invokeMethod(
            this, [this, generation, text = std::move(text)] { finish(generation, text); }, Qt::QueuedConnection);
    });
}

void SolverCheck::finish(std::uint64_t generation, const QString& text)
{
    m_running = false;
    if (m_waiting) {
        const auto [beam, f] = *m_waiting;
        m_waiting.reset();
        start(beam, f);
        return;
    }
    if (generation == m_generation) {
        m_awaited = false;
        emit checked(text);
    }
}

}  // namespace kvir
