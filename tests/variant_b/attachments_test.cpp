// Node attachments against their matrix meaning: attaching a stiffness K
// turns the compliance H into (H⁻¹ + K)⁻¹ and the load displacements g into
// (I + H·K)⁻¹·g; a node load P adds H·P to g.
#include "complex_matrix.h"

#include "numerics/solver_idioms.h"
#include "variant_b/node_attachments.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kvir {
namespace {

using test::CL;
using test::MatrixL;
using test::operator*;
using test::operator+;

// A support with all four lever arms, damped translational springs along
// x, y, z and damped rotational springs about x, y, z.
TNode leveredSupport()
{
    TNode node;
    node.HasSpring = true;
    node.Spring[0][0] = 2.0;
    node.Spring[1][0] = 1.5;
    node.Spring[2][0] = 0.8;
    node.Spring[0][2] = 0.3;   // a
    node.Spring[0][3] = -0.2;  // b
    node.Spring[1][3] = 0.15;  // c
    node.Spring[2][2] = 0.25;  // d
    node.SpringDamp = {0.01, 0.02, 0.03};
    node.RotSpring = {0.7, 1.1, 0.4};
    node.RotSpringDamp = {0.05, 0.0, 0.02};
    return node;
}

// Its stiffness matrix from the springs acting on the attachment points
// q0 = u0 - b·θ1 + a·θ2, q1 = u1 + c·θ0, q2 = u2 - d·θ0 and on θ0, θ1, θ2:
// K = Σ k_j·e_j·e_jᵀ over the six springs, e_j the row that gives q_j.
MatrixL leveredSupportStiffness(const TNode& node, double f)
{
    const auto damped = [f](double k, double damping) { return CL(k, 0) * CL(1, f * damping); };
    const double a = node.Spring[0][2], b = node.Spring[0][3];
    const double c = node.Spring[1][3], d = node.Spring[2][2];
    const std::vector<std::pair<CL, std::vector<long double>>> springs = {
        {damped(node.Spring[0][0], node.SpringDamp[0]), {1, 0, 0, 0, -b, a}},
        {damped(node.Spring[1][0], node.SpringDamp[1]), {0, 1, 0, c, 0, 0}},
        {damped(node.Spring[2][0], node.SpringDamp[2]), {0, 0, 1, -d, 0, 0}},
        {damped(node.RotSpring[0], node.RotSpringDamp[0]), {0, 0, 0, 1, 0, 0}},
        {damped(node.RotSpring[1], node.RotSpringDamp[1]), {0, 0, 0, 0, 1, 0}},
        {damped(node.RotSpring[2], node.RotSpringDamp[2]), {0, 0, 0, 0, 0, 1}},
    };
    MatrixL K = test::zeros(6, 6);
    for (const auto& [k, e] : springs)
        for (std::size_t p = 0; p < 6; ++p)
            for (std::size_t q = 0; q < 6; ++q)
                K[p][q] += k * e[p] * e[q];
    return K;
}

TMatrix6 toMatrix6(const MatrixL& K)
{
    TMatrix6 M;
    for (std::size_t p = 0; p < 6; ++p)
        for (std::size_t q = 0; q < 6; ++q)
            M[p][q] = CMake(double(K[p][q].real()), double(K[p][q].imag()));
    return M;
}

// Expects S, after attaching K to `before`, to hold (H⁻¹ + K)⁻¹ and (I + H·K)⁻¹·g.
void expectAttached(const TSweepMat& before, const MatrixL& K, const TSweepMat& S)
{
    const MatrixL H = test::complianceOf(before);
    const MatrixL g = test::loadColumnOf(before);
    const MatrixL expectedH = test::inverse(test::inverse(H) + K);
    const MatrixL expectedG = test::inverse(test::identity(6) + H * K) * g;
    EXPECT_LT(test::relativeDifference(test::complianceOf(S), expectedH), 1e-13);
    EXPECT_LT(test::relativeDifference(test::loadColumnOf(S), expectedG), 1e-13);
}

class SupportAttachment : public ::testing::TestWithParam<unsigned> {};

TEST_P(SupportAttachment, AttachStiffnessGivesTheInverseOfTheSummedStiffness)
{
    const double f = 3.0;
    const TSweepMat before = test::coupledSweepMat(GetParam());
    const MatrixL K = leveredSupportStiffness(leveredSupport(), f);
    TSweepMat S = before;
    AttachStiffness(S, toMatrix6(K));
    expectAttached(before, K, S);
}

TEST_P(SupportAttachment, AttachNodeSupportAttachesTheLeveredDampedSprings)
{
    const double f = 3.0;
    const TSweepMat before = test::coupledSweepMat(GetParam());
    const TNode node = leveredSupport();
    TSweepMat S = before;
    AttachNodeSupport(S, node, f);
    expectAttached(before, leveredSupportStiffness(node, f), S);
}

INSTANTIATE_TEST_SUITE_P(CoupledCompliances, SupportAttachment, ::testing::Values(1u, 2u, 3u, 4u));

TEST(NodeInertia, AttachesMassRotaryInertiaAndDamping)
{
    const double f = 2.0;
    TNode node;
    node.Mass = 0.3;
    node.RotInertia = 0.05;
    node.DampT = {0.1, 0.2, 0.3};
    node.DampR = {0.01, 0.02, 0.03};
    const TSweepMat before = test::coupledSweepMat(7);
    MatrixL Z = test::zeros(6, 6);
    for (std::size_t j = 0; j < 3; ++j) {
        Z[j][j] = CL(-node.Mass * f * f, f * node.DampT[j]);
        Z[3 + j][3 + j] = CL(-node.RotInertia * f * f, f * node.DampR[j]);
    }
    TSweepMat S = before;
    AttachNodeInertia(S, node, f);
    expectAttached(before, Z, S);

    S = before;
    AttachNodeInertia(S, node, 0.0);
    EXPECT_EQ(0, std::memcmp(&S, &before, sizeof S)) << "f = 0 attaches nothing";
}

TEST(NodeLoad, AddsTheDisplacementsOfTheLoadToTheLoadColumn)
{
    TNode node;
    node.HasLoad = true;
    node.LoadF = {CMake(1, 2), CMake(-3, 0), CMake(0.5, 0)};
    node.LoadM = {CMake(0, 1), CMake(2, -1), CMake(-0.7, 0.1)};
    const TSweepMat before = test::coupledSweepMat(9);
    MatrixL P = test::zeros(6, 1);
    for (std::size_t j = 0; j < 3; ++j) {
        P[j][0] = CL(node.LoadF[j].Re, node.LoadF[j].Imag);
        P[3 + j][0] = CL(node.LoadM[j].Re, node.LoadM[j].Imag);
    }
    TSweepMat S = before;
    ApplyNodeLoad(S, node);
    const MatrixL expected = test::loadColumnOf(before) + test::complianceOf(before) * P;
    EXPECT_LT(test::relativeDifference(test::loadColumnOf(S), expected), 1e-15);
    EXPECT_EQ(test::complianceOf(S), test::complianceOf(before)) << "the compliance stays";

    node.HasLoad = false;
    S = before;
    ApplyNodeLoad(S, node);
    EXPECT_EQ(0, std::memcmp(&S, &before, sizeof S)) << "a node without load changes nothing";
}

}  // namespace
}  // namespace kvir
