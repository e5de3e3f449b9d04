// Variant A for a block of frequencies (lane_march.h): the kernel that
// carries the block's two vectors of lanes side by side, so that the
// processor overlaps their chains of dependent operations, and the solver
// around it. Highway compiles this file once per SIMD target
// (foreach_target.h).
#include "variant_a/lane_march.h"

#include "model/beam_model.h"
#include "numerics/pivot_watch.h"
#include "numerics/solver_idioms.h"

#include <algorithm>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "variant_a/lane_march.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include "lanes/lane_complex-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kvir {
namespace HWY_NAMESPACE {

#include "variant_a/lane_march_kernel-inl.h"

namespace {

// The whole block in one pass.
void SolveBlock(const LaneMarchJob& job)
{
    MarchLanes(job, LaneCount(), LaneCount());
}

}  // namespace
}  // namespace HWY_NAMESPACE
}  // namespace kvir
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvir {

namespace {

// The per-lane quantities in m_laneValues, in this order of rows.
enum LaneValue : std::size_t {
    LaneD,
    LaneMu,
    LaneMuJo,
    LaneK0,
    LaneK1,
    LaneK2,
    LaneCsRe,
    LaneCsIm,
    LaneCbRe,
    LaneCbIm,
    LaneSmallestRatio,
    LaneDV,
    LaneEndD,
    LaneEndDV,
    LaneEndMuJo,
    LaneEndK0,
    LaneEndK1,
    LaneEndK2,
    LaneValueCount
};

}  // namespace

LaneMarchA::LaneMarchA(SimdTarget target)
    : m_kernel(laneKernelFor<LaneMarchJob>(target,
                                           {
#include "lanes/compiled_lane_kernels.inc"
                                           })),
      m_narrowKernel(narrowLaneMarchKernel(target)), m_laneValues(allocateLaneRows(LaneValueCount * m_kernel.lanes)),
      m_stiffness(target)
{
}

void LaneMarchA::setBeam(const TBeamModel& model, double T, int qm, int kmin, int kmax)
{
    const int n = model.kE;
    m_model = model;
    m_h = double(Extended(model.L) / n / 2);
    m_nodes.attach(model, SolverVariant::A, qm);

    LaneMarchJob& job = m_job;
    job.n = n;
    job.kmin = kmin;
    job.kmax = kmax;
    job.nodes = m_nodes.rows();
    std::copy(m_nodes.springs().begin(), m_nodes.springs().end(), job.springs);
    job.T = T;
    job.sForward = m_h / 2;
    job.sTForward = double(Extended(job.sForward) * T);
    job.sBackward = -(m_h / 2);
    job.sTBackward = double(Extended(job.sBackward) * -T);
    double* values = m_laneValues.get();
    const auto row = [&](LaneValue v) { return values + v * m_kernel.lanes; };
    job.d = row(LaneD);
    job.mu = row(LaneMu);
    job.muJo = row(LaneMuJo);
    job.K0 = row(LaneK0);
    job.K1 = row(LaneK1);
    job.K2 = row(LaneK2);
    job.dV = row(LaneDV);
    job.end = {row(LaneEndD), row(LaneEndDV), row(LaneEndMuJo), row(LaneEndK0), row(LaneEndK1), row(LaneEndK2)};
    job.CsRe = row(LaneCsRe);
    job.CsIm = row(LaneCsIm);
    job.CbRe = row(LaneCbRe);
    job.CbIm = row(LaneCbIm);
    job.smallestRatio = row(LaneSmallestRatio);
    job.left = m_left.reserve((std::size_t(kmax) + 1) * LaneFlexRows * m_kernel.lanes);

    // A beam with parts: its kinds of node.
    job.general = m_nodes.general();
    if (job.general) {
        const std::vector<NodeKind>& kinds = m_nodes.kinds();
        m_heldW.clear();
        m_heldV.clear();
        for (const NodeKind& kind : kinds) {
            m_heldW.push_back(holds(kind.part.K));
            m_heldV.push_back(holds(kind.part.KR));
        }
        m_laneKinds.resize(kinds.size());
        double* rows = m_kindRows.reserve(4 * kinds.size() * m_kernel.lanes);
        job.kindW = rows;
        job.kindV = rows + 2 * kinds.size() * m_kernel.lanes;
        job.heldW = m_heldW.data();
        job.heldV = m_heldV.data();
    }

    // What holds the beam as a rigid body, counted as the single solve
    // counts it, and the same beam for the stiffness march.
    m_hold = m_nodes.hold(T, kmax);
    m_stiffness.takeBeam(m_model, m_nodes, m_hold, kmin, kmax);
    m_stiffness.setSubSteps(job.sForward, job.sTForward, job.sBackward, job.sTBackward);
}

// The derived quantities of SolveVariantA, formed the same way at every
// lane's frequency.
void LaneMarchA::formLaneQuantities(const double* f)
{
    const TBeamModel& model = m_model;
    const NodeLumping& node = m_nodes.interior();
    const NodeLumping& endNode = m_nodes.end();
    const double c1 = m_nodes.spring(SpringC1), c2 = m_nodes.spring(SpringC2);
    double* values = m_laneValues.get();
    const auto at = [&](LaneValue v, std::size_t lane) -> double& { return values[v * m_kernel.lanes + lane]; };
    for (std::size_t lane = 0; lane < m_kernel.lanes; ++lane) {
        const double fl = f[lane];
        const TComplex Cs = CRealDiv(DampedStiffness(double(Extended(model.So) * model.Go), fl, model.bE), m_h);
        const TComplex Cb = CRealDiv(DampedStiffness(double(Extended(model.Jo) * model.Eo), fl, model.bE), m_h);
        const double mu = double(Extended(-node.mass) * fl * fl);
        at(LaneD, lane) = double(Extended(node.damping) * fl);
        at(LaneDV, lane) = double(Extended(node.rotaryDamping) * fl);
        at(LaneMu, lane) = mu;
        at(LaneMuJo, lane) = double(Extended(mu) * node.rotaryFactor);
        at(LaneK0, lane) = double(Extended(0.0) + mu);
        at(LaneK1, lane) = double(Extended(c1) + mu);
        at(LaneK2, lane) = double(Extended(c2) + mu);
        const double muEnd = double(Extended(-endNode.mass) * fl * fl);
        at(LaneEndD, lane) = double(Extended(endNode.damping) * fl);
        at(LaneEndDV, lane) = double(Extended(endNode.rotaryDamping) * fl);
        at(LaneEndMuJo, lane) = double(Extended(muEnd) * endNode.rotaryFactor);
        at(LaneEndK0, lane) = double(Extended(0.0) + muEnd);
        at(LaneEndK1, lane) = double(Extended(c1) + muEnd);
        at(LaneEndK2, lane) = double(Extended(c2) + muEnd);
        at(LaneCsRe, lane) = Cs.Re;
        at(LaneCsIm, lane) = Cs.Imag;
        at(LaneCbRe, lane) = Cb.Re;
        at(LaneCbIm, lane) = Cb.Imag;
    }
}

void LaneMarchA::formKindQuantities(const double* f)
{
    const TBeamModel& model = m_model;
    const NodeLumping& node = m_nodes.interior();
    const std::vector<NodeKind>& kinds = m_nodes.kinds();
    const std::size_t L = m_kernel.lanes;
    double* values = m_laneValues.get();
    const auto at = [&](LaneValue v, std::size_t lane) -> double& { return values[v * L + lane]; };
    // Kind k's W in the rows 2k, 2k + 1, its V as many rows further on.
    double* kindRows = m_kindRows.get();
    const auto set = [&](std::size_t row, std::size_t lane, TComplex z) {
        kindRows[row * L + lane] = z.Re;
        kindRows[(row + 1) * L + lane] = z.Imag;
    };
    for (std::size_t lane = 0; lane < L; ++lane) {
        const double fl = f[lane];
        const TComplex Cs = CRealDiv(DampedStiffness(double(Extended(model.So) * model.Go), fl, model.bE), m_h);
        const TComplex Cb = CRealDiv(DampedStiffness(double(Extended(model.Jo) * model.Eo), fl, model.bE), m_h);
        at(LaneMu, lane) = double(Extended(-node.mass) * fl * fl);
        at(LaneD, lane) = double(Extended(node.damping) * fl);
        at(LaneCsRe, lane) = Cs.Re;
        at(LaneCsIm, lane) = Cs.Imag;
        at(LaneCbRe, lane) = Cb.Re;
        at(LaneCbIm, lane) = Cb.Imag;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            m_laneKinds[k] = nodeStiffness(kinds[k], fl);
            set(2 * k, lane, m_laneKinds[k].W);
            set(2 * (kinds.size() + k), lane, m_laneKinds[k].V);
        }
        m_stiffness.setGeneralLane(lane, m_laneKinds.data(), Cs, Cb);
    }
}

