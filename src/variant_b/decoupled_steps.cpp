// Each step keeps the operations of its general form whose operands are
// not coupling zeros, in the general form's order; the comments name the
// general quantities they stand for.
#include "variant_b/decoupled_steps.h"

#include "numerics/pivot_watch.h"
#include "numerics/solver_idioms.h"
#include "variant_b/node_dynamics.h"

#include <algorithm>
#include <array>
#include <span>

namespace kvir {

namespace {

// The two coupled pairs: bending in the x-y plane (transverse y with the
// rotation about z) and in the x-z plane (transverse z with the rotation
// about y), each as (translation p, rotation q), p < q.
struct TPair {
    int p;
    int q;
};
constexpr TPair PlaneXY{1, 5};
constexpr TPair PlaneXZ{2, 4};
// The two directions that couple with nothing: axial and torsion.
constexpr std::array<int, 2> Singles{0, 3};

bool hasLeverArm(const TNode& node)
{
    return node.Spring[0][2] != 0 || node.Spring[0][3] != 0 || node.Spring[1][3] != 0 || node.Spring[2][2] != 0;
}

bool isZero(TComplex z)
{
    return z.Re == 0 && z.Imag == 0;
}

// A pair whose load displacements are both exactly zero keeps them through
// every step: each product with them vanishes.
bool unloaded(const TSweepMat& S, TPair pair)
{
    return isZero(S[pair.p][LoadColumn]) && isZero(S[pair.q][LoadColumn]);
}

// The arm of length t in one plane: translation p, rotation q, and u_p
// changing by s·θ_q along the arm, s = -t when `subtract`, else s = t. In
// the general 2×2 system the other plane's rotation has the coefficient 0,
// so y_q = x_q / pivot with pivot = 1 + w·H[q][q], and column j of rows p
// and q gains S[p][q]·e_q and S[q][q]·e_q, for j in {p, q, 6}.
void armPlane(TSweepMat& S, TPair pair, double w, double t, bool subtract)
{
    const int p = pair.p, q = pair.q;
    const double s = subtract ? -t : t;
    // t + 0i as the general step adds or subtracts it
    const TComplex sc = subtract ? CScale(CMake(t, 0.0), -1.0) : CMake(t, 0.0);
    const TComplex Spp = S[p][p], Spq = S[p][q], Sqp = S[q][p], Sqq = S[q][q];
    const bool loaded = !unloaded(S, pair);
    const TComplex gp = S[p][LoadColumn], gq = S[q][LoadColumn];
    TComplex Lpp, Lqp, Lpq, Lqq, Lpg = gp, Lqg = gq;
    if (w == 0) {
        // No axial force: e_q = -w·y_q vanishes and e_p = s, the arm alone.
        Lpp = CAdd(Spp, CMul(Spq, sc));
        Lqp = CAdd(Sqp, CMul(Sqq, sc));
        Lpq = Spq;
        Lqq = Sqq;
    } else {
        const TComplex pivot = CAdd(ComplexOne, CScale(Sqq, w));
        const TComplex e_p = CAdd(CScale(CDiv(CAdd(Sqp, CScale(Sqq, s)), pivot), -w), sc);
        const TComplex e_q = CScale(CDiv(Sqq, pivot), -w);
        Lpp = CAdd(Spp, CMul(Spq, e_p));
        Lqp = CAdd(Sqp, CMul(Sqq, e_p));
        Lpq = CAdd(Spq, CMul(Spq, e_q));
        Lqq = CAdd(Sqq, CMul(Sqq, e_q));
        if (loaded) {
            const TComplex e_g = CScale(CDiv(gq, pivot), -w);
            Lpg = CAdd(gp, CMul(Spq, e_g));
            Lqg = CAdd(gq, CMul(Sqq, e_g));
        }
    }
    // row step u_p += s·θ_q
    S[p][p] = CAdd(Lpp, CScale(Lqp, s));
    S[p][q] = CAdd(Lpq, CScale(Lqq, s));
    S[q][p] = Lqp;
    S[q][q] = Lqq;
    if (loaded) {
        S[p][LoadColumn] = CAdd(Lpg, CScale(Lqg, s));
        S[q][LoadColumn] = Lqg;
    }
}

// Attaches the diagonal stiffness diag(Z): N = I + H·diag(Z) is block
// diagonal, and its elimination without pivoting reduces to one pivot per
// single direction and one 2×2 elimination per pair.
void attachDiagonal(TSweepMat& S, const std::array<TComplex, 6>& Z)
{
    for (const int k : Singles) {
        const TComplex Nkk = CAdd(CMul(S[k][k], Z[k]), ComplexOne);
        S[k][k] = CDiv(S[k][k], Nkk);
        if (!isZero(S[k][LoadColumn]))
            S[k][LoadColumn] = CDiv(S[k][LoadColumn], Nkk);
    }
    for (const TPair pair : {PlaneXY, PlaneXZ}) {
        const int p = pair.p, q = pair.q;
        const std::array<int, 3> all{p, q, LoadColumn};
        const std::span<const int> columns(all.data(), unloaded(S, pair) ? 2 : 3);
        const TComplex Npp = CAdd(CMul(S[p][p], Z[p]), ComplexOne);
        const TComplex Npq = CMul(S[p][q], Z[q]);
        const TComplex Nqp = CMul(S[q][p], Z[p]);
        TComplex Nqq = CAdd(CMul(S[q][q], Z[q]), ComplexOne);
        // forward elimination of row q by row p
        const TComplex m = CDiv(Nqp, Npp);
        Nqq = Minus(Nqq, CMul(m, Npq));
        for (const int j : columns)
            S[q][j] = Minus(S[q][j], CMul(m, S[p][j]));
        // back substitution
        for (const int j : columns)
            S[q][j] = CDiv(S[q][j], Nqq);
        for (const int j : columns)
            S[p][j] = Minus(S[p][j], CMul(Npq, S[q][j]));
        for (const int j : columns)
            S[p][j] = CDiv(S[p][j], Npp);
    }
}

#include "variant_b/plane_hold-inl.h"

}  // namespace

bool IsDecoupled(const std::vector<TNode>& Nodes)
{
    return std::none_of(Nodes.begin(), Nodes.end(), hasLeverArm);
}

void ArmTransferDecoupled(TSweepMat& S, double P, double t)
{
    const double w = double(Extended(P) * t);
    // Moving by t, u1 changes by -t·θ2 and u2 by +t·θ1.
    armPlane(S, PlaneXY, w, t, true);
    armPlane(S, PlaneXZ, w, t, false);
    // Directions 0 and 3 do not see the arm.
}

void AttachNodeInertiaDecoupled(TSweepMat& SweepMat, const TNode& node, double f)
{
    if (f == 0)
        return;
    attachDiagonal(SweepMat, NodeDynamicStiffness(node, f));
}

void AttachNodeSupportDecoupled(TSweepMat& SweepMat, const TNode& node, double f)
{
    // Without lever arms each spring acts on its own direction alone.
    attachDiagonal(SweepMat, {DampedStiffness(node.Spring[0][0], f, node.SpringDamp[0]),
                              DampedStiffness(node.Spring[1][0], f, node.SpringDamp[1]),
                              DampedStiffness(node.Spring[2][0], f, node.SpringDamp[2]),
                              DampedStiffness(node.RotSpring[0], f, node.RotSpringDamp[0]),
                              DampedStiffness(node.RotSpring[1], f, node.RotSpringDamp[1]),
                              DampedStiffness(node.RotSpring[2], f, node.RotSpringDamp[2])});
}

void AttachNodePartDecoupled(TSweepMat& S, const NodeStiffness& part)
{
    const TPair xy = PlaneXY;
    const bool loaded = !unloaded(S, xy);
    if (part.heldW)
        HoldPlaneTranslation(S[xy.p][xy.p], S[xy.p][xy.q], S[xy.q][xy.p], S[xy.q][xy.q], S[xy.p][LoadColumn],
                             S[xy.q][LoadColumn], loaded);
    if (part.heldV)
        HoldPlaneRotation(S[xy.p][xy.p], S[xy.p][xy.q], S[xy.q][xy.p], S[xy.q][xy.q], S[xy.p][LoadColumn],
                          S[xy.q][LoadColumn], loaded);
    std::array<TComplex, 6> Z{};
    Z[xy.p] = part.heldW ? ComplexZero : part.W;
    Z[xy.q] = part.heldV ? ComplexZero : part.V;
    attachDiagonal(S, Z);
}

void SolveNodeStateDecoupled(const TSweepMat& SweepMat, const TSweepMat& stored, TNode& node)
{
    const TSweepMat& S = SweepMat;
    // A = [H_b + H_f | g_b - g_f] within the singles and pairs
    TSweepMat A;
    for (int r = 0; r < 6; ++r)
        A[r][LoadColumn] = Minus(S[r][LoadColumn], stored[r][LoadColumn]);
    for (const int k : Singles)
        A[k][k] = CAdd(S[k][k], stored[k][k]);
    for (const TPair pair : {PlaneXY, PlaneXZ})
        for (const int r : {pair.p, pair.q})
            for (const int c : {pair.p, pair.q})
                A[r][c] = CAdd(S[r][c], stored[r][c]);

    // Each pivot's leading minor within its group, and the same minor from
    // the magnitudes of the terms (numerics/pivot_watch.h).
    const auto e = [&](int r, int c) { return PivotMagnitude(S[r][c]) + PivotMagnitude(stored[r][c]); };
    std::array<Extended, 6> minor, magnitudes;
    for (const int k : Singles) {
        minor[k] = PivotMagnitude(A[k][k]);
        magnitudes[k] = e(k, k);
    }

    // Forward elimination of row q by row p in each pair. A zero load
    // entry gives zero forces; its products are skipped.
    for (const TPair pair : {PlaneXY, PlaneXZ}) {
        const int p = pair.p, q = pair.q;
        const TComplex m = CDiv(A[q][p], A[p][p]);
        A[q][q] = Minus(A[q][q], CMul(m, A[p][q]));
        minor[p] = PivotMagnitude(A[p][p]);
        magnitudes[p] = e(p, p);
        minor[q] = minor[p] * PivotMagnitude(A[q][q]);
        magnitudes[q] = e(p, p) * e(q, q) + e(p, q) * e(q, p);
        if (!isZero(A[p][LoadColumn]))
            A[q][LoadColumn] = Minus(A[q][LoadColumn], CMul(m, A[p][LoadColumn]));
    }

    // Back substitution, j = 5 down to 0; only row p of a pair (p, j) has
    // a coupling above the diagonal.
    std::array<TComplex, 6> F;
    for (int j = 5; j >= 0; --j) {
        if (isZero(A[j][LoadColumn])) {
            F[j] = ComplexZero;
        } else {
            NoteJoinMinor(minor[j], magnitudes[j], A[j][j], A[j][LoadColumn]);
            F[j] = CDiv(A[j][LoadColumn], A[j][j]);
        }
        if (isZero(F[j]))
            continue;
        if (j == PlaneXY.q)
            A[PlaneXY.p][LoadColumn] = Minus(A[PlaneXY.p][LoadColumn], CMul(F[j], A[PlaneXY.p][j]));
        else if (j == PlaneXZ.q)
            A[PlaneXZ.p][LoadColumn] = Minus(A[PlaneXZ.p][LoadColumn], CMul(F[j], A[PlaneXZ.p][j]));
    }
    for (int j = 0; j < 3; ++j) {
        node.ForceRes[j] = F[j];
        node.MomentRes[j] = F[3 + j];
    }

    // u = g_b - H_b·F, each row over the columns of its own group.
    std::array<TComplex, 6> u;
    const auto subtract = [&](TComplex& x, int r, int c) {
        if (!isZero(F[c]))
            x = Minus(x, CMul(S[r][c], F[c]));
    };
    for (const int k : Singles) {
        u[k] = S[k][LoadColumn];
        subtract(u[k], k, k);
    }
    for (const TPair pair : {PlaneXY, PlaneXZ}) {
        for (const int r : {pair.p, pair.q}) {
            u[r] = S[r][LoadColumn];
            subtract(u[r], r, pair.p);
            subtract(u[r], r, pair.q);
        }
    }
    for (int j = 0; j < 3; ++j) {
        node.DisplRes[j] = u[j];
        node.RotRes[j] = u[3 + j];
    }
}

}  // namespace kvir
