#include "response/frequency_solver.h"

namespace kvir {

void FrequencySolver::solve(const ResponseCase& c, double f, std::span<const int> nodes,
                            std::span<NodeAmplitude> out)
{
    m_model = c.model;
    m_model.f = f;
    switch (c.variant) {
    case SolverVariant::A: {
        m_variantA.SolveVariantA(m_model, c.T, c.qm, m_results);
        const auto& amplitudes = m_variantA.amplitudes();
        for (std::size_t j = 0; j < nodes.size(); ++j)
            out[j] = amplitudes[std::size_t(nodes[j])];
        return;
    }
    }
}

}  // namespace kvir
