// Each step keeps the operations of its general form whose operands are
// not coupling zeros, in the general form's order; the comments name the
// general quantities they stand for.
#include "sweep/decoupled_steps.h"

#include "sweep/node_dynamics.h"
#include "sweep/sweep_arith.h"

#include <algorithm>
#include <array>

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
    return node.Spring[0][2] != 0 || node.Spring[0][3] != 0 || node.Spring[1][3] != 0 ||
           node.Spring[2][2] != 0;
}

// Attaches the diagonal stiffness diag(Z): N = I + H·diag(Z) is block
// diagonal, and its elimination without pivoting reduces to one pivot per
// single direction and one 2×2 elimination per pair.
void attachDiagonal(TSweepMat& S, const std::array<TComplex, 6>& Z)
{
    for (const int k : Singles) {
        const TComplex Nkk = CAdd(CMul(S[k][k], Z[k]), SweepOne);
        S[k][k] = CDiv(S[k][k], Nkk);
        S[k][LoadColumn] = CDiv(S[k][LoadColumn], Nkk);
    }
    for (const TPair pair : {PlaneXY, PlaneXZ}) {
        const int p = pair.p, q = pair.q;
        const std::array<int, 3> columns{p, q, LoadColumn};
        const TComplex Npp = CAdd(CMul(S[p][p], Z[p]), SweepOne);
        const TComplex Npq = CMul(S[p][q], Z[q]);
        const TComplex Nqp = CMul(S[q][p], Z[p]);
        TComplex Nqq = CAdd(CMul(S[q][q], Z[q]), SweepOne);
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

}  // namespace

bool IsDecoupled(const std::vector<TNode>& Nodes)
{
    return std::none_of(Nodes.begin(), Nodes.end(), hasLeverArm);
}

void ArmTransferDecoupled(TSweepMat& S, double P, double t)
{
    const double w = P * t;
    const TComplex b = CAdd(SweepOne, CScale(S[4][4], w));
    const TComplex a = CAdd(SweepOne, CScale(S[5][5], w));
    const TComplex tc = CMake(t, 0.0);

    // Plane x-y. With c = d = 0 the 2×2 system gives y5 = x5 / a and y4 = 0,
    // so e4 = 0 and every column j in {1, 5, 6} gains S[r][5]·e5.
    {
        const TComplex S11 = S[1][1], S15 = S[1][5], S51 = S[5][1], S55 = S[5][5];
        const TComplex g1 = S[1][LoadColumn], g5 = S[5][LoadColumn];
        const TComplex e5_1 = Minus(CScale(CDiv(Minus(S51, CScale(S55, t)), a), -w), tc);
        const TComplex e5_5 = CScale(CDiv(S55, a), -w);
        const TComplex e5_6 = CScale(CDiv(g5, a), -w);
        const TComplex L11 = CAdd(S11, CMul(S15, e5_1));
        const TComplex L51 = CAdd(S51, CMul(S55, e5_1));
        const TComplex L15 = CAdd(S15, CMul(S15, e5_5));
        const TComplex L55 = CAdd(S55, CMul(S55, e5_5));
        const TComplex L16 = CAdd(g1, CMul(S15, e5_6));
        const TComplex L56 = CAdd(g5, CMul(S55, e5_6));
        // row step u1 -= t·θ2
        S[1][1] = Minus(L11, CScale(L51, t));
        S[1][5] = Minus(L15, CScale(L55, t));
        S[1][LoadColumn] = Minus(L16, CScale(L56, t));
        S[5][1] = L51;
        S[5][5] = L55;
        S[5][LoadColumn] = L56;
    }
    // Plane x-z. Here y5 = 0 and y4 = x4 / b, so every column j in
    // {2, 4, 6} gains S[r][4]·e4.
    {
        const TComplex S22 = S[2][2], S24 = S[2][4], S42 = S[4][2], S44 = S[4][4];
        const TComplex g2 = S[2][LoadColumn], g4 = S[4][LoadColumn];
        const TComplex e4_2 = CAdd(CScale(CDiv(CAdd(S42, CScale(S44, t)), b), -w), tc);
        const TComplex e4_4 = CScale(CDiv(S44, b), -w);
        const TComplex e4_6 = CScale(CDiv(g4, b), -w);
        const TComplex L22 = CAdd(S22, CMul(S24, e4_2));
        const TComplex L42 = CAdd(S42, CMul(S44, e4_2));
        const TComplex L24 = CAdd(S24, CMul(S24, e4_4));
        const TComplex L44 = CAdd(S44, CMul(S44, e4_4));
        const TComplex L26 = CAdd(g2, CMul(S24, e4_6));
        const TComplex L46 = CAdd(g4, CMul(S44, e4_6));
        // row step u2 += t·θ1
        S[2][2] = CAdd(L22, CScale(L42, t));
        S[2][4] = CAdd(L24, CScale(L44, t));
        S[2][LoadColumn] = CAdd(L26, CScale(L46, t));
        S[4][2] = L42;
        S[4][4] = L44;
        S[4][LoadColumn] = L46;
    }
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

    // Forward elimination of row q by row p in each pair.
    for (const TPair pair : {PlaneXY, PlaneXZ}) {
        const int p = pair.p, q = pair.q;
        const TComplex m = CDiv(A[q][p], A[p][p]);
        A[q][q] = Minus(A[q][q], CMul(m, A[p][q]));
        A[q][LoadColumn] = Minus(A[q][LoadColumn], CMul(m, A[p][LoadColumn]));
    }

    // Back substitution, j = 5 down to 0; only row p of a pair (p, j) has
    // a coupling above the diagonal.
    std::array<TComplex, 6> F;
    for (int j = 5; j >= 0; --j) {
        F[j] = CDiv(A[j][LoadColumn], A[j][j]);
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
    for (const int k : Singles)
        u[k] = Minus(S[k][LoadColumn], CMul(S[k][k], F[k]));
    for (const TPair pair : {PlaneXY, PlaneXZ}) {
        const int p = pair.p, q = pair.q;
        for (const int r : {p, q})
            u[r] = Minus(Minus(S[r][LoadColumn], CMul(S[r][p], F[p])), CMul(S[r][q], F[q]));
    }
    for (int j = 0; j < 3; ++j) {
        node.DisplRes[j] = u[j];
        node.RotRes[j] = u[3 + j];
    }
}

}  // namespace kvir
