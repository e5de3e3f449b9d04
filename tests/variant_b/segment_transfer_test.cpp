// The rigid arm with the axial force against its matrix form
//   H -> (I + A_t)·(H⁻¹ + w·E)⁻¹·(I + A_tᵀ),   g -> (I + A_t)·(I + w·H·E)⁻¹·g,
// A_t zero except A_t[1][5] = -t and A_t[2][4] = +t, E = diag(0, 0, 0, 0, 1, 1),
// w = P·t.
#include "complex_matrix.h"

#include "variant_b/segment_transfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace kvir {
namespace {

using test::MatrixL;
using test::operator*;
using test::operator+;

struct ArmCase {
    double P;  // signed axial force [N]
    double t;  // signed arm length [m]
};

class Arm : public ::testing::TestWithParam<ArmCase> {};

TEST_P(Arm, MatchesTheMatrixForm)
{
    const auto [P, t] = GetParam();
    const double w = P * t;
    MatrixL A = test::zeros(6, 6);
    A[1][5] = -t;
    A[2][4] = t;
    MatrixL E = test::zeros(6, 6);
    E[4][4] = 1;
    E[5][5] = 1;
    const MatrixL I = test::identity(6);

    for (unsigned seed : {11u, 12u, 13u}) {
        const TSweepMat before = test::coupledSweepMat(seed);
        const MatrixL H = test::complianceOf(before);
        const MatrixL g = test::loadColumnOf(before);
        TSweepMat S = before;
        ArmTransfer(S, P, t);

        MatrixL wE = E;
        for (auto& row : wE)
            for (auto& z : row)
                z *= w;
        const MatrixL expectedH = (I + A) * test::inverse(test::inverse(H) + wE) * (I + test::transpose(A));
        const MatrixL expectedG = (I + A) * test::inverse(I + H * wE) * g;
        EXPECT_LT(test::relativeDifference(test::complianceOf(S), expectedH), 1e-13) << "seed " << seed;
        EXPECT_LT(test::relativeDifference(test::loadColumnOf(S), expectedG), 1e-13) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(TensionAndCompression, Arm,
                         ::testing::Values(ArmCase{0.0, 0.3},    // arm alone
                                           ArmCase{2.5, 0.3},    // tension, forward
                                           ArmCase{-2.5, -0.3},  // the same element swept backward
                                           ArmCase{-1.5, 0.2},   // compression
                                           ArmCase{4.0, 0.0}));  // no arm, no stiffness

TEST(HalfSegment, AZeroLengthElementChangesNothing)
{
    TNode node;
    node.Area = 0.006;
    node.EMod = 2.1e11;
    node.ShearMod = 1.6e11;
    node.J = {9e-8, 4.5e-8, 4.5e-8};
    node.Tension = 500;
    const TSweepMat before = test::coupledSweepMat(5);
    TSweepMat S = before;
    HalfSegmentTransfer(S, HalfElement(node, +1, 10.0));
    EXPECT_EQ(0, std::memcmp(&S, &before, sizeof S));
}

// The cache must form the half element anew whenever anything it depends
// on changes, one quantity at a time.
TEST(HalfElementCache, FollowsEveryChangeOfTheElement)
{
    TNode node;
    node.SegLen = 0.0125;
    node.Area = 0.006;
    node.EMod = 2.1e11;
    node.ShearMod = 1.6e11;
    node.J = {9e-8, 4.5e-8, 4.5e-8};
    node.DampE = 7.5e-6;
    node.DampG = 7.5e-6;
    node.Tension = 500;
    int dir = 1;
    double f = 100;
    const std::vector<std::function<void()>> changes = {
        [&] { node.SegLen = 0.02; },   [&] { node.Area = 0.005; }, [&] { node.EMod = 2e11; },
        [&] { node.ShearMod = 8e10; }, [&] { node.J[0] = 1e-7; },  [&] { node.J[1] = 5e-8; },
        [&] { node.J[2] = 4e-8; },     [&] { node.DampE = 1e-5; }, [&] { node.DampG = 2e-6; },
        [&] { node.Tension = -300; },  [&] { dir = -1; },          [&] { f = 250; },
        [&] { node.Mass = 3; },  // not element data: the same half element
    };
    HalfElementCache cache;
    for (const auto& change : changes) {
        cache.get(node, dir, f);
        change();
        const THalfElement expected = HalfElement(node, dir, f);
        const THalfElement& got = cache.get(node, dir, f);
        EXPECT_EQ(0, std::memcmp(&got, &expected, sizeof expected));
    }
}

}  // namespace
}  // namespace kvir
