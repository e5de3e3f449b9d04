// The sweep of Variant B+ in the x-y bending plane with one frequency per
// lane. The steps follow decoupled_steps.cpp and node_attachments.cpp for
// the pair (1, 5), operation by operation, in the same order: p denotes
// the transverse direction 1 (along y), q the rotation 5 (about z).
// Highway compiles this file once per SIMD target (foreach_target.h).
#include "variant_b/lane_sweep.h"

#include "model/beam_model.h"
#include "numerics/pivot_watch.h"
#include "numerics/solver_idioms.h"
#include "variant_b/end_state.h"
#include "variant_b/node.h"
#include "variant_b/node_dynamics.h"
#include "variant_b/segment_transfer.h"

#include <algorithm>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "variant_b/lane_sweep.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

// The bending state and the node's attachments fill the registers at one
// vector per lane value: a block goes through in passes of one vector.
#define KVIR_LANE_VECTORS 1
#include "lanes/lane_complex-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kvir {
namespace HWY_NAMESPACE {
namespace {

// SweepMat restricted to the x-y plane, u = H·F + g, in every lane.
struct PlaneLanes {
    LaneComplex Hpp, Hpq, Hqp, Hqq, gp, gq;
};

// The quantities of the block that depend on the frequency.
struct BlockLanes {
    LaneComplex endY, endZ;
    LaneComplex inertiaY, inertiaZ;
    LaneComplex flexY, flexZ;
    LaneComplex support[NodeSpringKinds];  // indexed by NodeSpring: none, c1, c2
    LaneMask atRest;                       // lanes with f = 0, where no inertia is attached
    bool anyAtRest = false;
};

HWY_INLINE LaneComplex LoadRows(LaneComplexRows rows)
{
    return LoadComplex(rows.Re, rows.Imag);
}

HWY_INLINE PlaneLanes Choose(LaneMask mask, const PlaneLanes& yes, const PlaneLanes& no)
{
    return {Choose(mask, yes.Hpp, no.Hpp), Choose(mask, yes.Hpq, no.Hpq), Choose(mask, yes.Hqp, no.Hqp),
            Choose(mask, yes.Hqq, no.Hqq), Choose(mask, yes.gp, no.gp),   Choose(mask, yes.gq, no.gq)};
}

HWY_INLINE void StorePlane(const PlaneLanes& S, double* rows, std::size_t lanes)
{
    StoreComplex(S.Hpp, rows, rows + lanes);
    StoreComplex(S.Hpq, rows + 2 * lanes, rows + 3 * lanes);
    StoreComplex(S.Hqp, rows + 4 * lanes, rows + 5 * lanes);
    StoreComplex(S.Hqq, rows + 6 * lanes, rows + 7 * lanes);
    StoreComplex(S.gp, rows + 8 * lanes, rows + 9 * lanes);
    StoreComplex(S.gq, rows + 10 * lanes, rows + 11 * lanes);
}

HWY_INLINE PlaneLanes LoadPlane(const double* rows, std::size_t lanes)
{
    return {LoadComplex(rows, rows + lanes),
            LoadComplex(rows + 2 * lanes, rows + 3 * lanes),
            LoadComplex(rows + 4 * lanes, rows + 5 * lanes),
            LoadComplex(rows + 6 * lanes, rows + 7 * lanes),
            LoadComplex(rows + 8 * lanes, rows + 9 * lanes),
            LoadComplex(rows + 10 * lanes, rows + 11 * lanes)};
}

// The end node alone: its compliance in y and about z, no load.
HWY_INLINE PlaneLanes EndState(const BlockLanes& k)
{
    return {k.endY, LaneZero(), LaneZero(), k.endZ, LaneZero(), LaneZero()};
}

// A rigid arm of signed length t carrying the rotational stiffness w of
// the axial force: attaches w about z, then moves the section along the
// arm, u1 changing by -t·θ5. The quotients by the pivot 1 + w·H55 share
// the reciprocal of its floored squared modulus.
HWY_INLINE void ArmTransfer(PlaneLanes& S, double w, double t, bool loaded)
{
    const double s = -t;
    const LaneComplex sc = CMake(-t, -0.0);  // t + 0i subtracted
    LaneComplex Lpp, Lqp, Lpq, Lqq;
    LaneComplex Lpg = S.gp, Lqg = S.gq;
    if (w == 0) {
        // No axial force: the arm alone. The product by t + 0i is the
        // product by t (a zero may come out as +0 where it gives -0).
        Lpp = CAdd(S.Hpp, CScale(S.Hpq, -t));
        Lqp = CAdd(S.Hqp, CScale(S.Hqq, -t));
        Lpq = S.Hpq;
        Lqq = S.Hqq;
    } else {
        const LaneComplex pivot = CAdd(LaneOne(), CScale(S.Hqq, w));
        const LaneDivisor divPivot = Divisor(pivot);
        const LaneComplex e_p = CAdd(CScale(CDiv(CAdd(S.Hqp, CScale(S.Hqq, s)), divPivot), -w), sc);
        const LaneComplex e_q = CScale(CDiv(S.Hqq, divPivot), -w);
        Lpp = CAdd(S.Hpp, CMul(S.Hpq, e_p));
        Lqp = CAdd(S.Hqp, CMul(S.Hqq, e_p));
        Lpq = CAdd(S.Hpq, CMul(S.Hpq, e_q));
        Lqq = CAdd(S.Hqq, CMul(S.Hqq, e_q));
        if (loaded) {
            const LaneComplex e_g = CScale(CDiv(S.gq, divPivot), -w);
            Lpg = CAdd(S.gp, CMul(S.Hpq, e_g));
            Lqg = CAdd(S.gq, CMul(S.Hqq, e_g));
        }
    }
    // row step u1 += s·θ5
    S.Hpp = CAdd(Lpp, CScale(Lqp, s));
    S.Hpq = CAdd(Lpq, CScale(Lqq, s));
    S.Hqp = Lqp;
    S.Hqq = Lqq;
    if (loaded) {
        S.gp = CAdd(Lpg, CScale(Lqg, s));
        S.gq = Lqg;
    }
}

// Half an element: arm, joint flexibility, arm.
HWY_INLINE void HalfSegmentTransfer(PlaneLanes& S, double w, double t, const BlockLanes& k, bool loaded)
{
    ArmTransfer(S, w, t, loaded);
    S.Hpp = CAdd(S.Hpp, k.flexY);
    S.Hqq = CAdd(S.Hqq, k.flexZ);
    ArmTransfer(S, w, t, loaded);
}

// Attaches the diagonal stiffness diag(Zp, Zq): H -> (I + H·Z)⁻¹·H and
// g -> (I + H·Z)⁻¹·g, by one 2×2 elimination without pivoting.
HWY_INLINE void AttachStiffness(PlaneLanes& S, LaneComplex Zp, LaneComplex Zq, bool loaded)
{
    const LaneComplex Npp = CAdd(CMul(S.Hpp, Zp), LaneOne());
    const LaneComplex Npq = CMul(S.Hpq, Zq);
    const LaneComplex Nqp = CMul(S.Hqp, Zp);
    LaneComplex Nqq = CAdd(CMul(S.Hqq, Zq), LaneOne());
    const LaneDivisor divNpp = Divisor(Npp);
    // forward elimination of row q by row p
    const LaneComplex m = CDiv(Nqp, divNpp);
    Nqq = Minus(Nqq, CMul(m, Npq));
    S.Hqp = Minus(S.Hqp, CMul(m, S.Hpp));
    S.Hqq = Minus(S.Hqq, CMul(m, S.Hpq));
    if (loaded)
        S.gq = Minus(S.gq, CMul(m, S.gp));
    // back substitution
    const LaneDivisor divNqq = Divisor(Nqq);
    S.Hqp = CDiv(S.Hqp, divNqq);
    S.Hqq = CDiv(S.Hqq, divNqq);
    if (loaded)
        S.gq = CDiv(S.gq, divNqq);
    S.Hpp = Minus(S.Hpp, CMul(Npq, S.Hqp));
    S.Hpq = Minus(S.Hpq, CMul(Npq, S.Hqq));
    if (loaded)
        S.gp = Minus(S.gp, CMul(Npq, S.gq));
    S.Hpp = CDiv(S.Hpp, divNpp);
    S.Hpq = CDiv(S.Hpq, divNpp);
    if (loaded)
        S.gp = CDiv(S.gp, divNpp);
}

// The node's mass and damping; nothing in lanes at f = 0.
HWY_INLINE void AttachNodeInertia(PlaneLanes& S, const BlockLanes& k, bool loaded)
{
    const PlaneLanes before = S;
    AttachStiffness(S, k.inertiaY, k.inertiaZ, loaded);
    if (k.anyAtRest)
        S = Choose(k.atRest, before, S);
}

// The node's support, a spring along y without rotational stiffness.
HWY_INLINE void AttachNodeSupport(PlaneLanes& S, LaneComplex K, bool loaded)
{
    AttachStiffness(S, K, LaneZero(), loaded);
}

// The load displacements: g := g + H·P with P the force F of the node's
// row along y (column p) and its moment M about z (column q), each part
// only when it is not zero.
HWY_INLINE void ApplyNodeLoad(PlaneLanes& S, const NodeAttachment& row)
{
    if (row.F.Re != 0 || row.F.Imag != 0) {
        const LaneComplex P = CMake(row.F.Re, row.F.Imag);
        S.gp = CAdd(S.gp, CMul(P, S.Hpp));
        S.gq = CAdd(S.gq, CMul(P, S.Hqp));
    }
    if (row.M.Re != 0 || row.M.Imag != 0) {
        const LaneComplex P = CMake(row.M.Re, row.M.Imag);
        S.gp = CAdd(S.gp, CMul(P, S.Hpq));
        S.gq = CAdd(S.gq, CMul(P, S.Hqq));
    }
}

// Joins the higher-index part S (u = g_b - H_b·F) and the stored
// lower-index part (u = H_f·F + g_f) at a node: F = (H_b + H_f)⁻¹·(g_b -
// g_f), then u = g_b - H_b·F. Writes W = u1, V = u5, N = F1, M = F5.
// Notes the minors App and App·Aqq in `smallest` (numerics/pivot_watch.h).
HWY_INLINE void SolveNodeState(const PlaneLanes& S, const PlaneLanes& stored, double* rows, std::size_t lanes,
                               double* smallest)
{
    LaneComplex Agp = Minus(S.gp, stored.gp);
    LaneComplex Agq = Minus(S.gq, stored.gq);
    const LaneComplex App = CAdd(S.Hpp, stored.Hpp);
    const LaneComplex Apq = CAdd(S.Hpq, stored.Hpq);
    const LaneComplex Aqp = CAdd(S.Hqp, stored.Hqp);
    LaneComplex Aqq = CAdd(S.Hqq, stored.Hqq);
    const LaneDivisor divApp = Divisor(App);
    const LaneComplex m = CDiv(Aqp, divApp);
    Aqq = Minus(Aqq, CMul(m, Apq));
    Agq = Minus(Agq, CMul(m, Agp));
    // The minors against the same minors of the magnitudes, all divided by
    // the largest magnitude so that no product overflows.
    const JoinMagnitudes e =
        MagnitudesOfJoin(S.Hpp, stored.Hpp, S.Hpq, stored.Hpq, S.Hqp, stored.Hqp, S.Hqq, stored.Hqq);
    NoteJoinMinors(Mul(e.shrink(PivotMagnitude(App)), e.shrink(PivotMagnitude(Aqq))), DeterminantOfMagnitudes(e), Aqq,
                   Agq, smallest);
    const LaneComplex Fq = CDiv(Agq, Aqq);
    Agp = Minus(Agp, CMul(Fq, Apq));
    NoteJoinMinors(e.shrink(PivotMagnitude(App)), e.e11, App, Agp, smallest);
    const LaneComplex Fp = CDiv(Agp, divApp);
    const LaneComplex up = Minus(Minus(S.gp, CMul(S.Hpp, Fp)), CMul(S.Hpq, Fq));
    const LaneComplex uq = Minus(Minus(S.gq, CMul(S.Hqp, Fp)), CMul(S.Hqq, Fq));
    StoreComplex(up, rows, rows + lanes);
    StoreComplex(uq, rows + 2 * lanes, rows + 3 * lanes);
    StoreComplex(Fp, rows + 4 * lanes, rows + 5 * lanes);
    StoreComplex(Fq, rows + 6 * lanes, rows + 7 * lanes);
}

// One pass over the lanes of job, whose rows are L doubles apart; the
// rows of the states it stores along the beam are storeLanes apart.
void SolvePass(const LaneSweepJob& job, std::size_t L, std::size_t storeLanes)
{
    BlockLanes k;
    k.endY = LoadRows(job.endY);
    k.endZ = LoadRows(job.endZ);
    k.inertiaY = LoadRows(job.inertiaY);
    k.inertiaZ = LoadRows(job.inertiaZ);
    k.flexY = LoadRows(job.flexY);
    k.flexZ = LoadRows(job.flexZ);
    k.support[0] = LaneZero();
    k.support[1] = LoadRows(job.support1);
    k.support[2] = LoadRows(job.support2);
    k.atRest = IsZero(LoadReal(job.f));
    k.anyAtRest = AnyLane(k.atRest);

    const int n = job.n;
    const NodeAttachment* nodes = job.nodes;
    const auto storeRows = [&](int i) { return job.store + std::size_t(i) * LanePlaneRows * storeLanes; };
    // Node i joined, if it is kept, with S the state arriving there; inlined
    // so that the join overlaps the march's next steps.
    const auto solve = [&](int i, const PlaneLanes& S) __attribute__((always_inline))
    {
        const int slot = job.slotOfNode[i];
        if (slot >= 0)
            SolveNodeState(S, LoadPlane(storeRows(i), storeLanes), job.out + std::size_t(slot) * LaneRowsPerNode * L, L,
                           job.smallestRatio);
    };

    // Left end: node 0 alone, then its support and load.
    PlaneLanes S = EndState(k);
    bool loaded = false;
    if (nodes[0].forwardSpring != NoSpring)
        AttachNodeSupport(S, k.support[nodes[0].forwardSpring], loaded);
    if (nodes[0].loaded) {
        ApplyNodeLoad(S, nodes[0]);
        loaded = true;
    }
    StorePlane(S, storeRows(0), storeLanes);

    // Forward pass up to kmax: element s, then interior node s.
    for (int s = 1; s <= job.kmax; ++s) {
        HalfSegmentTransfer(S, job.wForward, job.tForward, k, loaded);
        HalfSegmentTransfer(S, job.wForward, job.tForward, k, loaded);
        if (s < n) {
            AttachNodeInertia(S, k, loaded);
            if (nodes[s].forwardSpring != NoSpring)
                AttachNodeSupport(S, k.support[nodes[s].forwardSpring], loaded);
            if (nodes[s].loaded) {
                ApplyNodeLoad(S, nodes[s]);
                loaded = true;
            }
        }
        StorePlane(S, storeRows(s), storeLanes);
    }

    // Right end: node n alone, its support and load.
    S = EndState(k);
    loaded = false;
    if (nodes[n].backwardSpring != NoSpring)
        AttachNodeSupport(S, k.support[nodes[n].backwardSpring], loaded);
    if (nodes[n].loaded) {
        ApplyNodeLoad(S, nodes[n]);
        loaded = true;
    }
    if (job.kmax == n)
        solve(n, S);

    // Backward pass down to kmin: interior node s in reverse order,
    // element s, then node s-1 against everything up to and including it.
    for (int s = n; s > job.kmin; --s) {
        if (s < n) {
            if (nodes[s].loaded) {
                ApplyNodeLoad(S, nodes[s]);
                loaded = true;
            }
            if (nodes[s].backwardSpring != NoSpring)
                AttachNodeSupport(S, k.support[nodes[s].backwardSpring], loaded);
            AttachNodeInertia(S, k, loaded);
        }
        HalfSegmentTransfer(S, job.wBackward, job.tBackward, k, loaded);
        HalfSegmentTransfer(S, job.wBackward, job.tBackward, k, loaded);
        if (s - 1 <= job.kmax)
            solve(s - 1, S);
    }
}

#include "variant_b/plane_hold-inl.h"

// The pass of a beam with parts: SolvePass's steps, each node with its
// kind's own dynamic stiffness and part (the part held and attached just
// before the load, as in the single solve's sweep).
void SolveGeneralPass(const LaneSweepJob& job, std::size_t L, std::size_t storeLanes)
{
    BlockLanes k;
    k.flexY = LoadRows(job.flexY);
    k.flexZ = LoadRows(job.flexZ);
    k.atRest = IsZero(LoadReal(job.f));
    k.anyAtRest = AnyLane(k.atRest);
    const int n = job.n;
    const NodeAttachment* nodes = job.nodes;
    // Row r of node i's kind.
    const auto kindRow = [&](int i, std::size_t r) {
        const double* rows = job.kindRows + std::size_t(nodes[i].kind) * LaneKindRows * L;
        return LoadComplex(rows + 2 * r * L, rows + (2 * r + 1) * L);
    };
    const auto storeRows = [&](int i) { return job.store + std::size_t(i) * LanePlaneRows * storeLanes; };
    // A held direction is exactly still where the join leaves rounding.
    const auto solve = [&](int i, const PlaneLanes& S) __attribute__((always_inline))
    {
        const int slot = job.slotOfNode[i];
        if (slot < 0)
            return;
        double* rows = job.out + std::size_t(slot) * LaneRowsPerNode * L;
        SolveNodeState(S, LoadPlane(storeRows(i), storeLanes), rows, L, job.smallestRatio);
        if (job.heldW[nodes[i].kind] != 0)
            StoreComplex(CMake(0.0, 0.0), rows, rows + L);
        if (job.heldV[nodes[i].kind] != 0)
            StoreComplex(CMake(0.0, 0.0), rows + 2 * L, rows + 3 * L);
    };
    const auto attachPart = [&](PlaneLanes& S, int i, bool loaded) {
        const std::uint32_t kind = nodes[i].kind;
        if (!job.hasPart[kind])
            return;
        const bool heldW = job.heldW[kind] != 0, heldV = job.heldV[kind] != 0;
        if (heldW)
            HoldPlaneTranslation(S.Hpp, S.Hpq, S.Hqp, S.Hqq, S.gp, S.gq, loaded);
        if (heldV)
            HoldPlaneRotation(S.Hpp, S.Hpq, S.Hqp, S.Hqq, S.gp, S.gq, loaded);
        AttachStiffness(S, heldW ? LaneZero() : kindRow(i, 4), heldV ? LaneZero() : kindRow(i, 5), loaded);
    };
    const auto inertia = [&](PlaneLanes& S, int i, bool loaded) {
        const PlaneLanes before = S;
        AttachStiffness(S, kindRow(i, 2), kindRow(i, 3), loaded);
        if (k.anyAtRest)
            S = Choose(k.atRest, before, S);
    };
    const auto load = [&](PlaneLanes& S, int i, bool& loaded) {
        if (nodes[i].loaded) {
            ApplyNodeLoad(S, nodes[i]);
            loaded = true;
        }
    };
    const auto start = [&](int i, bool& loaded) {
        PlaneLanes S{kindRow(i, 0), LaneZero(), LaneZero(), kindRow(i, 1), LaneZero(), LaneZero()};
        attachPart(S, i, loaded);
        load(S, i, loaded);
        return S;
    };

    bool loaded = false;
    PlaneLanes S = start(0, loaded);
    StorePlane(S, storeRows(0), storeLanes);
    for (int s = 1; s <= job.kmax; ++s) {
        HalfSegmentTransfer(S, job.wForward, job.tForward, k, loaded);
        HalfSegmentTransfer(S, job.wForward, job.tForward, k, loaded);
        if (s < n) {
            inertia(S, s, loaded);
            attachPart(S, s, loaded);
            load(S, s, loaded);
        }
        StorePlane(S, storeRows(s), storeLanes);
    }

    loaded = false;
    S = start(n, loaded);
    if (job.kmax == n)
        solve(n, S);
    for (int s = n; s > job.kmin; --s) {
        if (s < n) {
            attachPart(S, s, loaded);
            load(S, s, loaded);
            inertia(S, s, loaded);
        }
        HalfSegmentTransfer(S, job.wBackward, job.tBackward, k, loaded);
        HalfSegmentTransfer(S, job.wBackward, job.tBackward, k, loaded);
        if (s - 1 <= job.kmax)
            solve(s - 1, S);
    }
}

// job with every row of lanes starting `first` lanes further on, but for
// the stored states, which each pass writes anew.
LaneSweepJob LanesFrom(const LaneSweepJob& job, std::size_t first)
{
    LaneSweepJob pass = job;
    for (LaneComplexRows* rows : {&pass.endY, &pass.endZ, &pass.inertiaY, &pass.inertiaZ, &pass.flexY, &pass.flexZ,
                                  &pass.support1, &pass.support2})
        *rows = {rows->Re + first, rows->Imag + first};
    pass.f += first;
    if (pass.general)
        pass.kindRows += first;
    pass.smallestRatio += first;
    pass.out += first;
    return pass;
}

void SolveBlock(const LaneSweepJob& job)
{
    const std::size_t L = BlockLaneCount();
    for (std::size_t first = 0; first < L; first += LaneCount()) {
        if (job.general)
            SolveGeneralPass(LanesFrom(job, first), L, LaneCount());
        else
            SolvePass(LanesFrom(job, first), L, LaneCount());
    }
}

}  // namespace
}  // namespace HWY_NAMESPACE
}  // namespace kvir
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kvir {

namespace {

// The per-lane quantities in m_laneValues, each lanes() doubles, in this
// order of rows.
enum LaneValue : std::size_t {
    LaneF,
    LaneEndY,
    LaneEndYIm,
    LaneEndZ,
    LaneEndZIm,
    LaneInertiaY,
    LaneInertiaYIm,
    LaneInertiaZ,
    LaneInertiaZIm,
    LaneFlexY,
    LaneFlexYIm,
    LaneFlexZ,
    LaneFlexZIm,
    LaneSupport1,
    LaneSupport1Im,
    LaneSupport2,
    LaneSupport2Im,
    LaneSmallestRatio,
    LaneEndInertiaY,
    LaneEndInertiaYIm,
    LaneEndInertiaZ,
    LaneEndInertiaZIm,  // the end nodes', for the stiffness march
    LaneValueCount
};

// Direction 1, the transverse displacement along y, and direction 5, the
// rotation about z.
constexpr int AlongY = 1;
constexpr int AboutZ = 5;

}  // namespace

LaneSweepB::LaneSweepB(SimdTarget target)
    : m_kernel(laneKernelFor<LaneSweepJob>(target,
                                           {
#include "lanes/compiled_lane_kernels.inc"
                                           })),
      m_laneValues(allocateLaneRows(LaneValueCount * m_kernel.lanes)), m_stiffness(target)
{
}

void LaneSweepB::setBeam(const TBeamModel& model, double T, int qm, int kmin, int kmax)
{
    m_model = model;
    m_nodes.attach(model, SolverVariant::BPlus, qm);

    LaneSweepJob& job = m_job;
    job.n = model.kE;
    job.kmin = kmin;
    job.kmax = kmax;
    job.nodes = m_nodes.rows();
    double* values = m_laneValues.get();
    const auto rows = [&](LaneValue re) {
        return LaneComplexRows{values + re * m_kernel.lanes, values + (re + 1) * m_kernel.lanes};
    };
    job.f = values + LaneF * m_kernel.lanes;
    job.endY = rows(LaneEndY);
    job.endZ = rows(LaneEndZ);
    job.inertiaY = rows(LaneInertiaY);
    job.inertiaZ = rows(LaneInertiaZ);
    job.flexY = rows(LaneFlexY);
    job.flexZ = rows(LaneFlexZ);
    job.support1 = rows(LaneSupport1);
    job.support2 = rows(LaneSupport2);
    job.smallestRatio = values + LaneSmallestRatio * m_kernel.lanes;
    job.store = m_store.reserve((std::size_t(kmax) + 1) * LanePlaneRows * m_kernel.lanes);

    // A beam with parts: its kinds of node.
    job.general = m_nodes.general();
    if (job.general) {
        const std::vector<NodeKind>& kinds = m_nodes.kinds();
        m_hasPart.clear();
        m_heldW.clear();
        m_heldV.clear();
        for (const NodeKind& kind : kinds) {
            m_hasPart.push_back(!kind.part.empty());
            m_heldW.push_back(holds(kind.part.K));
            m_heldV.push_back(holds(kind.part.KR));
        }
        m_laneKinds.resize(kinds.size());
        job.kindRows = m_kindRows.reserve(LaneKindRows * kinds.size() * m_kernel.lanes);
        job.hasPart = m_hasPart.data();
        job.heldW = m_heldW.data();
        job.heldV = m_heldV.data();
    }

    // What holds the chain as a rigid body, and the same chain for the
    // stiffness march.
    m_hold = m_nodes.hold(T, kmax);
    m_stiffness.takeBeam(m_model, m_nodes, m_hold, kmin, kmax);
}

// A record of the chain as SolveVariantB assembles it, with the node
// lumped as `lumping` says (all elements are the same).
TNode LaneSweepB::chainRecord(const NodeLumping& lumping) const
{
    const TBeamModel& model = m_model;
    TNode node;
    node.SegLen = double(Extended(model.L) / model.kE);
    node.J = {2 * model.Jo, model.Jo, model.Jo};
    node.Mass = lumping.mass;
    node.RotInertia = double(Extended(node.Mass) * lumping.rotaryFactor);
    node.DampT = {lumping.damping, lumping.damping, lumping.damping};
    node.DampR = {lumping.rotaryDamping, lumping.rotaryDamping, lumping.rotaryDamping};
    node.DampE = model.bE;
    node.DampG = model.bE;
    node.Area = model.So;
    node.EMod = model.Eo;
    node.ShearMod = model.Go;
    node.Tension = m_hold.T;
    return node;
}

// The arms, the same at every frequency: P = dir·T, t = (dir·half)/2.
void LaneSweepB::setArms(const TNode& node, double f)
{
    const THalfElement forward = HalfElement(node, +1, f);
    const THalfElement backward = HalfElement(node, -1, f);
    m_job.wForward = double(Extended(forward.P) * forward.t);
    m_job.tForward = forward.t;
    m_job.wBackward = double(Extended(backward.P) * backward.t);
    m_job.tBackward = backward.t;
}

void LaneSweepB::setLaneValue(std::size_t re, std::size_t lane, TComplex z)
{
    double* values = m_laneValues.get();
    values[re * m_kernel.lanes + lane] = z.Re;
    values[(re + 1) * m_kernel.lanes + lane] = z.Imag;
}

// The frequency-dependent quantities of the sweep, formed by the single
// solve's own steps on an interior node and an end node of the chain (all
// elements are the same, and so are all interior nodes) at every lane's
// frequency.
void LaneSweepB::formLaneQuantities(const double* f)
{
    const TNode node = chainRecord(m_nodes.interior());
    const TNode endNode = chainRecord(m_nodes.end());
    double* values = m_laneValues.get();
    TSweepMat end;
    for (std::size_t lane = 0; lane < m_kernel.lanes; ++lane) {
        const double fl = f[lane];
        values[LaneF * m_kernel.lanes + lane] = fl;
        InitEndState(end, endNode, fl);
        setLaneValue(LaneEndY, lane, end[AlongY][AlongY]);
        setLaneValue(LaneEndZ, lane, end[AboutZ][AboutZ]);
        const std::array<TComplex, 6> Z = NodeDynamicStiffness(node, fl);
        setLaneValue(LaneInertiaY, lane, Z[AlongY]);
        setLaneValue(LaneInertiaZ, lane, Z[AboutZ]);
        const std::array<TComplex, 6> endZ = NodeDynamicStiffness(endNode, fl);
        setLaneValue(LaneEndInertiaY, lane, endZ[AlongY]);
        setLaneValue(LaneEndInertiaZ, lane, endZ[AboutZ]);
        const THalfElement half = HalfElement(node, +1, fl);
        setLaneValue(LaneFlexY, lane, half.Flex[AlongY]);
        setLaneValue(LaneFlexZ, lane, half.Flex[AboutZ]);
        setLaneValue(LaneSupport1, lane, DampedStiffness(m_nodes.spring(SpringC1), fl, 0.0));
        setLaneValue(LaneSupport2, lane, DampedStiffness(m_nodes.spring(SpringC2), fl, 0.0));
    }
    setArms(node, f[0]);
}

// A beam with parts: per lane, each kind's end compliance (the end state
// of a record of its lumping), its own dynamic stiffness and its part's;
// for the stiffness march each kind's whole stiffness, its own with its
// part's; and the joint flexibility and node stiffness of the interior.
void LaneSweepB::formKindQuantities(const double* f)
{
    const std::vector<NodeKind>& kinds = m_nodes.kinds();
    const std::size_t L = m_kernel.lanes;
    double* rows = m_kindRows.get();
    const auto set = [&](std::size_t kind, std::size_t row, std::size_t lane, TComplex z) {
        double* r = rows + kind * LaneKindRows * L;
        r[2 * row * L + lane] = z.Re;
        r[(2 * row + 1) * L + lane] = z.Imag;
    };
    std::vector<TNode>& records = m_kindRecords;
    records.clear();
    for (const NodeKind& kind : kinds)
        records.push_back(chainRecord(kind.lumping));
    TSweepMat end;
    for (std::size_t lane = 0; lane < L; ++lane) {
        const double fl = f[lane];
        m_laneValues.get()[LaneF * L + lane] = fl;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            InitEndState(end, records[k], fl);
            const std::array<TComplex, 6> Z = NodeDynamicStiffness(records[k], fl);
            const NodeStiffness part = partStiffness(kinds[k].part, fl);
            set(k, 0, lane, end[AlongY][AlongY]);
            set(k, 1, lane, end[AboutZ][AboutZ]);
            set(k, 2, lane, Z[AlongY]);
            set(k, 3, lane, Z[AboutZ]);
            set(k, 4, lane, part.W);
            set(k, 5, lane, part.V);
            m_laneKinds[k] = {CAdd(Z[AlongY], part.W), CAdd(Z[AboutZ], part.V), part.heldW, part.heldV};
            if (k == InteriorKind)
                setLaneValue(LaneInertiaY, lane, Z[AlongY]);
        }
        const THalfElement half = HalfElement(records[InteriorKind], +1, fl);
        setLaneValue(LaneFlexY, lane, half.Flex[AlongY]);
        setLaneValue(LaneFlexZ, lane, half.Flex[AboutZ]);
        m_stiffness.setGeneralLane(lane, m_laneKinds.data(), half.Flex[AlongY], half.Flex[AboutZ]);
    }
    setArms(records[InteriorKind], f[0]);
}

