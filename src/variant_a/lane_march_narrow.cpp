// The Variant A kernel for long beams: a block in two passes of one vector
// of lanes each. The compliance sets a pass stores along the beam then
// take half the room of the two-vector kernel's and stay nearer the
// processor. Highway compiles this file once per SIMD target
// (foreach_target.h).
#include "variant_a/lane_march.h"

#include "model/beam_model.h"
#include "model/node_lumping.h"
#include "numerics/pivot_watch.h"
#include "numerics/solver_idioms.h"

#include <algorithm>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "variant_a/lane_march_narrow.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#define KVIR_LANE_VECTORS 1
#include "lanes/lane_complex-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kvir {
namespace HWY_NAMESPACE {

#include "variant_a/lane_march_kernel-inl.h"

namespace {

// job with every row of lanes starting `first` lanes further on, but for
// the stored compliance sets, which each pass writes anew.
LaneMarchJob LanesFrom(const LaneMarchJob& job, std::size_t first)
{
    LaneMarchJob pass = job;
    for (const double** row :
         {&pass.d, &pass.mu, &pass.muJo, &pass.K0, &pass.K1, &pass.K2, &pass.CsRe, &pass.CsIm, &pass.CbRe, &pass.CbIm,
          &pass.dV, &pass.end.d, &pass.end.dV, &pass.end.muJo, &pass.end.K0, &pass.end.K1, &pass.end.K2})
        *row += first;
    if (pass.general) {
        pass.kindW += first;
        pass.kindV += first;
    }
    pass.smallestRatio += first;
    pass.out += first;
    return pass;
}

void SolveBlock(const LaneMarchJob& job)
{
    const std::size_t L = BlockLaneCount();
    for (std::size_t first = 0; first < L; first += LaneCount())
        MarchLanes(LanesFrom(job, first), L, LaneCount());
}

}  // namespace
}  // namespace HWY_NAMESPACE
}  // namespace kvir
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvir {

LaneKernel<LaneMarchJob> narrowLaneMarchKernel(SimdTarget target)
{
    return laneKernelFor<LaneMarchJob>(target, {
#include "lanes/compiled_lane_kernels.inc"
                                               });
}

}  // namespace kvir
#endif  // HWY_ONCE
