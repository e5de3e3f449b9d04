#include "response/frequency_solver.h"

namespace kvir {

void FrequencySolver::solve(const ResponseCase& c, double f, std::span<const int> nodes,
                            std::span<NodeAmplitude> out)
{
    m_model = c.model;
    m_model.f = f;
    switch (c.variant) {
    case SolverVariant::A:
        m_variantA.solve(m_model, c.T, c.qm, nodes, out);
        return;
    case SolverVariant::BPlus:
        m_variantB.SolveVariantB(m_model, c.T, c.qm, m_results);
        for (std::size_t j = 0; j < nodes.size(); ++j)
            out[j] = m_variantB.amplitude(nodes[j]);
        return;
    }
}

}  // namespace kvir
