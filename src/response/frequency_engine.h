// The frequency engine: a beam case at many frequencies, a block of them
// at a time, one frequency per SIMD lane.
//
// The lane solvers of both variants (LaneMarchA, LaneSweepB) march the
// same discrete beam as the single solves, in double, and only as far
// along the beam as the kept nodes need. Against the single solve with its
// extended intermediates they agree within about 1e-9 of the largest
// magnitude of each quantity along the beam (1e-6 near f = 0, where the
// free ends make the problem ill-conditioned); the tests hold them to
// that. Every SIMD target gives the same bits.
//
// A frequency whose solve raises a floating-point fault (overflow,
// division by zero, invalid operation) is told apart from the rest of its
// block by solving it alone, so each frequency gets its own status.
#pragma once

#include "lanes/lane_kernel.h"
#include "lanes/lane_solver.h"
#include "lanes/simd_targets.h"
#include "model/response_case.h"
#include "model/results.h"

#include <memory>
#include <span>
#include <vector>

namespace kvir {

// One engine is the workspace of one thread; an engine reused for the
// same beam does not reallocate.
class FrequencyEngine {
public:
    // target: one of availableSimdTargets() (std::invalid_argument otherwise).
    explicit FrequencyEngine(SimdTarget target = bestSimdTarget());

    SimdTarget target() const { return m_target; }

    // Frequencies solved at once.
    std::size_t lanes();

    // Bytes the engine holds per node of the beam, for either variant.
    std::size_t bytesPerNode();

    // Solves the case at every circular frequency f[i] [rad/s] and writes
    // the amplitudes of nodes[j] (0..n, any order, repeats allowed) to
    // out[i·nodes.size() + j] and what the solve noticed to status[i]. The
    // amplitudes of a frequency whose status has faults are meaningless.
    // Throws std::invalid_argument for a node outside 0..n.
    void solve(const ResponseCase& c, std::span<const double> f, std::span<const int> nodes,
               std::span<NodeAmplitude> out, std::span<FrequencyStatus> status);

private:
    LaneSolver& solverFor(SolverVariant variant);
    void solveBlock(LaneSolver& solver, std::span<const double> f, std::span<const int> nodes,
                    std::span<NodeAmplitude> out, std::span<FrequencyStatus> status);

    SimdTarget m_target;
    std::unique_ptr<LaneSolver> m_variantA;  // made when first needed
    std::unique_ptr<LaneSolver> m_variantB;
    std::vector<int> m_slotOfNode;  // output slot of each node, -1 when not kept
    std::size_t m_slots = 0;
    LaneRowsRoom m_block;                   // the frequencies of one block
    LaneRowsRoom m_rows;                    // the kept nodes' amplitudes of one block
    std::vector<std::uint8_t> m_unbounded;  // per lane of a block, whether its response is unbounded
};

}  // namespace kvir