void LaneMarchA::solveBlock(const double* f, const int* slotOfNode, double* out, std::uint8_t* unbounded)
{
    const double* values = m_laneValues.get();
    const std::size_t L = m_kernel.lanes;
    if (m_job.general)
        formKindQuantities(f);
    else
        formLaneQuantities(f);
    for (std::size_t lane = 0; lane < L && !m_job.general; ++lane) {
        const auto at = [&](LaneValue v) { return values[v * L + lane]; };
        // An interior node without inertia (μ = 0) attaches no rotation,
        // and its deflection only where it has a spring; the end nodes keep
        // their damping.
        const double d = at(LaneD);
        const bool inert = at(LaneMu) == 0;
        const auto dampingWith = [&](double c) { return inert && c == 0 ? 0.0 : d; };
        const double endD = at(LaneEndD);
        m_stiffness.setLane(lane, {{{at(LaneK0), dampingWith(0)},
                                    {at(LaneK1), dampingWith(m_nodes.spring(SpringC1))},
                                    {at(LaneK2), dampingWith(m_nodes.spring(SpringC2))}},
                                   {at(LaneMuJo), inert ? 0.0 : at(LaneDV)},
                                   {{at(LaneEndK0), endD}, {at(LaneEndK1), endD}, {at(LaneEndK2), endD}},
                                   {at(LaneEndMuJo), at(LaneEndDV)},
                                   {at(LaneCsRe), at(LaneCsIm)},
                                   {at(LaneCbRe), at(LaneCbIm)}});
    }
    // A node's own dynamic stiffness is μ + i·d.
    const double* nodeRe = values + LaneMu * L;
    const double* nodeIm = values + LaneD * L;
    // The compliance sets stored along the beam stay in the processor's
    // second-level cache up to about a mebibyte; beyond it the kernel that
    // stores half as many at a time is the faster.
    constexpr std::size_t CachedLeftSets = std::size_t(1) << 20;
    const std::size_t leftBytes = (std::size_t(m_job.kmax) + 1) * LaneFlexRows * L * sizeof(double);
    const LaneKernel<LaneMarchJob>& kernel = leftBytes <= CachedLeftSets ? m_kernel : m_narrowKernel;
    if (!m_stiffness.allLanes())
        solveLaneBlock(kernel, m_job, m_model, m_hold, nodeRe, nodeIm, f, slotOfNode, out, unbounded);
    if (m_stiffness.anyLane())
        m_stiffness.solveBlock(m_model, m_hold, nodeRe, nodeIm, f, slotOfNode, out, unbounded, m_left.get());
}

}  // namespace kvir
#endif  // HWY_ONCE
