/*
 * Changes the compliance and load displacements of the swept beam in place as a node's attachments
 * join it. Stiffnesses lead to a system N = I + H·K that one shared elimination solves for all
 * seven columns, so H and g stay consistent. Supports build N directly from their lever arms,
 * while inertia and parts pass a diagonal K through the general product. An exact hold has no
 * finite K and reduces the matrix itself, and a load changes only the load column.
 */
#include "variant_b/node_attachments.h"

#include "numerics/solver_idioms.h"
#include "variant_b/node_dynamics.h"

namespace kvir {

namespace {

// Replaces SweepMat by N⁻¹·SweepMat: forward elimination on N and all seven
// columns of SweepMat, then back substitution, no pivoting.
void SolveAttachment(TSweepMat& SweepMat, TMatrix6& N)
{
    // Columns are cleared left to right. The multiplier m is taken before the q loop, which starts
    // at k and so overwrites N[r][k].
    for (int k = 0; k < 5; ++k) {
        for (int r = k + 1; r < 6; ++r) {
            const TComplex m = CDiv(N[r][k], N[k][k]);
            for (int q = k; q < 6; ++q)
                N[r][q] = Minus(N[r][q], CMul(m, N[k][q]));
            for (int j = 0; j < 7; ++j)
                SweepMat[r][j] = Minus(SweepMat[r][j], CMul(m, SweepMat[k][j]));
        }
    }
    // Row k is final once divided by its pivot, and only then is it taken out of the rows above,
    // hence the downward order.
    for (int k = 5; k >= 0; --k) {
        for (int j = 0; j < 7; ++j)
            SweepMat[k][j] = CDiv(SweepMat[k][j], N[k][k]);
        for (int r = k - 1; r >= 0; --r)
            for (int j = 0; j < 7; ++j)
                SweepMat[r][j] = Minus(SweepMat[r][j], CMul(N[r][k], SweepMat[k][j]));
    }
}

}  // namespace

void AttachStiffness(TSweepMat& SweepMat, const TMatrix6& K)
{
    // N = I + H·K
    TMatrix6 N;
    // N must be complete before the solve, which overwrites the H it is formed from.
    for (int r = 0; r < 6; ++r) {
        for (int q = 0; q < 6; ++q) {
            TComplex sum = ComplexZero;
            for (int p = 0; p < 6; ++p)
                sum = CAdd(sum, CMul(SweepMat[r][p], K[p][q]));
            N[r][q] = r == q ? CAdd(ComplexOne, sum) : sum;
        }
    }
    SolveAttachment(SweepMat, N);
}

void AttachNodeInertia(TSweepMat& SweepMat, const TNode& node, double f)
{
    if (f == 0)
        return;
    // K = diag(Z), so N[r][q] = δ(r,q) + H[r][q]·Z_q.
    const std::array<TComplex, 6> Z = NodeDynamicStiffness(node, f);
    TMatrix6 K{};
    for (int k = 0; k < 6; ++k)
        K[k][k] = Z[k];
    AttachStiffness(SweepMat, K);
}

// HasSpring is not read here, so the support table is used whatever the flag says.
void AttachNodeSupport(TSweepMat& SweepMat, const TNode& node, double f)
{
    // Damped spring stiffnesses: K1..K3 translational, K4..K6 rotational.
    const TComplex K1 = DampedStiffness(node.Spring[0][0], f, node.SpringDamp[0]);
    const TComplex K2 = DampedStiffness(node.Spring[1][0], f, node.SpringDamp[1]);
    const TComplex K3 = DampedStiffness(node.Spring[2][0], f, node.SpringDamp[2]);
    const TComplex K4 = DampedStiffness(node.RotSpring[0], f, node.RotSpringDamp[0]);
    const TComplex K5 = DampedStiffness(node.RotSpring[1], f, node.RotSpringDamp[1]);
    const TComplex K6 = DampedStiffness(node.RotSpring[2], f, node.RotSpringDamp[2]);
    const double a = node.Spring[0][2];
    const double b = node.Spring[0][3];
    const double c = node.Spring[1][3];
    const double d = node.Spring[2][2];

    // N = I + H·K row by row; V0, V1, V2 are the rows of H seen at the
    // attachment points of the springs along x, y, z.
    TMatrix6 N;
    for (int r = 0; r < 6; ++r) {
        const std::array<TComplex, 7>& H = SweepMat[r];
        const TComplex V0 = CAdd(Minus(H[0], CScale(H[4], b)), CScale(H[5], a));
        const TComplex V1 = CAdd(H[1], CScale(H[3], c));
        const TComplex V2 = Minus(H[2], CScale(H[3], d));
        N[r][0] = CMul(V0, K1);
        N[r][1] = CMul(V1, K2);
        N[r][2] = CMul(V2, K3);
        // A spring off the axis also turns the section, so its force returns times its arm. With
        // H[1] = 2, H[3] = 4, c = 0.5 and K2 = 100, V1 is 4, N[r][1] gets 400 and this column gets
        // 200 from that spring.
        N[r][3] = Minus(CAdd(CMul(H[3], K4), CMul(CScale(V1, c), K2)), CMul(CScale(V2, d), K3));
        N[r][4] = Minus(CMul(H[4], K5), CMul(CScale(V0, b), K1));
        N[r][5] = CAdd(CMul(H[5], K6), CMul(CScale(V0, a), K1));
        N[r][r] = CAdd(N[r][r], ComplexOne);
    }
    SolveAttachment(SweepMat, N);
}

void HoldDirection(TSweepMat& SweepMat, int k)
{
    for (int r = 0; r < 6; ++r) {
        if (r == k)
            continue;
        // With H11 = 4, H15 = H51 = 2, H55 = 3 and direction 1 held, t is 0.5 for row 5 and H55
        // drops to 2.
        const TComplex t = CDiv(SweepMat[r][k], SweepMat[k][k]);
        for (int j = 0; j < 7; ++j)
            if (j != k)
                SweepMat[r][j] = Minus(SweepMat[r][j], CMul(t, SweepMat[k][j]));
    }
    // Row k is cleared only now because every other row needed its old values.
    for (int j = 0; j < 7; ++j)
        SweepMat[k][j] = ComplexZero;
    for (int r = 0; r < 6; ++r)
        SweepMat[r][k] = ComplexZero;
}

void AttachNodePart(TSweepMat& SweepMat, const NodeStiffness& part)
{
    if (part.heldW)
        HoldDirection(SweepMat, 1);
    if (part.heldV)
        HoldDirection(SweepMat, 5);
    TMatrix6 K{};
    // A held direction has a zero column in H, so a stiffness there could add nothing to H·K.
    K[1][1] = part.heldW ? ComplexZero : part.W;
    K[5][5] = part.heldV ? ComplexZero : part.V;
    AttachStiffness(SweepMat, K);
}

void ApplyNodeLoad(TSweepMat& SweepMat, const TNode& node)
{
    if (!node.HasLoad)
        return;
    // P in direction order: forces along x, y, z, then moments about x, y, z.
    const std::array<TComplex, 6> P = {node.LoadF[0], node.LoadF[1], node.LoadF[2],
                                       node.LoadM[0], node.LoadM[1], node.LoadM[2]};
    // g := g + H·P
    for (int r = 0; r < 6; ++r) {
        // The sum reads columns 0 to 5 and writes only column 6, so rows don't affect each other.
        // A load along a direction already held adds nothing, its column being zero.
        TComplex sum = ComplexZero;
        for (int c = 0; c < 6; ++c)
            sum = CAdd(sum, CMul(P[c], SweepMat[r][c]));
        SweepMat[r][LoadColumn] = CAdd(SweepMat[r][LoadColumn], sum);
    }
}

}  // namespace kvir
