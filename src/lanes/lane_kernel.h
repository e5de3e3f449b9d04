// What the two lane solvers share around their kernels: the choice of the
// kernel compiled for a SIMD target, aligned room for lane rows, and the
// driver of one block of frequencies.
#pragma once

#include "lanes/simd_targets.h"
#include "model/attachment_table.h"
#include "model/beam_model.h"
#include "numerics/pivot_watch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace kvir {

// A kernel compiled for one SIMD target: the function that solves a block
// of frequencies described by a Job, and the frequencies per block.
template <class Job>
struct LaneKernel {
    void (*run)(const Job&) = nullptr;
    std::size_t lanes = 0;
};

// One target a solver's kernels were compiled for: its block function and
// the function that tells its lanes. Neither runs unless the processor
// has the target.
template <class Job>
struct CompiledLaneKernel {
    SimdTarget target;
    void (*run)(const Job&);
    std::size_t (*lanes)();
};

// The kernel of `compiled` for target. Throws std::invalid_argument unless
// target is among them and this processor supports it.
template <class Job>
LaneKernel<Job> laneKernelFor(SimdTarget target, std::initializer_list<CompiledLaneKernel<Job>> compiled)
{
    if (supportedSimdTargets() & target)
        for (const CompiledLaneKernel<Job>& c : compiled)
            if (c.target == target)
                return {c.run, c.lanes()};
    throw std::invalid_argument(std::string("no lane kernel for the SIMD target ") + simdTargetName(target));
}

// Lane rows start on a cache line, which is also the width of the widest
// vector (AVX-512): the kernels load and store whole aligned vectors.
inline constexpr std::size_t LaneRowsAlignment = 64;

struct LaneRowsDelete {
    void operator()(double* rows) const { ::operator delete[](rows, std::align_val_t(LaneRowsAlignment)); }
};

// Aligned room for lane rows, freed with its owner.
using LaneRows = std::unique_ptr<double[], LaneRowsDelete>;

// Aligned room for `count` doubles. Throws std::bad_alloc when it cannot
// be had.
inline LaneRows allocateLaneRows(std::size_t count)
{
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(double))
        throw std::bad_alloc();
    return LaneRows(
        static_cast<double*>(::operator new[](count * sizeof(double), std::align_val_t(LaneRowsAlignment))));
}

// Aligned room for lane rows that a solver keeps from beam to beam: it
// grows to the largest need and never shrinks.
class LaneRowsRoom {
public:
    // Room for at least `count` doubles, whose values are not kept when it
    // grows. Throws std::bad_alloc when it cannot be had, and then has none.
    double* reserve(std::size_t count)
    {
        if (count > m_count) {
            m_count = 0;
            m_rows = allocateLaneRows(count);
            m_count = count;
        }
        return m_rows.get();
    }

    double* get() const { return m_rows.get(); }

private:
    LaneRows m_rows;
    std::size_t m_count = 0;  // doubles m_rows has room for
};

// Solves one block of frequencies f [rad/s] with kernel on job, whose
// per-lane quantities are already formed: the amplitudes of the kept nodes
// go to out by slotOfNode, and unbounded[lane] is 1 where a join minor
// cancelled to rounding or a loaded rigid-body motion is unheld
// (numerics/pivot_watch.h). The node's own dynamic stiffness -m·f² + i·bM·f
// [N/m] of each lane is read from the rows nodeStiffnessRe, nodeStiffnessIm.
template <class Job>
void solveLaneBlock(const LaneKernel<Job>& kernel, Job& job, const TBeamModel& model, const RigidBodyHold& hold,
                    const double* nodeStiffnessRe, const double* nodeStiffnessIm, const double* f,
                    const int* slotOfNode, double* out, std::uint8_t* unbounded)
{
    job.slotOfNode = slotOfNode;
    job.out = out;
    std::fill(job.smallestRatio, job.smallestRatio + kernel.lanes, 1e300);
    kernel.run(job);
    for (std::size_t lane = 0; lane < kernel.lanes; ++lane) {
        const bool damped = f[lane] != 0 && (model.bE != 0 || model.bM != 0);
        const TComplex nodeStiffness{nodeStiffnessRe[lane], nodeStiffnessIm[lane]};
        unbounded[lane] =
            MinorCancelled(job.smallestRatio[lane], damped)
            || RigidBodyUnheld(nodeStiffness, hold.springNodes, hold.T, hold.loaded, hold.rotationSprings);
    }
}

}  // namespace kvir
