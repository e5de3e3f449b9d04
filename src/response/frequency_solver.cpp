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
    }
}

}  // namespace kvir
