// The stiffness march with one frequency per lane. Highway compiles this
// file once per SIMD target (foreach_target.h).
#include "lanes/lane_stiffness_march.h"

#include <algorithm>
#include <cmath>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "lanes/lane_stiffness_march.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include "lanes/lane_complex-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kvir {
namespace HWY_NAMESPACE {
namespace {

// A part's section forces F = S·u + P in every lane, S symmetric.
struct PartLanes {
    LaneComplex S11, S12, S22, P1, P2;
};

// The quantities of the block that depend on the frequency.
struct BlockLanes {
    LaneComplex KW[LaneSpringKinds], endKW[LaneSpringKinds];
    LaneComplex KV, endKV;
    LaneComplex Cs, Cb, CsCb;
};

HWY_INLINE void StorePart(const PartLanes& x, double* rows, std::size_t lanes)
{
    StoreComplex(x.S11, rows, rows + lanes);
    StoreComplex(x.S12, rows + 2 * lanes, rows + 3 * lanes);
    StoreComplex(x.S22, rows + 4 * lanes, rows + 5 * lanes);
    StoreComplex(x.P1, rows + 6 * lanes, rows + 7 * lanes);
    StoreComplex(x.P2, rows + 8 * lanes, rows + 9 * lanes);
}

HWY_INLINE PartLanes LoadPart(const double* rows, std::size_t lanes)
{
    return {LoadComplex(rows, rows + lanes), LoadComplex(rows + 2 * lanes, rows + 3 * lanes),
            LoadComplex(rows + 4 * lanes, rows + 5 * lanes), LoadComplex(rows + 6 * lanes, rows + 7 * lanes),
            LoadComplex(rows + 8 * lanes, rows + 9 * lanes)};
}

HWY_INLINE LaneComplex LoadRows(const double* rows, std::size_t lanes)
{
    return LoadComplex(rows, rows + lanes);
}

// Rigid piece of signed length s: the section moves on, u = E·u' with
// E = [1 s; 0 1], and M grows by s·N + s·T·V, so S' = Eᵀ·S·E + diag(0, sT)
// and P' = Eᵀ·P.
HWY_INLINE void RigidPiece(PartLanes& x, double s, double sT, bool loaded)
{
    const LaneComplex S12 = CAdd(x.S12, CScale(x.S11, s));
    x.S22 = CAdd(CAdd(x.S22, CScale(CAdd(x.S12, S12), s)), CMake(sT, 0.0));
    x.S12 = S12;
    if (loaded)
        x.P2 = CAdd(x.P2, CScale(x.P1, s));
}

// Point compliance C = diag(Cs, Cb): u' = u + C·F, so S' = (I + S·C)⁻¹·S
// and P' = (I + S·C)⁻¹·P, with det(I + S·C) = 1 + S11·Cs + S22·Cb +
// Cs·Cb·det S. A small S passes almost unchanged.
HWY_INLINE void PointCompliance(PartLanes& x, const BlockLanes& k, bool loaded)
{
    const LaneComplex detS = Minus(CMul(x.S11, x.S22), CMul(x.S12, x.S12));
    const LaneComplex a = CMul(x.S11, k.Cs);
    const LaneComplex b = CMul(x.S22, k.Cb);
    const LaneComplex D = CAdd(CAdd(LaneOne(), CAdd(a, b)), CMul(k.CsCb, detS));
    const LaneDivisor divD = Divisor(D);
    if (loaded) {
        const LaneComplex P1 = Minus(CMul(CAdd(LaneOne(), b), x.P1), CMul(CMul(x.S12, k.Cb), x.P2));
        const LaneComplex P2 = Minus(CMul(CAdd(LaneOne(), a), x.P2), CMul(CMul(x.S12, k.Cs), x.P1));
        x.P1 = CDiv(P1, divD);
        x.P2 = CDiv(P2, divD);
    }
    x.S11 = CDiv(CAdd(x.S11, CMul(k.Cb, detS)), divD);
    x.S12 = CDiv(x.S12, divD);
    x.S22 = CDiv(CAdd(x.S22, CMul(k.Cs, detS)), divD);
}

// One element: two sub-steps of rigid piece, point compliance, rigid piece.
HWY_INLINE void Element(PartLanes& x, double s, double sT, const BlockLanes& k, bool loaded)
{
    for (int step = 0; step < 2; ++step) {
        RigidPiece(x, s, sT, loaded);
        PointCompliance(x, k, loaded);
        RigidPiece(x, s, sT, loaded);
    }
}

// The loads crossing a node: N drops by the force F of its row, M by the
// moment (a part that is zero leaves the sum as it is).
HWY_INLINE void AddLoad(PartLanes& x, const NodeAttachment& row)
{
    if (row.F.Re != 0 || row.F.Imag != 0)
        x.P1 = Minus(x.P1, CMake(row.F.Re, row.F.Imag));
    if (row.M.Re != 0 || row.M.Imag != 0)
        x.P2 = Minus(x.P2, CMake(row.M.Re, row.M.Imag));
}

// The end node alone: its own stiffness, also where it is exactly zero
// (f = 0 and no spring), so that f = 0 is the limit of f -> 0. The
// compliance march cannot start from a zero stiffness and takes the
// compliance 1000 there instead; this march needs no such stand-in.
HWY_INLINE PartLanes EndPart(const LaneComplex& KW, const BlockLanes& k)
{
    return {KW, LaneZero(), k.endKV, LaneZero(), LaneZero()};
}

// |a|·|u| + |b|·|v| + |p|, the size of the terms of a·u + b·v + p.
HWY_INLINE LaneReal TermSize(const LaneComplex& a, const LaneComplex& u, const LaneComplex& b, const LaneComplex& v,
                             const LaneComplex& p)
{
    return Add(Add(Mul(PivotMagnitude(a), PivotMagnitude(u)), Mul(PivotMagnitude(b), PivotMagnitude(v))),
               PivotMagnitude(p));
}

HWY_INLINE void StoreRoute(LaneMask route, const LaneComplex& z, double* rows, std::size_t lanes)
{
    const LaneComplex old = LoadComplex(rows, rows + lanes);
    StoreComplex(Choose(route, z, old), rows, rows + lanes);
}

// Joins the left part Lk and the right part R at node k: W and V from
// (S_L + S_R)·u = -(P_L + P_R) by Cramer's rule, N and M from the part
// whose terms are the smaller (the right part's with their sign turned).
// Writes the lanes of the route; notes the join's determinant in
// `smallest` (numerics/pivot_watch.h).
HWY_INLINE void SolveNode(const PartLanes& Lk, const PartLanes& R, LaneMask route, double* rows, std::size_t lanes,
                          double* smallest)
{
    const LaneComplex a11 = CAdd(Lk.S11, R.S11);
    const LaneComplex a12 = CAdd(Lk.S12, R.S12);
    const LaneComplex a22 = CAdd(Lk.S22, R.S22);
    const LaneComplex b1 = CScale(CAdd(Lk.P1, R.P1), -1.0);
    const LaneComplex b2 = CScale(CAdd(Lk.P2, R.P2), -1.0);
    const LaneComplex det = Minus(CMul(a11, a22), CMul(a12, a12));
    const LaneComplex numeratorW = Minus(CMul(b1, a22), CMul(b2, a12));
    const LaneComplex numeratorV = Minus(CMul(a11, b2), CMul(a12, b1));
    const JoinMagnitudes e = MagnitudesOfJoin(Lk.S11, R.S11, Lk.S12, R.S12, Lk.S12, R.S12, Lk.S22, R.S22);
    const LaneReal minor = e.shrink(e.shrink(PivotMagnitude(det)));
    NoteJoinMinors(minor, DeterminantOfMagnitudes(e), det, numeratorW, smallest);
    NoteJoinMinors(minor, DeterminantOfMagnitudes(e), det, numeratorV, smallest);
    const LaneDivisor divDet = Divisor(det);
    const LaneComplex W = CDiv(numeratorW, divDet);
    const LaneComplex V = CDiv(numeratorV, divDet);

    const LaneComplex NL = CAdd(CAdd(CMul(Lk.S11, W), CMul(Lk.S12, V)), Lk.P1);
    const LaneComplex ML = CAdd(CAdd(CMul(Lk.S12, W), CMul(Lk.S22, V)), Lk.P2);
    const LaneComplex NR = CScale(CAdd(CAdd(CMul(R.S11, W), CMul(R.S12, V)), R.P1), -1.0);
    const LaneComplex MR = CScale(CAdd(CAdd(CMul(R.S12, W), CMul(R.S22, V)), R.P2), -1.0);
    const LaneComplex N =
        Choose(Less(TermSize(R.S11, W, R.S12, V, R.P1), TermSize(Lk.S11, W, Lk.S12, V, Lk.P1)), NR, NL);
    const LaneComplex M =
        Choose(Less(TermSize(R.S12, W, R.S22, V, R.P2), TermSize(Lk.S12, W, Lk.S22, V, Lk.P2)), MR, ML);
    StoreRoute(route, W, rows, lanes);
    StoreRoute(route, V, rows + 2 * lanes, lanes);
    StoreRoute(route, N, rows + 4 * lanes, lanes);
    StoreRoute(route, M, rows + 6 * lanes, lanes);
}

void SolveDefaultBlock(const LaneStiffnessJob& job)
{
    const std::size_t L = LaneCount();
    BlockLanes k;
    for (int c = 0; c < LaneSpringKinds; ++c) {
        k.KW[c] = LoadRows(job.KW + 2 * std::size_t(c) * L, L);
        k.endKW[c] = LoadRows(job.endKW + 2 * std::size_t(c) * L, L);
    }
    k.KV = LoadRows(job.KV, L);
    k.endKV = LoadRows(job.endKV, L);
    k.Cs = LoadRows(job.Cs, L);
    k.Cb = LoadRows(job.Cb, L);
    k.CsCb = CMul(k.Cs, k.Cb);
    const LaneMask route = Not(IsZero(LoadReal(job.route)));

    const int n = job.n;
    const auto leftRows = [&](int i) { return job.left + std::size_t(i) * LaneStiffnessRows * L; };
    const auto solve = [&](int i, const PartLanes& R) {
        const int slot = job.slotOfNode[i];
        if (slot >= 0)
            SolveNode(LoadPart(leftRows(i), L), R, route, job.out + std::size_t(slot) * LaneRowsPerNode * L, L,
                      job.smallestRatio);
    };
    // The node's spring, inertia and damping, then its load.
    const auto crossNode = [&](PartLanes& x, int i, int spring, bool& loaded) {
        x.S11 = CAdd(x.S11, k.KW[spring]);
        x.S22 = CAdd(x.S22, k.KV);
        if (job.nodes[i].loaded) {
            AddLoad(x, job.nodes[i]);
            loaded = true;
        }
    };

    // The left part grows node by node up to kmax; node n's spring, mass
    // and load belong to the right part.
    const NodeAttachment* nodes = job.nodes;
    PartLanes x = EndPart(k.endKW[nodes[0].forwardSpring], k);
    bool loaded = false;
    if (nodes[0].loaded) {
        AddLoad(x, nodes[0]);
        loaded = true;
    }
    StorePart(x, leftRows(0), L);
    for (int i = 1; i <= job.kmax; ++i) {
        Element(x, job.sForward, job.sTForward, k, loaded);
        if (i < n)
            crossNode(x, i, nodes[i].forwardSpring, loaded);
        StorePart(x, leftRows(i), L);
    }

    // The right part from node n down to kmin, each node solved as it is
    // reached.
    PartLanes R = EndPart(k.endKW[nodes[n].backwardSpring], k);
    bool loadedR = false;
    if (nodes[n].loaded) {
        AddLoad(R, nodes[n]);
        loadedR = true;
    }
    if (job.kmax == n)
        solve(n, R);
    for (int i = n; i > job.kmin; --i) {
        if (i < n)
            crossNode(R, i, nodes[i].backwardSpring, loadedR);
        Element(R, job.sBackward, job.sTBackward, k, loadedR);
        if (i - 1 <= job.kmax)
            solve(i - 1, R);
    }
}

// The point compliance C = diag(Cs, Cb) after a node that holds the
// direction v of the part's section (vᵀ·u = 0; the part carries its
// finite stiffness S0, P): the limit K -> inf of PointCompliance with
// S = K·v·vᵀ + S0. With q = vᵀ·adj(S0)·v, S0's stiffness along the free
// direction, and Δ = Cs·v1² + Cb·v2² + Cs·Cb·q,
//   S11' = (v1² + Cb·q)/Δ,   S12' = v1·v2/Δ,   S22' = (v2² + Cs·q)/Δ,
//   P1' = Cb·v2·(v2·P1 - v1·P2)/Δ,   P2' = Cs·v1·(v1·P2 - v2·P1)/Δ.
// A held deflection has v = (1, s) after the rigid piece s, a held
// rotation v = (0, 1). Both held: S' = diag(1/Cs, 1/Cb), P' = 0.
HWY_INLINE void PointComplianceHeld(PartLanes& x, const BlockLanes& k, bool heldW, bool heldV, double s, bool loaded)
{
    if (heldW && heldV) {
        x.S11 = CRealDiv(k.Cs, 1.0);
        x.S12 = LaneZero();
        x.S22 = CRealDiv(k.Cb, 1.0);
        x.P1 = LaneZero();
        x.P2 = LaneZero();
        return;
    }
    const double v1 = heldW ? 1.0 : 0.0;
    const double v2 = heldW ? s : 1.0;
    // q = v1²·S22 - 2·v1·v2·S12 + v2²·S11
    const LaneComplex q = CAdd(Minus(CScale(x.S22, v1 * v1), CScale(x.S12, 2 * v1 * v2)), CScale(x.S11, v2 * v2));
    const LaneComplex CsCbq = CMul(k.CsCb, q);
    const LaneDivisor divDelta = Divisor(CAdd(CAdd(CScale(k.Cs, v1 * v1), CScale(k.Cb, v2 * v2)), CsCbq));
    if (loaded) {
        const LaneComplex P1 = x.P1;
        const LaneComplex P2 = x.P2;
        x.P1 = CDiv(CMul(CScale(k.Cb, v2), Minus(CScale(P1, v2), CScale(P2, v1))), divDelta);
        x.P2 = CDiv(CMul(CScale(k.Cs, v1), Minus(CScale(P2, v1), CScale(P1, v2))), divDelta);
    }
    x.S11 = CDiv(CAdd(CMake(v1 * v1, 0.0), CMul(k.Cb, q)), divDelta);
    x.S12 = CDiv(CMake(v1 * v2, 0.0), divDelta);
    x.S22 = CDiv(CAdd(CMake(v2 * v2, 0.0), CMul(k.Cs, q)), divDelta);
}

// The element after a node that holds a direction: the first sub-step's
// point compliance in its limit form.
HWY_INLINE void ElementAfterHold(PartLanes& x, double s, double sT, const BlockLanes& k, bool heldW, bool heldV,
                                 bool loaded)
{
    RigidPiece(x, s, sT, loaded);
    PointComplianceHeld(x, k, heldW, heldV, s, loaded);
    RigidPiece(x, s, sT, loaded);
    RigidPiece(x, s, sT, loaded);
    PointCompliance(x, k, loaded);
    RigidPiece(x, s, sT, loaded);
}

// Joins at node k the left part Lk and the right part R, one of which
// holds the node's deflection or rotation (heldW, heldV of the part
// `held`, the other part free): the held displacement is 0, the free one
// comes from the 1×1 join of the finite stiffnesses, and the force of a
// held direction is the free part's alone (its reaction in the held
// part is whatever holds it).
HWY_INLINE void SolveHeldNode(const PartLanes& Lk, const PartLanes& R, bool leftHeld, bool heldW, bool heldV,
                              LaneMask route, double* rows, std::size_t lanes, double* smallest)
{
    LaneComplex W = LaneZero();
    LaneComplex V = LaneZero();
    if (!heldW || !heldV) {
        // The free displacement: a·u = b, a = SL + SR on its diagonal.
        const LaneComplex a = heldW ? CAdd(Lk.S22, R.S22) : CAdd(Lk.S11, R.S11);
        const LaneComplex b = CScale(heldW ? CAdd(Lk.P2, R.P2) : CAdd(Lk.P1, R.P1), -1.0);
        const LaneReal e = heldW ? Add(PivotMagnitude(Lk.S22), PivotMagnitude(R.S22))
                                 : Add(PivotMagnitude(Lk.S11), PivotMagnitude(R.S11));
        const LaneReal largest = Max(e, Broadcast(0x1p-1000));
        const LaneReal inverse = Div(Broadcast(1.0), largest);
        NoteJoinMinors(Mul(PivotMagnitude(a), inverse), Mul(e, inverse), a, b, smallest);
        (heldW ? V : W) = CDiv(b, a);
    }
    const LaneComplex NL = CAdd(CAdd(CMul(Lk.S11, W), CMul(Lk.S12, V)), Lk.P1);
    const LaneComplex ML = CAdd(CAdd(CMul(Lk.S12, W), CMul(Lk.S22, V)), Lk.P2);
    const LaneComplex NR = CScale(CAdd(CAdd(CMul(R.S11, W), CMul(R.S12, V)), R.P1), -1.0);
    const LaneComplex MR = CScale(CAdd(CAdd(CMul(R.S12, W), CMul(R.S22, V)), R.P2), -1.0);
    const auto pick = [&](bool held, const LaneComplex& fromLeft, const LaneComplex& fromRight, LaneReal leftTerms,
                          LaneReal rightTerms) {
        if (held)
            return leftHeld ? fromRight : fromLeft;
        return Choose(Less(rightTerms, leftTerms), fromRight, fromLeft);
    };
    const LaneComplex N =
        pick(heldW, NL, NR, TermSize(Lk.S11, W, Lk.S12, V, Lk.P1), TermSize(R.S11, W, R.S12, V, R.P1));
    const LaneComplex M =
        pick(heldV, ML, MR, TermSize(Lk.S12, W, Lk.S22, V, Lk.P2), TermSize(R.S12, W, R.S22, V, R.P2));
    StoreRoute(route, W, rows, lanes);
    StoreRoute(route, V, rows + 2 * lanes, lanes);
    StoreRoute(route, N, rows + 4 * lanes, lanes);
    StoreRoute(route, M, rows + 6 * lanes, lanes);
}

// SolveBlock for a beam with parts: each node crosses its kind's dynamic
// stiffness, then its load; a node that holds a direction makes the next
// element take its limit form, and the joins at it take SolveHeldNode.
void SolveBlockGeneral(const LaneStiffnessJob& job)
{
    const std::size_t L = LaneCount();
    BlockLanes k;
    k.Cs = LoadRows(job.Cs, L);
    k.Cb = LoadRows(job.Cb, L);
    k.CsCb = CMul(k.Cs, k.Cb);
    const LaneMask route = Not(IsZero(LoadReal(job.route)));
    const NodeAttachment* nodes = job.nodes;
    const auto heldW = [&](int i) { return job.heldW[nodes[i].kind] != 0; };
    const auto heldV = [&](int i) { return job.heldV[nodes[i].kind] != 0; };
    const auto KW = [&](int i) { return LoadRows(job.kindW + 2 * std::size_t(nodes[i].kind) * L, L); };
    const auto KV = [&](int i) { return LoadRows(job.kindV + 2 * std::size_t(nodes[i].kind) * L, L); };

    const int n = job.n;
    const auto leftRows = [&](int i) { return job.left + std::size_t(i) * LaneStiffnessRows * L; };
    const auto solve = [&](int i, const PartLanes& R, bool rightHeld) {
        const int slot = job.slotOfNode[i];
        if (slot < 0)
            return;
        double* rows = job.out + std::size_t(slot) * LaneRowsPerNode * L;
        const PartLanes Lk = LoadPart(leftRows(i), L);
        // The left part holds node i's directions below node n, the right
        // part at node n.
        const bool leftHeld = !rightHeld;
        if (heldW(i) || heldV(i))
            SolveHeldNode(Lk, R, leftHeld, heldW(i), heldV(i), route, rows, L, job.smallestRatio);
        else
            SolveNode(Lk, R, route, rows, L, job.smallestRatio);
    };
    // The node's stiffness (its finite part where it holds a direction),
    // then its load.
    const auto crossNode = [&](PartLanes& x, int i, bool& loaded) {
        x.S11 = CAdd(x.S11, KW(i));
        x.S22 = CAdd(x.S22, KV(i));
        if (nodes[i].loaded) {
            AddLoad(x, nodes[i]);
            loaded = true;
        }
    };
    // The end node alone with its own stiffness, also where it is exactly
    // zero (EndPart).
    const auto start = [&](int i, bool& loaded) {
        PartLanes x{KW(i), LaneZero(), KV(i), LaneZero(), LaneZero()};
        if (nodes[i].loaded) {
            AddLoad(x, nodes[i]);
            loaded = true;
        }
        return x;
    };
    const auto element = [&](PartLanes& x, int from, double s, double sT, bool loaded) {
        if (heldW(from) || heldV(from))
            ElementAfterHold(x, s, sT, k, heldW(from), heldV(from), loaded);
        else
            Element(x, s, sT, k, loaded);
    };

    bool loaded = false;
    PartLanes x = start(0, loaded);
    StorePart(x, leftRows(0), L);
    for (int i = 1; i <= job.kmax; ++i) {
        element(x, i - 1, job.sForward, job.sTForward, loaded);
        if (i < n)
            crossNode(x, i, loaded);
        StorePart(x, leftRows(i), L);
    }

    bool loadedR = false;
    PartLanes R = start(n, loadedR);
    if (job.kmax == n)
        solve(n, R, true);
    for (int i = n; i > job.kmin; --i) {
        if (i < n)
            crossNode(R, i, loadedR);
        element(R, i, job.sBackward, job.sTBackward, loadedR);
        if (i - 1 <= job.kmax)
            solve(i - 1, R, false);
    }
}

void SolveBlock(const LaneStiffnessJob& job)
{
    if (job.general)
        SolveBlockGeneral(job);
    else
        SolveDefaultBlock(job);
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
    LaneKW = 0,  // 2 rows per spring kind
    LaneKV = 2 * LaneSpringKinds,
    LaneEndKW = LaneKV + 2,  // 2 rows per spring kind
    LaneEndKV = LaneEndKW + 2 * LaneSpringKinds,
    LaneCs = LaneEndKV + 2,
    LaneCb = LaneCs + 2,
    LaneRoute = LaneCb + 2,
    LaneSmallestRatio,
    LaneValueCount
};

// An end's deflection stiffness below this fraction of E·Jo/L³, or a held
// end's rotation stiffness below this fraction of E·Jo/L, costs the
// compliance march more than about 1e-11 of the response (its error grows
// in proportion to the end's compliance: 3e-11 at 5e-4·E·Jo/L³ on the
// default beam, f = 1 rad/s).
constexpr double FreeDeflection = 2e-3;
constexpr double HeldRotation = 1e-5;

// Whether |z| < limit, without a square root.
bool below(TComplex z, double limit)
{
    return z.Re * z.Re + z.Imag * z.Imag < limit * limit;
}

}  // namespace

bool stiffnessMarchTakes(const TBeamModel& model, const AttachmentTable& nodes, const RigidBodyHold& hold)
{
    constexpr double LargestStiffness = 1e100;
    const double h = model.L / model.kE / 2;
    std::vector<double> stiffness = {model.Go * model.So / h, model.Eo * model.Jo / (h * h * h), hold.T / h};
    if (nodes.general()) {
        for (const NodeKind& kind : nodes.kinds())
            for (const double k : {kind.part.K, kind.part.KR})
                if (!holds(k))
                    stiffness.push_back(k);
    } else {
        stiffness.push_back(nodes.spring(SpringC1));
        stiffness.push_back(nodes.spring(SpringC2));
    }
    for (const double s : stiffness)
        if (!(std::fabs(s) <= LargestStiffness))
            return false;
    return hold.heldBySupports();
}

LaneStiffnessMarch::LaneStiffnessMarch(SimdTarget target)
    : m_kernel(laneKernelFor<LaneStiffnessJob>(target,
                                               {
#include "lanes/compiled_lane_kernels.inc"
                                               })),
      m_laneValues(allocateLaneRows(LaneValueCount * m_kernel.lanes)), m_unbounded(m_kernel.lanes)
{
}

void LaneStiffnessMarch::takeBeam(const TBeamModel& model, const AttachmentTable& nodes, const RigidBodyHold& hold,
                                  int kmin, int kmax)
{
    const int n = nodes.elements();
    m_taken = stiffnessMarchTakes(model, nodes, hold);
    m_endSprings[0] = nodes[0].forwardSpring;
    m_endSprings[1] = nodes[n].backwardSpring;
    m_springs = nodes.springs();
    m_EJ = model.Eo * model.Jo;
    m_L = model.L;
    LaneStiffnessJob& job = m_job;
    job.n = n;
    job.kmin = kmin;
    job.kmax = kmax;
    job.nodes = nodes.rows();
    double* values = m_laneValues.get();
    const std::size_t L = m_kernel.lanes;
    job.KW = values + LaneKW * L;
    job.KV = values + LaneKV * L;
    job.endKW = values + LaneEndKW * L;
    job.endKV = values + LaneEndKV * L;
    job.Cs = values + LaneCs * L;
    job.Cb = values + LaneCb * L;
    job.route = values + LaneRoute * L;
    job.smallestRatio = values + LaneSmallestRatio * L;

    // A beam with parts: its kinds of node, what each holds, and the ends'.
    job.general = nodes.general();
    if (job.general) {
        const std::vector<NodeKind>& kinds = nodes.kinds();
        m_heldW.clear();
        m_heldV.clear();
        m_translational.clear();
        for (const NodeKind& kind : kinds) {
            m_heldW.push_back(holds(kind.part.K));
            m_heldV.push_back(holds(kind.part.KR));
            m_translational.push_back(kind.part.K != 0);
        }
        m_endKinds[0] = nodes[0].kind;
        m_endKinds[1] = nodes[n].kind;
        double* rows = m_kindRows.reserve(4 * kinds.size() * L);
        job.kindW = rows;
        job.kindV = rows + 2 * kinds.size() * L;
        job.heldW = m_heldW.data();
        job.heldV = m_heldV.data();
    }
}

void LaneStiffnessMarch::setSubSteps(double sForward, double sTForward, double sBackward, double sTBackward)
{
    m_job.sForward = sForward;
    m_job.sTForward = sTForward;
    m_job.sBackward = sBackward;
    m_job.sTBackward = sTBackward;
}

void LaneStiffnessMarch::setLane(std::size_t lane, const StiffnessLane& v)
{
    double* values = m_laneValues.get();
    const std::size_t L = m_kernel.lanes;
    const auto set = [&](std::size_t row, TComplex z) {
        values[row * L + lane] = z.Re;
        values[(row + 1) * L + lane] = z.Imag;
    };
    for (int c = 0; c < LaneSpringKinds; ++c) {
        set(LaneKW + 2 * std::size_t(c), v.KW[c]);
        set(LaneEndKW + 2 * std::size_t(c), v.endKW[c]);
    }
    set(LaneKV, v.KV);
    set(LaneEndKV, v.endKV);
    set(LaneCs, v.Cs);
    set(LaneCb, v.Cb);

    bool route = false;
    for (const int spring : m_endSprings)
        route = route || endBelowBeam(v.endKW[spring], v.endKV, false, false, m_springs[std::size_t(spring)] != 0);
    values[LaneRoute * L + lane] = route && m_taken ? 1.0 : 0.0;
}

bool LaneStiffnessMarch::endBelowBeam(const TComplex& KW, const TComplex& KV, bool heldW, bool heldV,
                                      bool translational) const
{
    const double EJ = m_EJ, length = m_L;
    const double deflectionLimit = FreeDeflection * EJ / (length * length * length);
    const double rotationLimit = HeldRotation * EJ / length;
    return (!heldW && below(KW, deflectionLimit)) || (translational && !heldV && below(KV, rotationLimit));
}

void LaneStiffnessMarch::setGeneralLane(std::size_t lane, const NodeStiffness* kinds, TComplex Cs, TComplex Cb)
{
    double* values = m_laneValues.get();
    const std::size_t L = m_kernel.lanes;
    const std::size_t count = m_heldW.size();
    const auto set = [&](double* rows, std::size_t row, TComplex z) {
        rows[row * L + lane] = z.Re;
        rows[(row + 1) * L + lane] = z.Imag;
    };
    for (std::size_t k = 0; k < count; ++k) {
        set(m_kindRows.get(), 2 * k, kinds[k].W);
        set(m_kindRows.get() + 2 * count * L, 2 * k, kinds[k].V);
    }
    set(values, LaneCs, Cs);
    set(values, LaneCb, Cb);
    bool route = false;
    for (const std::uint32_t end : m_endKinds)
        route = route
                || endBelowBeam(kinds[end].W, kinds[end].V, m_heldW[end] != 0, m_heldV[end] != 0,
                                m_translational[end] != 0);
    values[LaneRoute * L + lane] = route && m_taken ? 1.0 : 0.0;
}

bool LaneStiffnessMarch::anyLane() const
{
    const double* route = m_job.route;
    return std::any_of(route, route + m_kernel.lanes, [](double r) { return r != 0; });
}

bool LaneStiffnessMarch::allLanes() const
{
    const double* route = m_job.route;
    return std::all_of(route, route + m_kernel.lanes, [](double r) { return r != 0; });
}

void LaneStiffnessMarch::solveBlock(const TBeamModel& model, const RigidBodyHold& hold, const double* nodeStiffnessRe,
                                    const double* nodeStiffnessIm, const double* f, const int* slotOfNode, double* out,
                                    std::uint8_t* unbounded, double* left)
{
    // The lanes of the other route take the quantities of one of this
    // route, so that their results, which are not kept, raise no flag.
    const std::size_t L = m_kernel.lanes;
    double* values = m_laneValues.get();
    const std::size_t first = std::size_t(std::find(m_job.route, m_job.route + L, 1.0) - m_job.route);
    const std::size_t kindRows = m_job.general ? 4 * m_heldW.size() : 0;
    for (std::size_t lane = 0; lane < L; ++lane)
        if (m_job.route[lane] == 0) {
            for (std::size_t row = 0; row < LaneRoute; ++row)
                values[row * L + lane] = values[row * L + first];
            for (std::size_t row = 0; row < kindRows; ++row)
                m_kindRows.get()[row * L + lane] = m_kindRows.get()[row * L + first];
        }

    m_job.left = left;
    solveLaneBlock(m_kernel, m_job, model, hold, nodeStiffnessRe, nodeStiffnessIm, f, slotOfNode, out,
                   m_unbounded.data());
    for (std::size_t lane = 0; lane < L; ++lane)
        if (m_job.route[lane] != 0)
            unbounded[lane] = m_unbounded[lane];
}

}  // namespace kvir
#endif  // HWY_ONCE
