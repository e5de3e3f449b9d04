#include "response/frequency_engine.h"

#include "lanes/lane_kernel.h"
#include "model/attachment_table.h"
#include "model/floating_point.h"
#include "variant_a/lane_march.h"
#include "variant_a/lane_march_job.h"
#include "variant_b/lane_sweep.h"
#include "variant_b/lane_sweep_job.h"

#include <algorithm>

namespace kvir {

FrequencyEngine::FrequencyEngine(SimdTarget target) : m_target(target)
{
    // Fails here, not at the first solve, for a target this machine lacks.
    solverFor(SolverVariant::A);
}

std::size_t FrequencyEngine::lanes()
{
    return solverFor(SolverVariant::A).lanes();
}

std::size_t FrequencyEngine::bytesPerNode()
{
    // A compliance set (Variant A) or a bending state (Variant B+) of
    // twelve rows of lanes, the node's output slot and what it carries.
    static_assert(LaneFlexRows == LanePlaneRows);
    return LaneFlexRows * lanes() * sizeof(double) + sizeof(int) + AttachmentBytesPerNode;
}

LaneSolver& FrequencyEngine::solverFor(SolverVariant variant)
{
    if (variant == SolverVariant::A) {
        if (!m_variantA)
            m_variantA = std::make_unique<LaneMarchA>(m_target);
        return *m_variantA;
    }
    if (!m_variantB)
        m_variantB = std::make_unique<LaneSweepB>(m_target);
    return *m_variantB;
}

void FrequencyEngine::solve(const ResponseCase& c, std::span<const double> f, std::span<const int> nodes,
                            std::span<NodeAmplitude> out, std::span<FrequencyStatus> status)
{
    for (int node : nodes)
        checkNode(c.model, node);
    if (f.empty() || nodes.empty())
        return;

    // Each kept node gets one slot in the lane solver's output, however
    // often it is asked for.
    m_slotOfNode.assign(std::size_t(c.model.kE) + 1, -1);
    m_slots = 0;
    for (int node : nodes)
        if (m_slotOfNode[std::size_t(node)] < 0)
            m_slotOfNode[std::size_t(node)] = int(m_slots++);
    const auto [lowest, highest] = std::minmax_element(nodes.begin(), nodes.end());

    LaneSolver& solver = solverFor(c.variant);
    solver.setBeam(c.model, c.T, c.qm, *lowest, *highest);
    const std::size_t L = solver.lanes();
    m_block.reserve(L);
    m_rows.reserve(m_slots * LaneRowsPerNode * L);

    const std::size_t width = nodes.size();
    for (std::size_t begin = 0; begin < f.size(); begin += L) {
        const std::size_t count = std::min(L, f.size() - begin);
        solveBlock(solver, f.subspan(begin, count), nodes, out.subspan(begin * width, count * width),
                   status.subspan(begin, count));
    }
}

void FrequencyEngine::solveBlock(LaneSolver& solver, std::span<const double> f, std::span<const int> nodes,
                                 std::span<NodeAmplitude> out, std::span<FrequencyStatus> status)
{
    // A short block repeats its last frequency in the lanes left over.
    const std::size_t L = solver.lanes();
    double* block = m_block.get();
    for (std::size_t lane = 0; lane < L; ++lane)
        block[lane] = f[std::min(lane, f.size() - 1)];

    m_unbounded.resize(L);
    const FloatingPointWatch faults;
    solver.solveBlock(block, m_slotOfNode.data(), m_rows.get(), m_unbounded.data());
    const int raised = faults.raised();

    // Node by node, so that the rows of one slot are read once while they
    // are at hand.
    const std::size_t width = nodes.size();
    for (std::size_t j = 0; j < width; ++j) {
        const std::size_t slot = std::size_t(m_slotOfNode[std::size_t(nodes[j])]);
        const double* rows = m_rows.get() + slot * LaneRowsPerNode * L;
        for (std::size_t lane = 0; lane < f.size(); ++lane)
            out[lane * width + j] = laneAmplitude(rows, L, lane);
    }
    for (std::size_t lane = 0; lane < f.size(); ++lane) {
        status[lane] = FrequencyStatus{};
        status[lane].unbounded = m_unbounded[lane] != 0;
    }
    if (raised == 0)
        return;

    // The lanes share the status flags: solve each frequency alone, in
    // every lane, to learn which of them fault. The other lanes' amplitudes
    // stand as they are, since lanes never mix.
    for (std::size_t lane = 0; lane < f.size(); ++lane) {
        std::fill(block, block + L, f[lane]);
        const FloatingPointWatch alone;
        solver.solveBlock(block, m_slotOfNode.data(), m_rows.get(), m_unbounded.data());
        status[lane].faults = alone.raised();
        status[lane].unbounded = m_unbounded[0] != 0;
    }
}

}  // namespace kvir