void LaneSweepB::solveBlock(const double* f, const int* slotOfNode, double* out, std::uint8_t* unbounded)
{
    if (m_job.general)
        formKindQuantities(f);
    else
        formLaneQuantities(f);
    const double* values = m_laneValues.get();
    const std::size_t L = m_kernel.lanes;
    for (std::size_t lane = 0; lane < L && !m_job.general; ++lane) {
        const auto at = [&](LaneValue re) { return TComplex{values[re * L + lane], values[(re + 1) * L + lane]}; };
        const TComplex inertia = at(LaneInertiaY);
        const TComplex KW[LaneSpringKinds] = {inertia, CAdd(inertia, at(LaneSupport1)),
                                              CAdd(inertia, at(LaneSupport2))};
        const TComplex endInertia = at(LaneEndInertiaY);
        const TComplex endKW[LaneSpringKinds] = {endInertia, CAdd(endInertia, at(LaneSupport1)),
                                                 CAdd(endInertia, at(LaneSupport2))};
        m_stiffness.setLane(lane, {{KW[0], KW[1], KW[2]},
                                   at(LaneInertiaZ),
                                   {endKW[0], endKW[1], endKW[2]},
                                   at(LaneEndInertiaZ),
                                   at(LaneFlexY),
                                   at(LaneFlexZ)});
    }
    m_stiffness.setSubSteps(m_job.tForward, m_job.wForward, m_job.tBackward, m_job.wBackward);
    // A node's own dynamic stiffness is its inertia along y.
    const double* nodeRe = values + LaneInertiaY * L;
    const double* nodeIm = values + LaneInertiaYIm * L;
    if (!m_stiffness.allLanes())
        solveLaneBlock(m_kernel, m_job, m_model, m_hold, nodeRe, nodeIm, f, slotOfNode, out, unbounded);
    if (m_stiffness.anyLane())
        m_stiffness.solveBlock(m_model, m_hold, nodeRe, nodeIm, f, slotOfNode, out, unbounded, m_store.get());
}

}  // namespace kvir
#endif  // HWY_ONCE
