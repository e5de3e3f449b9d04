// The march of Variant A with one frequency per lane, for one lane value
// of a block whose rows of lanes are L doubles apart; the rows of the
// compliance sets it stores along the beam are leftLanes doubles apart. The operators follow
// transfer_operators.cpp statement by statement, in the same order; a
// quotient by a complex z is CDiv, 1/z is CRealDiv(z, 1.0), both floored.
//
// Included by the two kernels of lane_march.cpp and lane_march_narrow.cpp
// once per Highway target, after lanes/lane_complex-inl.h, inside their
// namespace HWY_NAMESPACE; it carries no include guard for that reason.

namespace {

// The compliance set of one side of a section, in every lane.
struct FlexLanes {
    LaneComplex WN, VN, WM, VM, GW, GV;
};

// The quantities of the block that depend on the frequency.
struct BlockLanes {
    LaneReal d, dV, muJo;  // damping of deflection and rotation times f, μ·Jo
    LaneReal K[3];         // real part of K at a node without spring, with c1, with c2
    LaneComplex Cs, Cb;
    LaneMask withoutInertia;  // lanes with μ = 0 (f = 0): no node inertia, no damping
    bool anyWithoutInertia = false;
};

HWY_INLINE FlexLanes Choose(LaneMask mask, const FlexLanes& yes, const FlexLanes& no)
{
    return {Choose(mask, yes.WN, no.WN), Choose(mask, yes.VN, no.VN), Choose(mask, yes.WM, no.WM),
            Choose(mask, yes.VM, no.VM), Choose(mask, yes.GW, no.GW), Choose(mask, yes.GV, no.GV)};
}

HWY_INLINE void StoreFlex(const FlexLanes& x, double* rows, std::size_t lanes)
{
    StoreComplex(x.WN, rows, rows + lanes);
    StoreComplex(x.VN, rows + 2 * lanes, rows + 3 * lanes);
    StoreComplex(x.WM, rows + 4 * lanes, rows + 5 * lanes);
    StoreComplex(x.VM, rows + 6 * lanes, rows + 7 * lanes);
    StoreComplex(x.GW, rows + 8 * lanes, rows + 9 * lanes);
    StoreComplex(x.GV, rows + 10 * lanes, rows + 11 * lanes);
}

HWY_INLINE FlexLanes LoadFlex(const double* rows, std::size_t lanes)
{
    return {LoadComplex(rows, rows + lanes),
            LoadComplex(rows + 2 * lanes, rows + 3 * lanes),
            LoadComplex(rows + 4 * lanes, rows + 5 * lanes),
            LoadComplex(rows + 6 * lanes, rows + 7 * lanes),
            LoadComplex(rows + 8 * lanes, rows + 9 * lanes),
            LoadComplex(rows + 10 * lanes, rows + 11 * lanes)};
}

// Rigid piece of signed length s carrying the axial force Tp: V and N do
// not change, W changes by -s·V, M by s·N + s·Tp·V. The three quotients by
// q share the reciprocal of its floored squared modulus. Without load on
// this side GV and GW are zero and stay so. Without axial force q is 1
// exactly and the piece only shifts: the same values, with no division
// (a zero may come out as +0 where the quotients give -0).
template <bool Axial>
HWY_INLINE void RigidHalfStep(FlexLanes& x, double s, double Tp, double sT, bool loaded)
{
    const LaneComplex WM0 = x.WM;
    if constexpr (!Axial) {
        x.VN = Minus(x.VN, CScale(x.VM, s));
        x.WN = CAdd(x.WN, Minus(CScale(WM0, -s), CScale(x.VN, s)));
        x.WM = Minus(WM0, CScale(x.VM, s));
        if (loaded)
            x.GW = Minus(x.GW, CScale(x.GV, s));
        return;
    }
    const LaneComplex q = CAdd(LaneOne(), CScale(x.VM, sT));
    const LaneDivisor divQ = Divisor(q);
    x.VN = CDiv(Minus(x.VN, CScale(x.VM, s)), divQ);
    x.WN = CAdd(x.WN, Minus(CMul(WM0, CScale(CAdd(LaneOne(), CScale(x.VN, Tp)), -s)), CScale(x.VN, s)));
    x.VM = CDiv(x.VM, divQ);
    x.WM = Minus(CMul(WM0, Minus(LaneOne(), CScale(x.VM, sT))), CScale(x.VM, s));
    if (loaded) {
        x.GV = CDiv(x.GV, divQ);
        x.GW = CAdd(x.GW, Minus(CMul(WM0, CScale(x.GV, -sT)), CScale(x.GV, s)));
    }
}

// One sub-step of length h: rigid piece, the shear and bending compliance
// of the sub-step lumped at its middle, rigid piece.
template <bool Axial>
HWY_INLINE void SubStepA(FlexLanes& x, double s, double Tp, double sT, const BlockLanes& k, bool loaded)
{
    RigidHalfStep<Axial>(x, s, Tp, sT, loaded);
    x.WN = CAdd(x.WN, k.Cs);
    x.VM = CAdd(x.VM, k.Cb);
    RigidHalfStep<Axial>(x, s, Tp, sT, loaded);
}

// The end node with nothing beyond it: W = N/K_W, V = M/K_V (k holds the
// end node's quantities); a stiffness
// that is exactly zero gives the compliance 1000 instead.
HWY_INLINE FlexLanes InitEndA(LaneReal KW, const BlockLanes& k)
{
    const LaneComplex K_W = CMake(KW, k.d);
    const LaneComplex K_V = CMake(k.muJo, k.dV);
    const LaneComplex free = CMake(1000.0, 0.0);
    FlexLanes x;
    x.WN = Choose(IsZero(K_W), free, CRealDiv(K_W, 1.0));
    x.VM = Choose(IsZero(K_V), free, CRealDiv(K_V, 1.0));
    x.WM = LaneZero();
    x.VN = LaneZero();
    x.GV = LaneZero();
    x.GW = LaneZero();
    return x;
}

// The node's spring, inertia and damping: eliminates N' = N + K·W with
// K = μ + c + i·d, then M' = M + K2·V with K2 = μ·Jo + i·dV. Lanes with
// μ = 0 skip the rotation, and the deflection too when c = 0.
HWY_INLINE void AddSpringMassA(FlexLanes& set, LaneReal Kre, double c, const BlockLanes& k, bool loaded)
{
    const FlexLanes before = set;
    const LaneComplex K = CMake(Kre, k.d);
    const LaneComplex r = CRealDiv(CAdd(LaneOne(), CMul(K, set.WN)), 1.0);
    if (loaded) {
        set.GW = CMul(set.GW, r);
        set.GV = Minus(set.GV, CMul(K, CMul(set.VN, set.GW)));
    }
    set.WM = CMul(set.WM, r);
    set.VM = Minus(set.VM, CMul(K, CMul(set.VN, set.WM)));
    set.WN = CMul(set.WN, r);
    set.VN = Minus(set.VN, CMul(K, CMul(set.VN, set.WN)));
    const FlexLanes deflected = k.anyWithoutInertia && c == 0 ? Choose(k.withoutInertia, before, set) : set;

    const LaneComplex K2 = CMake(k.muJo, k.dV);
    const LaneComplex r2 = CRealDiv(CAdd(LaneOne(), CMul(K2, set.VM)), 1.0);
    if (loaded) {
        set.GV = CMul(set.GV, r2);
        set.GW = Minus(set.GW, CMul(K2, CMul(set.WM, set.GV)));
    }
    set.VN = CMul(set.VN, r2);
    set.WN = Minus(set.WN, CMul(K2, CMul(set.WM, set.VN)));
    set.VM = CMul(set.VM, r2);
    set.WM = Minus(set.WM, CMul(K2, CMul(set.WM, set.VM)));
    if (k.anyWithoutInertia)
        set = Choose(k.withoutInertia, deflected, set);
}

// The loads of a node, the complex force F and moment M of its row:
// eliminates N' = N - F and M' = M - M_load across the loaded node, the
// force part only when F is not zero, the moment part only when M is not.
HWY_INLINE void AddLoadA(FlexLanes& set, const NodeAttachment& row)
{
    if (row.F.Re != 0 || row.F.Imag != 0) {
        const LaneComplex F = CMake(row.F.Re, row.F.Imag);
        set.GW = CAdd(set.GW, CMul(set.WN, F));
        set.GV = CAdd(set.GV, CMul(set.VN, F));
    }
    if (row.M.Re != 0 || row.M.Imag != 0) {
        const LaneComplex M = CMake(row.M.Re, row.M.Imag);
        set.GW = CAdd(set.GW, CMul(set.WM, M));
        set.GV = CAdd(set.GV, CMul(set.VM, M));
    }
}

// Joins the left set Lk and the right set R at node k (Cramer's rule, no
// pivoting) and writes N, M, then W, V from the right set to the node's
// rows. Notes the join's minors in `smallest` (numerics/pivot_watch.h).
HWY_INLINE void SolveNodeA(const FlexLanes& Lk, const FlexLanes& R, double* rows, std::size_t lanes, double* smallest)
{
    const LaneComplex a11 = CAdd(Lk.WN, R.WN);
    const LaneComplex a12 = CAdd(Lk.WM, R.WM);
    const LaneComplex b1 = Minus(R.GW, Lk.GW);
    const LaneComplex a21 = CAdd(Lk.VN, R.VN);
    const LaneComplex a22 = CAdd(Lk.VM, R.VM);
    const LaneComplex b2 = Minus(R.GV, Lk.GV);
    const LaneComplex numeratorM = Minus(CMul(b2, a11), CMul(b1, a21));
    const LaneComplex det = Minus(CMul(a22, a11), CMul(a21, a12));
    // The minors a11 and det against the same minors of the magnitudes,
    // all divided by the largest magnitude so that no product overflows.
    const JoinMagnitudes e = MagnitudesOfJoin(Lk.WN, R.WN, Lk.WM, R.WM, Lk.VN, R.VN, Lk.VM, R.VM);
    NoteJoinMinors(e.shrink(e.shrink(PivotMagnitude(det))), DeterminantOfMagnitudes(e), det, numeratorM, smallest);
    const LaneComplex M = CDiv(numeratorM, det);
    const LaneComplex numeratorN = Minus(b1, CMul(a12, M));
    NoteJoinMinors(e.shrink(PivotMagnitude(a11)), e.e11, a11, numeratorN, smallest);
    const LaneComplex N = CDiv(numeratorN, a11);
    const LaneComplex W = Minus(R.GW, CAdd(CMul(R.WN, N), CMul(R.WM, M)));
    const LaneComplex V = Minus(R.GV, CAdd(CMul(R.VN, N), CMul(R.VM, M)));
    StoreComplex(W, rows, rows + lanes);
    StoreComplex(V, rows + 2 * lanes, rows + 3 * lanes);
    StoreComplex(N, rows + 4 * lanes, rows + 5 * lanes);
    StoreComplex(M, rows + 6 * lanes, rows + 7 * lanes);
}

template <bool Axial>
void MarchBlock(const LaneMarchJob& job, std::size_t L, std::size_t leftLanes)
{
    BlockLanes k;
    k.d = LoadReal(job.d);
    k.dV = LoadReal(job.dV);
    k.muJo = LoadReal(job.muJo);
    k.K[0] = LoadReal(job.K0);
    k.K[1] = LoadReal(job.K1);
    k.K[2] = LoadReal(job.K2);
    k.Cs = LoadComplex(job.CsRe, job.CsIm);
    k.Cb = LoadComplex(job.CbRe, job.CbIm);
    k.withoutInertia = IsZero(LoadReal(job.mu));
    k.anyWithoutInertia = AnyLane(k.withoutInertia);
    // The end nodes, which the model's options may lump differently.
    BlockLanes kEnd = k;
    kEnd.d = LoadReal(job.end.d);
    kEnd.dV = LoadReal(job.end.dV);
    kEnd.muJo = LoadReal(job.end.muJo);
    kEnd.K[0] = LoadReal(job.end.K0);
    kEnd.K[1] = LoadReal(job.end.K1);
    kEnd.K[2] = LoadReal(job.end.K2);

    const int n = job.n;
    const NodeAttachment* nodes = job.nodes;
    const auto leftRows = [&](int i) { return job.left + std::size_t(i) * LaneFlexRows * leftLanes; };
    // Node i joined, if it is kept, with R the right set arriving there.
    const auto solve = [&](int i, const FlexLanes& R) {
        const int slot = job.slotOfNode[i];
        if (slot >= 0)
            SolveNodeA(LoadFlex(leftRows(i), leftLanes), R, job.out + std::size_t(slot) * LaneRowsPerNode * L, L,
                       job.smallestRatio);
    };
    // The spring each sweep attaches at node i is a NodeSpring, an index
    // into k.K and springs.
    const double springs[NodeSpringKinds] = {job.springs[0], job.springs[1], job.springs[2]};

    // Forward sweep: the left part grows node by node up to kmax.
    FlexLanes x = InitEndA(kEnd.K[nodes[0].forwardSpring], kEnd);
    bool loaded = false;
    if (nodes[0].loaded) {
        AddLoadA(x, nodes[0]);
        loaded = true;
    }
    StoreFlex(x, leftRows(0), leftLanes);
    for (int i = 1; i <= job.kmax; ++i) {
        SubStepA<Axial>(x, job.sForward, job.T, job.sTForward, k, loaded);
        SubStepA<Axial>(x, job.sForward, job.T, job.sTForward, k, loaded);
        // Node n's spring, mass and load enter through the backward sweep.
        if (i < n) {
            const int c = nodes[i].forwardSpring;
            AddSpringMassA(x, k.K[c], springs[c], k, loaded);
            if (nodes[i].loaded) {
                AddLoadA(x, nodes[i]);
                loaded = true;
            }
        }
        StoreFlex(x, leftRows(i), leftLanes);
    }

    // Backward sweep from node n down to kmin, each node solved as the
    // sweep reaches it (node n: with its own spring, mass and load on the
    // right side).
    FlexLanes R = InitEndA(kEnd.K[nodes[n].backwardSpring], kEnd);
    bool loadedR = false;
    if (nodes[n].loaded) {
        AddLoadA(R, nodes[n]);
        loadedR = true;
    }
    if (job.kmax == n)
        solve(n, R);
    const double Tb = -job.T;
    for (int i = n; i > job.kmin; --i) {
        if (i < n) {
            if (nodes[i].loaded) {
                AddLoadA(R, nodes[i]);
                loadedR = true;
            }
            const int c = nodes[i].backwardSpring;
            AddSpringMassA(R, k.K[c], springs[c], k, loadedR);
        }
        SubStepA<Axial>(R, job.sBackward, Tb, job.sTBackward, k, loadedR);
        SubStepA<Axial>(R, job.sBackward, Tb, job.sTBackward, k, loadedR);
        if (i - 1 <= job.kmax)
            solve(i - 1, R);
    }
}

// 1/K, or the compliance 1000 where K is exactly 0, in every lane.
HWY_INLINE LaneComplex EndCompliance(const LaneComplex& K)
{
    return Choose(IsZero(K), CMake(1000.0, 0.0), CRealDiv(K, 1.0));
}

#include "variant_a/node_crossing-inl.h"

// The march of a beam with parts: MarchBlock's, each node crossed with
// its kind's dynamic stiffness (CrossNodeA), its stiffness before its load
// on both sweeps as in the single solve.
template <bool Axial>
void MarchBlockGeneral(const LaneMarchJob& job, std::size_t L, std::size_t leftLanes)
{
    BlockLanes k;
    k.Cs = LoadComplex(job.CsRe, job.CsIm);
    k.Cb = LoadComplex(job.CbRe, job.CbIm);
    const int n = job.n;
    const NodeAttachment* nodes = job.nodes;
    const auto leftRows = [&](int i) { return job.left + std::size_t(i) * LaneFlexRows * leftLanes; };
    // A held direction is exactly still where the join leaves rounding.
    const auto solve = [&](int i, const FlexLanes& R) {
        const int slot = job.slotOfNode[i];
        if (slot < 0)
            return;
        double* rows = job.out + std::size_t(slot) * LaneRowsPerNode * L;
        SolveNodeA(LoadFlex(leftRows(i), leftLanes), R, rows, L, job.smallestRatio);
        if (job.heldW[nodes[i].kind] != 0)
            StoreComplex(CMake(0.0, 0.0), rows, rows + L);
        if (job.heldV[nodes[i].kind] != 0)
            StoreComplex(CMake(0.0, 0.0), rows + 2 * L, rows + 3 * L);
    };
    const auto W = [&](std::uint32_t kind) {
        return LoadComplex(job.kindW + 2 * std::size_t(kind) * L, job.kindW + (2 * std::size_t(kind) + 1) * L);
    };
    const auto V = [&](std::uint32_t kind) {
        return LoadComplex(job.kindV + 2 * std::size_t(kind) * L, job.kindV + (2 * std::size_t(kind) + 1) * L);
    };
    const auto start = [&](int i, bool& loaded) {
        const std::uint32_t kind = nodes[i].kind;
        FlexLanes x = EndNodeSetA<FlexLanes>(W(kind), V(kind), job.heldW[kind] != 0, job.heldV[kind] != 0);
        if (nodes[i].loaded) {
            AddLoadA(x, nodes[i]);
            loaded = true;
        }
        return x;
    };
    const auto cross = [&](FlexLanes& x, int i, bool& loaded) {
        const std::uint32_t kind = nodes[i].kind;
        CrossNodeA(x, W(kind), V(kind), job.heldW[kind] != 0, job.heldV[kind] != 0, loaded);
        if (nodes[i].loaded) {
            AddLoadA(x, nodes[i]);
            loaded = true;
        }
    };

    // Forward sweep up to kmax; node n enters through the backward sweep.
    bool loaded = false;
    FlexLanes x = start(0, loaded);
    StoreFlex(x, leftRows(0), leftLanes);
    for (int i = 1; i <= job.kmax; ++i) {
        SubStepA<Axial>(x, job.sForward, job.T, job.sTForward, k, loaded);
        SubStepA<Axial>(x, job.sForward, job.T, job.sTForward, k, loaded);
        if (i < n)
            cross(x, i, loaded);
        StoreFlex(x, leftRows(i), leftLanes);
    }

    // Backward sweep from node n down to kmin.
    bool loadedR = false;
    FlexLanes R = start(n, loadedR);
    if (job.kmax == n)
        solve(n, R);
    const double Tb = -job.T;
    for (int i = n; i > job.kmin; --i) {
        if (i < n)
            cross(R, i, loadedR);
        SubStepA<Axial>(R, job.sBackward, Tb, job.sTBackward, k, loadedR);
        SubStepA<Axial>(R, job.sBackward, Tb, job.sTBackward, k, loadedR);
        if (i - 1 <= job.kmax)
            solve(i - 1, R);
    }
}

// The march with or without axial force, decided once per block.
void MarchLanes(const LaneMarchJob& job, std::size_t L, std::size_t leftLanes)
{
    if (job.general) {
        if (job.T == 0)
            MarchBlockGeneral<false>(job, L, leftLanes);
        else
            MarchBlockGeneral<true>(job, L, leftLanes);
        return;
    }
    if (job.T == 0)
        MarchBlock<false>(job, L, leftLanes);
    else
        MarchBlock<true>(job, L, leftLanes);
}

}  // namespace
