#include "model/errors.h"
#include "reference/reference_beam.h"
#include "variant_a/variant_a.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kvir {
namespace {

TResults solve(const TBeamModel& model, double T = 0, int qm = 0)
{
    TResults r;
    VariantASolver solver;
    solver.SolveVariantA(model, T, qm, r);
    return r;
}

TEST(VariantA, StaticDefaultBeam)
{
    // Force 999 N at mid-span on two springs of 1e8 N/m at 0.5 m and 1.5 m,
    // nearly free ends: each spring carries half the load, and the moment
    // under the load is 499.5 N · 0.5 m.
    const TBeamModel model;
    const TResults r = solve(model);
    const int n = model.kE;
    ASSERT_EQ(r.ResX.size(), std::size_t(n) + 1);
    EXPECT_NEAR(r.ResM[80], 249.75, 1e-4);
    EXPECT_NEAR(r.ResW[80], 2.2e-3, 1e-5);
    EXPECT_NEAR(r.ResN[40], 499.5, 1e-6);
    EXPECT_NEAR(r.ResN[80], -499.5, 1e-6);
    EXPECT_EQ(r.ResX[n], 2.0);
    EXPECT_EQ(r.ResX[1], 0.0125);

    // W and M symmetric about mid-span, V antisymmetric; N is taken just
    // right of each node, so it mirrors with a shift of one node. The free
    // ends make W and V ill-conditioned at f = 0, hence their wider bound.
    const double wMax = std::fabs(r.ResW[80]);
    const double vMax = std::fabs(r.ResV[40]);
    for (int k = 0; k <= n; ++k) {
        EXPECT_NEAR(r.ResW[k], r.ResW[n - k], 1e-6 * wMax) << k;
        EXPECT_NEAR(r.ResV[k], -r.ResV[n - k], 1e-6 * vMax) << k;
        EXPECT_NEAR(r.ResM[k], r.ResM[n - k], 1e-9 * 249.75) << k;
        if (k < n) {
            EXPECT_NEAR(r.ResN[k], -r.ResN[n - 1 - k], 1e-9 * 499.5) << k;
        }
    }
}

struct Case {
    const char* name;
    double f, T;
    int qm;
    double u1, u2, u3;
    double tolerance;  // relative to the largest magnitude of each quantity
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class AgainstReference : public testing::TestWithParam<Case> {};

TEST_P(AgainstReference, MatchesTransferMatrixSolution)
{
    const Case c = GetParam();
    TBeamModel model;
    model.f = c.f;
    model.u1 = c.u1;
    model.u2 = c.u2;
    model.u3 = c.u3;
    VariantASolver solver;
    TResults r;
    solver.SolveVariantA(model, c.T, c.qm, r);
    test::ExpectMatchesReference(test::ReferenceSolution(model, c.T, c.qm), solver.amplitudes(), c.tolerance);
    for (std::size_t i = 0; i < r.ResW.size(); ++i)
        ASSERT_EQ(r.ResW[i], solver.amplitudes()[i].W.Re);
}

INSTANTIATE_TEST_SUITE_P(
    VariantA, AgainstReference,
    testing::Values(
        // f = 0 is ill-conditioned (free ends with compliance 1000).
        Case{"static", 0, 0, 0, 0.5, 1.5, 1.0, 1e-6}, Case{"f100", 100, 0, 0, 0.5, 1.5, 1.0, 1e-9},
        Case{"f3000", 3000, 0, 0, 0.5, 1.5, 1.0, 1e-9}, Case{"f30000", 30000, 0, 0, 0.5, 1.5, 1.0, 1e-9},
        Case{"tension", 100, 1e5, 0, 0.5, 1.5, 1.0, 1e-9}, Case{"compression", 100, -1e4, 0, 0.5, 1.5, 1.0, 1e-9},
        Case{"moment", 500, 0, 1, 0.5, 1.5, 1.0, 1e-9}, Case{"moment_tension", 500, 2e4, 1, 0.3, 1.1, 0.7, 1e-9},
        Case{"load_at_left_end", 200, 0, 0, 0.5, 1.5, 0.0, 1e-9},
        Case{"load_at_right_end", 200, 0, 0, 0.5, 1.5, 2.0, 1e-9},
        Case{"spring_at_left_end", 200, 0, 0, 0.0, 1.5, 1.0, 1e-9},
        Case{"spring_at_right_end", 200, 0, 0, 0.5, 2.0, 1.0, 1e-9},
        Case{"spring_off_node_window", 200, 0, 0, 0.52, 1.5, 1.0, 1e-9},
        Case{"spring_in_node_window", 200, 0, 0, 0.51, 1.5, 1.0, 1e-9},
        Case{"load_off_node_window", 200, 0, 0, 0.5, 1.5, 0.52, 1e-9}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(VariantA, PositionsBetweenNodeWindowsActNowhere)
{
    // 0.52 m is 0.005 m from node 42 and 0.0075 m from node 41, outside the
    // quarter-element windows: the spring is absent, and a load there
    // excites nothing.
    TBeamModel model;
    model.f = 200;
    model.u1 = 0.52;
    TBeamModel without = model;
    without.c1 = 0;
    EXPECT_EQ(solve(model).ResW, solve(without).ResW);
    model.u3 = 0.52;
    const TResults r = solve(model);
    EXPECT_TRUE(std::all_of(r.ResW.begin(), r.ResW.end(), [](double w) { return w == 0; }));
}

TEST(VariantA, TwoSupportsOnOneNode)
{
    // u1 = 0.5 and u2 = 0.501 both fall on node 40: the forward sweep puts
    // c2 there, the backward sweep c1. Nodes 40..n, solved with node 40 in
    // the left part, see c2; nodes 0..39 see c1.
    TBeamModel model;
    model.f = 300;
    model.u2 = 0.501;
    model.c2 = 1e6;
    TBeamModel allC1 = model, allC2 = model;
    allC1.c2 = model.c1;
    allC2.c1 = model.c2;
    const TResults mixed = solve(model), withC1 = solve(allC1), withC2 = solve(allC2);
    for (int k = 0; k <= model.kE; ++k) {
        const TResults& expected = k >= 40 ? withC2 : withC1;
        EXPECT_EQ(mixed.ResW[k], expected.ResW[k]) << k;
        EXPECT_EQ(mixed.ResM[k], expected.ResM[k]) << k;
    }
    EXPECT_NE(withC1.ResW[20], withC2.ResW[20]);
}

TEST(VariantA, EndNodesTestOnlyTheirOwnSupport)
{
    // Node 0 looks for u1 only and node n for u2 only: u2 = 0.001 on node 0
    // and u1 = 1.999 on node n attach nothing.
    TBeamModel model;
    model.f = 300;
    model.u1 = 1.999;
    model.u2 = 0.001;
    TBeamModel none = model;
    none.c1 = none.c2 = 0;
    EXPECT_EQ(solve(model).ResW, solve(none).ResW);
}

TEST(VariantA, AxialForceChangesStiffness)
{
    // Tension stiffens the beam, compression softens it (static limit).
    TBeamModel model;
    model.f = 1;
    const double free = std::fabs(solve(model, 0).ResW[80] - solve(model, 0).ResW[40]);
    const double pulled = std::fabs(solve(model, 1e5).ResW[80] - solve(model, 1e5).ResW[40]);
    const double pushed = std::fabs(solve(model, -1e4).ResW[80] - solve(model, -1e4).ResW[40]);
    EXPECT_LT(pulled, free);
    EXPECT_GT(pushed, free);
}

TEST(VariantA, AxialForceTextThatIsNotANumber)
{
    const TBeamModel model;
    const NumberText comma(",");
    VariantASolver solver;
    TResults r;
    solver.SolveVariantA(model, "100", comma, 0, r);
    const TResults before = r;
    try {
        solver.SolveVariantA(model, "abc", comma, 0, r);
        FAIL() << "no conversion error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'abc' ist kein gültiger Gleitkommawert");
    }
    EXPECT_EQ(r.ResW, before.ResW);
    EXPECT_EQ(r.ResM, before.ResM);

    // On fresh arrays the failed run still sizes them, with zeros.
    TResults fresh;
    EXPECT_THROW(solver.SolveVariantA(model, "", comma, 0, fresh), ConversionError);
    EXPECT_EQ(fresh.ResM, std::vector<double>(161, 0.0));
}

TEST(VariantA, FloatingPointOverflowEndsTheSolve)
{
    TBeamModel model;
    model.f = 1e200;
    VariantASolver solver;
    TResults r;
    try {
        solver.SolveVariantA(model, 0.0, 0, r);
        FAIL() << "no floating-point error";
    } catch (const FloatingPointError& e) {
        EXPECT_STREQ(e.what(), "Gleitkommaüberlauf");
    }
}

TEST(VariantA, SolverObjectIsReusable)
{
    TBeamModel model;
    model.f = 700;
    VariantASolver solver;
    TResults first, second;
    solver.SolveVariantA(model, 0.0, 0, first);
    TBeamModel other = model;
    other.kE = 40;
    TResults scratch;
    solver.SolveVariantA(other, 500.0, 1, scratch);
    solver.SolveVariantA(model, 0.0, 0, second);
    EXPECT_EQ(first.ResW, second.ResW);
    EXPECT_EQ(first.ResN, second.ResN);
}

}  // namespace
}  // namespace kvir
