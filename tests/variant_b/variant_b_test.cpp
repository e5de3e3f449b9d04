// The Variant B+ run on the calculator's beam: assembly, the quasi-static
// response, symmetry of a moment load, the shortest chain, repeated runs,
// failures, and agreement with Variant A.
#include "node_bits.h"

#include "model/errors.h"
#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kvir {
namespace {

// Load kind passed to both solvers: with 0 the load enters as a transverse force, with 1 as a
// moment in LoadM[2], leaving LoadF[1] zero.
constexpr int ForceLoad = 0;
constexpr int MomentLoad = 1;

// Gives the scale for relative tolerances, so that nodes where a quantity passes through zero are
// judged against its peak. An empty list gives 0, and a NaN is skipped because std::max keeps its
// first argument when the comparison is false.
double largestMagnitude(const std::vector<double>& v)
{
    double largest = 0;
    for (double x : v)
        largest = std::max(largest, std::abs(x));
    return largest;
}

// No tolerance here: two node lists match only if bitsOf gives equal results for both.
bool sameBits(const std::vector<TNode>& a, const std::vector<TNode>& b)
{
    return test::bitsOf(a) == test::bitsOf(b);
}

TEST(VariantBAssembly, PutsSupportsAndLoadOnTheirNodesOnly)
{
    TBeamModel m;
    m.f = 1.0;
    TResults r;
    VariantBSolver solver;
    solver.SolveVariantB(m, 0.0, MomentLoad, r);
    const std::vector<TNode>& nodes = solver.nodes();
    // ASSERT rather than EXPECT, because the indexing below would run out of bounds on a shorter
    // list.
    ASSERT_EQ(nodes.size(), 161u);
    EXPECT_EQ(nodes[0].SegLen, 0.0);
    EXPECT_NEAR(nodes[160].X, 2.0, 1e-14);
    for (int i = 0; i <= 160; ++i) {
        const TNode& node = nodes[std::size_t(i)];
        // With 160 elements on 2 m the node spacing is 0.0125 m, so nodes 40 and 120 lie at 0.5 m
        // and 1.5 m, and the load node 80 at 1.0 m.
        EXPECT_EQ(node.HasSpring, i == 40 || i == 120) << i;
        EXPECT_EQ(node.Spring[1][0], node.HasSpring ? 1e8 : 0.0) << i;
        EXPECT_EQ(node.HasLoad, i == 80) << i;
        EXPECT_EQ(node.LoadM[2].Re, i == 80 ? 999.0 : 0.0) << i;
        EXPECT_EQ(node.LoadF[1].Re, 0.0) << i;
        // The beam's 93.6 kg is shared equally among 161 nodes, about 0.581 kg each; the end nodes
        // get a full share, not half.
        EXPECT_DOUBLE_EQ(node.Mass, 2.0 * 0.006 * 7800 / 161) << i;
        EXPECT_EQ(node.RotInertia, node.Mass * 4.5e-8) << i;
        EXPECT_EQ(node.DampT[1], 0.005) << i;
        EXPECT_EQ(node.DampE, 7.5e-6) << i;
    }
}

// Node 80 lies at 1.0 m, and both supports are within half a spacing (0.00625 m) of it: 0.001 m
// and 0.004 m away. The second stiffness replaces the first, so 3e7 is expected and not the sum of
// the two.
TEST(VariantBAssembly, GivesANodeNearBothSupportPositionsTheSecondOnly)
{
    TBeamModel m;
    m.u1 = 0.999;
    m.u2 = 1.004;
    m.c2 = 3e7;
    TResults r;
    VariantBSolver solver;
    solver.SolveVariantB(m, 0.0, ForceLoad, r);
    EXPECT_EQ(solver.nodes()[80].Spring[1][0], 3e7);
    EXPECT_EQ(
        std::count_if(solver.nodes().begin(), solver.nodes().end(), [](const TNode& node) { return node.HasSpring; }),
        1);
}

// Default beam at f = 1: each support carries half the load.
TEST(VariantBRun, QuasiStaticForceLoadSplitsBetweenTheSupports)
{
    TBeamModel m;
    m.f = 1.0;
    TResults r;
    // Filled beforehand so that any write to ResX by the run would show.
    r.ResX = {1.0, 2.0};
    VariantBSolver solver;
    solver.SolveVariantB(m, 0.0, ForceLoad, r);

    EXPECT_EQ(r.ResX, (std::vector<double>{1.0, 2.0})) << "ResX is not written";
    ASSERT_EQ(r.ResW.size(), 161u);
    EXPECT_NEAR(r.ResW[40], 499.5 / 1e8, 0.5e-4 * 499.5 / 1e8);
    EXPECT_NEAR(r.ResW[120], 499.5 / 1e8, 0.5e-4 * 499.5 / 1e8);
    for (int i = 0; i <= 160; ++i) {
        const double N = r.ResN[std::size_t(i)];
        // The ranges are half-open because the value stored at a node is the one just right of its
        // jump: node 40 already includes the support reaction, and node 80 already has the load
        // taken off.
        if (i >= 40 && i < 80)
            EXPECT_NEAR(N, 499.5, 0.1) << i;
        else if (i >= 80 && i < 120)
            EXPECT_NEAR(N, -499.5, 0.1) << i;
        else
            EXPECT_NEAR(N, 0.0, 0.1) << i;
    }
    // Half the load times the 0.5 m arm from support to load: 499.5 * 0.5 = 249.75.
    EXPECT_NEAR(r.ResM[80], 999.0 / 2 * 0.5, 1e-3 * 249.75);
    EXPECT_NEAR(r.ResM[40], 0.0, 0.05);
    EXPECT_NEAR(r.ResM[120], 0.0, 0.05);
    EXPECT_NEAR(r.ResN[0], 0.0, 0.01) << "a free end carries only its end mass";
    EXPECT_NEAR(r.ResN[160], 0.0, 0.01);

    const NodeAmplitude x = solver.amplitude(80);
    // Exact comparison: the real parts of the amplitude must be the very numbers stored in the
    // results.
    EXPECT_EQ(x.W.Re, r.ResW[80]);
    EXPECT_EQ(x.V.Re, r.ResV[80]);
    EXPECT_EQ(x.N.Re, r.ResN[80]);
    EXPECT_EQ(x.M.Re, r.ResM[80]);
}

// A moment about z at the middle of the symmetric beam.
TEST(VariantBRun, MomentLoadAtMidSpanGivesAnAntisymmetricResponse)
{
    TBeamModel m;
    m.f = 1.0;
    TResults r;
    VariantBSolver solver;
    solver.SolveVariantB(m, 0.0, MomentLoad, r);

    const double Wmax = largestMagnitude(r.ResW);
    const double Mmax = largestMagnitude(r.ResM);
    EXPECT_NEAR(r.ResW[80], 0.0, 1e-9 * Wmax);
    // Starts at 1 because the bending moment jumps at node 80, so its stored one-sided value there
    // is not zero and has no mirror partner.
    for (std::size_t k = 1; k <= 80; ++k) {
        EXPECT_NEAR(r.ResW[80 + k], -r.ResW[80 - k], 1e-9 * Wmax) << k;
        EXPECT_NEAR(r.ResM[80 + k], -r.ResM[80 - k], 1e-9 * Mmax) << k;
    }
    // The moment just left of the load node, extrapolated over the element
    // before it, jumps to the value beside it by the load amplitude.
    const double left = 2 * r.ResM[79] - r.ResM[78];
    EXPECT_NEAR(left - r.ResM[80], 999.0, 1e-3 * 999.0);
}

// One element: node 1 comes from the right end, node 0 from the single
// backward step. Both variants must describe the same two-node beam.
TEST(VariantBRun, OneElementAgreesWithVariantA)
{
    // The two nodes stand at 0 and 2 m, so the support at 0.1 m and the load at 0.2 m both go to
    // node 0, and the support at 1.9 m goes to node 1.
    TBeamModel m;
    m.kE = 1;
    m.u1 = 0.1;
    m.u2 = 1.9;
    m.u3 = 0.2;
    VariantASolver a;
    VariantBSolver b;
    // The solvers are kept across the frequencies while the results start empty on each pass.
    for (double f : {30.0, 3000.0, 3e4}) {
        m.f = f;
        TResults ra, rb;
        a.SolveVariantA(m, 300.0, ForceLoad, ra);
        b.SolveVariantB(m, 300.0, ForceLoad, rb);
        ASSERT_EQ(rb.ResW.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(rb.ResW[i], ra.ResW[i], 1e-9 * largestMagnitude(ra.ResW)) << f;
            EXPECT_NEAR(rb.ResV[i], ra.ResV[i], 1e-9 * largestMagnitude(ra.ResV)) << f;
            EXPECT_NEAR(rb.ResN[i], ra.ResN[i], 1e-9 * largestMagnitude(ra.ResN)) << f;
            EXPECT_NEAR(rb.ResM[i], ra.ResM[i], 1e-9 * largestMagnitude(ra.ResM)) << f;
        }
    }
    // Almost static: inertia is negligible and the load sits directly on the spring of node 0,
    // which gives 999 / 1e8 = 9.99e-6 m.
    m.f = 1e-3;
    TResults r;
    b.SolveVariantB(m, 0.0, ForceLoad, r);
    EXPECT_NEAR(r.ResW[0], 999.0 / 1e8, 1e-6 * 999.0 / 1e8) << "the near spring takes the whole load";
}

TEST(VariantBRun, ASecondRunLeavesNoTraceOfTheFirst)
{
    TBeamModel m;
    m.f = 250.0;
    TResults first;
    VariantBSolver solver;
    solver.SolveVariantB(m, 1500.0, ForceLoad, first);
    // A copy, not a reference, since the following runs rewrite the solver's nodes.
    const std::vector<TNode> nodes = solver.nodes();

    // Moves a support to node 16 and the load to node 136, and the run also changes the load kind
    // and the sign of the axial force. A spring or load left behind there would break the
    // comparison below.
    TBeamModel other = m;
    other.u1 = 0.2;
    other.u3 = 1.7;
    other.f = 40.0;
    TResults r;
    solver.SolveVariantB(other, -800.0, MomentLoad, r);
    solver.SolveVariantB(m, 1500.0, ForceLoad, r);

    EXPECT_TRUE(sameBits(solver.nodes(), nodes));
    EXPECT_EQ(r.ResW, first.ResW);
    EXPECT_EQ(r.ResV, first.ResV);
    EXPECT_EQ(r.ResN, first.ResN);
    EXPECT_EQ(r.ResM, first.ResM);
}

TEST(VariantBRun, AnAxialForceTextThatIsNoNumberChangesNothing)
{
    TBeamModel m;
    m.f = 5.0;
    TResults r;
    VariantBSolver solver;
    // The decimal separator is a comma, so "1,5e3" reads as 1500 while "1.5e3" is rejected.
    const NumberText numbers(",");
    solver.SolveVariantB(m, "1,5e3", numbers, ForceLoad, r);
    const std::vector<TNode> nodes = solver.nodes();
    const TResults before = r;

    TBeamModel other = m;
    // Would give 41 nodes instead of 161, so the node comparison fails if the model is assembled
    // before the text is converted.
    other.kE = 40;
    EXPECT_THROW(solver.SolveVariantB(other, "1.5e3", numbers, ForceLoad, r), ConversionError);
    EXPECT_TRUE(sameBits(solver.nodes(), nodes));
    EXPECT_EQ(r.ResW, before.ResW);
    EXPECT_EQ(r.ResV, before.ResV);
    EXPECT_EQ(r.ResN, before.ResN);
    EXPECT_EQ(r.ResM, before.ResM);
}

TEST(VariantBRun, AnOverflowEndsTheRunWithTheFloatingPointError)
{
    TBeamModel m;
    // The square would be 1e400, beyond the double range of about 1.8e308.
    m.f = 1e200;  // f² overflows
    TResults r;
    VariantBSolver solver;
    EXPECT_THROW(solver.SolveVariantB(m, 0.0, ForceLoad, r), FloatingPointError);
    EXPECT_TRUE(r.ResW.empty()) << "no result is stored";

    // An overflow in the right end's support step stops the run before
    // node n's results are written: they stay zero.
    TBeamModel stiff;
    // Puts the second support on the last node, where the elimination from the right end begins.
    // The stiffness itself is still a finite double; only arithmetic with it overflows.
    stiff.u2 = 2.0;
    stiff.c2 = 1e308;
    EXPECT_THROW(solver.SolveVariantB(stiff, 0.0, ForceLoad, r), FloatingPointError);
    const TNode& last = solver.nodes().back();
    EXPECT_EQ(last.ForceRes[1].Re, 0.0);
    EXPECT_EQ(last.DisplRes[1].Re, 0.0);
}

struct AgreementCase {
    double f;  // [rad/s]
    double T;  // [N]
    int qm;
};

class BothVariants : public ::testing::TestWithParam<AgreementCase> {};

// Both solvers model the same beam (lumped masses, shear and bending
// flexibility, the arm model of the axial force); at low frequency they
// agree to the rounding of their different eliminations.
TEST_P(BothVariants, AgreeOnTheDefaultBeam)
{
    // The names bind by position, so they must follow the field order of AgreementCase.
    const auto [f, T, qm] = GetParam();
    TBeamModel m;
    m.f = f;
    TResults ra, rb;
    VariantASolver a;
    VariantBSolver b;
    a.SolveVariantA(m, T, qm, ra);
    b.SolveVariantB(m, T, qm, rb);
    // A failed ASSERT leaves only this lambda, so a mismatch in one quantity ends its own
    // comparison and the remaining quantities are still checked.
    const auto expectClose = [](const std::vector<double>& x, const std::vector<double>& y, const char* name) {
        ASSERT_EQ(x.size(), y.size());
        // Variant A, passed second, sets the scale; if its values were all zero, the tolerance
        // would be zero too and equality would have to be exact.
        const double scale = largestMagnitude(y);
        for (std::size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR(x[i], y[i], 1e-9 * scale) << name << " at node " << i;
    };
    expectClose(rb.ResW, ra.ResW, "W");
    expectClose(rb.ResV, ra.ResV, "V");
    expectClose(rb.ResN, ra.ResN, "N");
    expectClose(rb.ResM, ra.ResM, "M");
}

// Covers both load kinds, each with and without axial force, and the axial force in both signs.
INSTANTIATE_TEST_SUITE_P(LowFrequencies, BothVariants,
                         ::testing::Values(AgreementCase{0.5, 0.0, ForceLoad}, AgreementCase{10.0, 0.0, MomentLoad},
                                           AgreementCase{10.0, 5000.0, ForceLoad},
                                           AgreementCase{100.0, -5000.0, MomentLoad}));

}  // namespace
}  // namespace kvir
