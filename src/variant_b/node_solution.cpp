#include "variant_b/node_solution.h"

#include "numerics/pivot_watch.h"
#include "numerics/solver_idioms.h"

#include <array>

namespace kvir {

void SolveNodeState(const TSweepMat& SweepMat, const TSweepMat& stored, TNode& node)
{
    // A = [H_b + H_f | g_b - g_f]
    TSweepMat A;
    for (int r = 0; r < 6; ++r) {
        for (int q = 0; q < 6; ++q)
            A[r][q] = CAdd(SweepMat[r][q], stored[r][q]);
        A[r][LoadColumn] = Minus(SweepMat[r][LoadColumn], stored[r][LoadColumn]);
    }

    // The same elimination on the magnitudes of the terms, every
    // subtraction an addition (numerics/pivot_watch.h).
    std::array<std::array<Extended, 6>, 6> E;
    for (int r = 0; r < 6; ++r)
        for (int q = 0; q < 6; ++q)
            E[r][q] = PivotMagnitude(SweepMat[r][q]) + PivotMagnitude(stored[r][q]);

    // Forward elimination without pivoting.
    for (int j = 0; j < 5; ++j) {
        for (int r = j + 1; r < 6; ++r) {
            const TComplex m = CDiv(A[r][j], A[j][j]);
            for (int q = j; q < 7; ++q)
                A[r][q] = Minus(A[r][q], CMul(m, A[j][q]));
            const Extended mE = E[j][j] > 0 ? E[r][j] / E[j][j] : 0;
            for (int q = j; q < 6; ++q)
                E[r][q] += mE * E[j][q];
        }
    }
    // Leading principal minors, the products of the first pivots.
    std::array<Extended, 6> minor, magnitudes;
    for (int j = 0; j < 6; ++j) {
        minor[j] = PivotMagnitude(A[j][j]) * (j > 0 ? minor[j - 1] : 1);
        magnitudes[j] = E[j][j] * (j > 0 ? magnitudes[j - 1] : 1);
    }

    // Back substitution: section forces (j = 0..2) and moments (j = 3..5).
    std::array<TComplex, 6> F;
    for (int j = 5; j >= 0; --j) {
        NoteJoinMinor(minor[j], magnitudes[j], A[j][j], A[j][LoadColumn]);
        F[j] = CDiv(A[j][LoadColumn], A[j][j]);
        if (j < 3)
            node.ForceRes[j] = F[j];
        else
            node.MomentRes[j - 3] = F[j];
        for (int r = j - 1; r >= 0; --r)
            A[r][LoadColumn] = Minus(A[r][LoadColumn], CMul(F[j], A[r][j]));
    }

    // Displacements (r = 0..2) and rotations (r = 3..5): u = g_b - H_b·F.
    for (int r = 0; r < 6; ++r) {
        TComplex u = SweepMat[r][LoadColumn];
        for (int c = 0; c < 6; ++c)
            u = Minus(u, CMul(SweepMat[r][c], F[c]));
        if (r < 3)
            node.DisplRes[r] = u;
        else
            node.RotRes[r - 3] = u;
    }
}

}  // namespace kvir
