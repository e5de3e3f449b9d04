/*
 * Answers one frequency at a time, either through the frequency engine as a block of one or
 * through the single solve of the case's variant. All routes fill out in the order of nodes and
 * return the unbounded flag, so a caller needn't know which arithmetic ran.
 */
#include "response/frequency_solver.h"

#include "model/errors.h"
#include "model/floating_point.h"

#include <algorithm>

namespace kvir {

bool FrequencySolver::solve(const ResponseCase& c, double f, std::span<const int> nodes, std::span<NodeAmplitude> out)
{
    if (c.arithmetic == ResponseArithmetic::Lanes) {
        FrequencyStatus status;
        m_engine.solve(c, std::span(&f, 1), nodes, out, std::span(&status, 1));
        // The engine reports faults in the status; throwing here gives callers the same exception
        // type as the single solves.
        if (status.faults != 0)
            throw FloatingPointError(faultMessage(status.faults));
        return status.unbounded;
    }
    // The case is const and may be shared between threads, so the frequency is set in this
    // object's own copy of the model.
    m_model = c.model;
    m_model.f = f;
    switch (c.variant) {
    case SolverVariant::A: {
        // Variant A marches only as far as the kept nodes need.
        if (nodes.empty())
            return false;
        // minmax_element returns iterators that are dereferenced here, hence the early return for
        // an empty list.
        const auto [lowest, highest] = std::minmax_element(nodes.begin(), nodes.end());
        m_variantA.SolveNodes(m_model, c.T, c.qm, *lowest, *highest);
        for (std::size_t j = 0; j < nodes.size(); ++j)
            out[j] = m_variantA.amplitudes()[std::size_t(nodes[j])];
        return m_variantA.unbounded();
    }
    case SolverVariant::BPlus:
        m_variantB.SolveVariantB(m_model, c.T, c.qm, m_results);
        for (std::size_t j = 0; j < nodes.size(); ++j)
            out[j] = m_variantB.amplitude(nodes[j]);
        return m_variantB.unbounded();
    }
    return false;
}

std::size_t FrequencySolver::bytesPerNode(const ResponseCase& c)
{
    if (c.arithmetic == ResponseArithmetic::Lanes)
        return FrequencyEngine().bytesPerNode();
    // Variant B+ writes the four real result arrays besides its node chain.
    return c.variant == SolverVariant::A ? VariantASolver::bytesPerNode()
                                         : VariantBSolver::bytesPerNode() + 4 * sizeof(double);
}

}  // namespace kvir
