// What the two lane solvers share around their kernels: the choice of the
// kernel compiled for a SIMD target, and aligned room for lane rows.
#pragma once

#include "numerics/simd_targets.h"

#include <hwy/aligned_allocator.h>

#include <cstddef>
#include <initializer_list>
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
    if (hwy::SupportedTargets() & target)
        for (const CompiledLaneKernel<Job>& c : compiled)
            if (c.target == target)
                return {c.run, c.lanes()};
    throw std::invalid_argument(std::string("no lane kernel for the SIMD target ") + simdTargetName(target));
}

// Aligned room for `count` doubles. Highway's allocator answers a failure
// with a null pointer, on which a kernel would run: this throws
// std::bad_alloc instead.
inline hwy::AlignedFreeUniquePtr<double[]> allocateLaneRows(std::size_t count)
{
    hwy::AlignedFreeUniquePtr<double[]> rows = hwy::AllocateAligned<double>(count);
    if (!rows)
        throw std::bad_alloc();
    return rows;
}

}  // namespace kvir
